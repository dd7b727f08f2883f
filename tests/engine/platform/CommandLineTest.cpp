// Tests of the command line: the option table, bad values, exit codes and the file checks.
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "engine/platform/CommandLine.h"

namespace engine {
namespace {

// The executable's name as the game would hand it in; it leads every message.
constexpr const char* kProgram = "testgame";

// The literals are copied into owning strings because Parse takes a vector of std::string. The
// program's name goes in separately, so the list holds only what would follow it on a real command
// line.
CommandLineResult ParseText(std::initializer_list<const char*> args) {
  return CommandLine::Parse(std::vector<std::string>(args.begin(), args.end()), kProgram);
}

// The list mixes both spellings, "--name value" and "--name=value", so each must end at the right
// argument. --autoplay stands last: with nothing after it to read as a kind, it falls back to the
// expert.
TEST(CommandLine, GoodOptionsAreRead) {
  const CommandLineResult r = ParseText({"--headless", "--renderer=software", "--data-dir", "/tmp/d",
                                         "--seed", "42", "--fixed-dt", "0.02", "--seconds=2.5",
                                         "--frames", "600", "--mute", "--input", "in.jsonl",
                                         "--record", "out.jsonl", "--screenshot", "s.png",
                                         "--report", "r.json", "--log", "l.txt", "--verbose", "--autoplay"});
  // A failed parse has to stop the test here, since the next line dereferences options, which is
  // empty after an error.
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  const LaunchOptions& o = *r.options;
  EXPECT_TRUE(o.headless);
  EXPECT_EQ(o.renderer, RendererKind::SOFTWARE);
  EXPECT_EQ(o.dataDir, "/tmp/d");
  EXPECT_EQ(o.seed, 42u);
  // An exact comparison, so the text "0.02" has to be parsed to the same double the compiler makes
  // of the literal; going through float would already fail.
  EXPECT_EQ(o.fixedDt, 0.02);
  EXPECT_EQ(o.seconds, 2.5);
  EXPECT_EQ(o.frames, 600);
  EXPECT_TRUE(o.mute);
  EXPECT_EQ(o.inputFile, "in.jsonl");
  EXPECT_EQ(o.recordFile, "out.jsonl");
  EXPECT_EQ(o.screenshotFile, "s.png");
  EXPECT_EQ(o.reportFile, "r.json");
  EXPECT_EQ(o.logFile, "l.txt");
  EXPECT_TRUE(o.verbose);
  EXPECT_EQ(o.autoplay, AutoplayKind::EXPERT);
}

// --autoplay alone is the expert; a kind may follow, as the next argument or after '='.
TEST(CommandLine, AutoplayNamesWhoPlays) {
  struct Case {
    std::vector<std::string> args;
    AutoplayKind kind;
  };
  // An argument that is itself an option is not taken as a kind: in "--autoplay --seed 3" the
  // player stays the expert and --seed still gets its 3. Any other word after --autoplay is read
  // as the kind, which is why an unknown one is an error in the table of bad values below.
  const Case cases[] = {
      {{}, AutoplayKind::NONE},
      {{"--autoplay"}, AutoplayKind::EXPERT},
      {{"--autoplay", "--seed", "3"}, AutoplayKind::EXPERT},
      {{"--autoplay", "expert"}, AutoplayKind::EXPERT},
      {{"--autoplay", "novice", "--mute"}, AutoplayKind::NOVICE},
      {{"--autoplay=novice"}, AutoplayKind::NOVICE},
      {{"--mute", "--autoplay", "novice"}, AutoplayKind::NOVICE},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = CommandLine::Parse(c.args, kProgram);
    ASSERT_TRUE(r.ShouldRun()) << r.message;
    // The first case has no arguments, and back() on an empty vector is undefined, hence the check
    // before it.
    EXPECT_EQ(r.options->autoplay, c.kind) << (c.args.empty() ? "" : c.args.back());
  }
}

TEST(CommandLine, InformationLinesStayOffTheConsoleUnlessVerbose) {
  EXPECT_FALSE(ParseText({}).options->verbose);
  EXPECT_FALSE(ParseText({"--log", "l.txt"}).options->verbose);
  EXPECT_TRUE(ParseText({"--verbose"}).options->verbose);
  const CommandLineResult help = ParseText({"--help"});
  const std::size_t at = help.message.find("--verbose");
  ASSERT_NE(at, std::string::npos);
  // Cuts the help from the option's name to the end of its line, so the words looked for have to
  // stand in the line that describes --verbose and not elsewhere in the text.
  const std::string line = help.message.substr(at, help.message.find('\n', at) - at);
  EXPECT_NE(line.find("information lines"), std::string::npos) << line;
}

TEST(CommandLine, VersionAndTheWindowModeForThisRun) {
  const CommandLineResult version = ParseText({"--version"});
  EXPECT_FALSE(version.ShouldRun());
  EXPECT_EQ(version.exitCode, 0);
  // --version stops the run with exit code 0 but still hands out options, so the caller can see
  // what was asked for. A usage error leaves options empty; ShouldRun() alone does not tell the
  // two apart.
  ASSERT_TRUE(version.options);
  EXPECT_TRUE(version.options->version);

  EXPECT_FALSE(ParseText({}).options->fullscreen);
  EXPECT_EQ(ParseText({"--fullscreen"}).options->fullscreen, true);
  EXPECT_EQ(ParseText({"--windowed", "--renderer", "software"}).options->fullscreen, false);
}

TEST(CommandLine, TheLastValueOfARepeatedOptionWins) {
  // The repeats switch spelling halfway, so the later value must win whichever way it is written.
  // Giving a plain flag such as --mute twice is no error.
  const CommandLineResult r = ParseText({"--seed", "1", "--seed=2", "--renderer", "software", "--renderer=none",
                                         "--report", "a.json", "--report", "b.json", "--mute", "--mute"});
  ASSERT_TRUE(r.ShouldRun()) << r.message;
  EXPECT_EQ(r.options->seed, 2u);
  EXPECT_EQ(r.options->renderer, RendererKind::NONE);
  EXPECT_EQ(r.options->reportFile, "b.json");
  EXPECT_TRUE(r.options->mute);
}

TEST(CommandLine, RendererAndFrameTimeDefaults) {
  // The options are copied out because the result they sit in is a temporary that is gone at the
  // end of the statement.
  const LaunchOptions windowed = *ParseText({}).options;
  EXPECT_EQ(windowed.renderer, RendererKind::ACCELERATED);
  EXPECT_FALSE(windowed.Windowless());
  EXPECT_FALSE(windowed.FixedFrameTime());

  const LaunchOptions headless = *ParseText({"--headless"}).options;
  EXPECT_EQ(headless.renderer, RendererKind::SOFTWARE);
  EXPECT_TRUE(headless.Windowless());
  // Headless with no --fixed-dt gets a fixed sixtieth of a second, while a windowed run has no
  // fixed time at all. An explicit --fixed-dt gives a windowed run one too, as the last check here
  // shows.
  EXPECT_DOUBLE_EQ(*headless.FixedFrameTime(), 1.0 / 60.0);

  // Two things make a run windowless: --headless, or a renderer of none. The software renderer
  // alone still has its window.
  EXPECT_TRUE(ParseText({"--renderer", "none"}).options->Windowless());
  EXPECT_FALSE(ParseText({"--renderer", "software"}).options->Windowless());
  EXPECT_EQ(*ParseText({"--fixed-dt", "0.05"}).options->FixedFrameTime(), 0.05);
}

TEST(CommandLine, HelpListsEveryOptionAndExitsCleanly) {
  for (const char* flag : {"--help", "-h"}) {
    const CommandLineResult r = ParseText({flag});
    EXPECT_FALSE(r.ShouldRun());
    EXPECT_EQ(r.exitCode, 0);
    // rfind with position 0 can match only at the very start, so a result of 0 means that the
    // message begins with this text.
    EXPECT_EQ(r.message.rfind("Usage: testgame [options]\n", 0), 0u) << r.message;
    for (const char* option : {"--version", "--fullscreen", "--windowed", "--headless", "--renderer", "--data-dir", "--seed", "--fixed-dt",
                               "--seconds", "--frames", "--mute", "--input", "--record",
                               "--screenshot", "--report", "--log", "--verbose", "--autoplay"}) {
      EXPECT_NE(r.message.find(option), std::string::npos) << option;
    }
  }
}

TEST(CommandLine, BadOptionsAndValuesExitWithUsageError) {
  struct Case {
    std::vector<std::string> args;
    // Text the message must contain, so the player can see which option or value was refused.
    const char* mentions;
  };
  // Numbers must be whole and in range: "12x" has a tail, the long row of nines overflows the
  // seed, and 1e400 lies beyond the largest double, about 1.8e308. Options that clash are refused
  // in either order, as the two --screenshot cases show, so that check cannot rest on what has
  // been read so far. --version does not excuse a bad option after it.
  const Case cases[] = {
      {{"--fly"}, "--fly"},
      {{"stray"}, "stray"},
      {{"--renderer", "opengl"}, "opengl"},
      {{"--autoplay", "genius"}, "genius"},
      {{"--autoplay="}, "--autoplay"},
      {{"--renderer"}, "--renderer"},
      {{"--headless", "--renderer", "accelerated"}, "accelerated"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12x"}, "--seed"},
      {{"--seed", "99999999999999999999999"}, "--seed"},
      {{"--fixed-dt", "0"}, "--fixed-dt"},
      {{"--fixed-dt", "2"}, "--fixed-dt"},
      {{"--fixed-dt", "nan"}, "--fixed-dt"},
      {{"--seconds", "-3"}, "--seconds"},
      {{"--seconds", "-1"}, "'-1'"},
      {{"--seconds", "abc"}, "'abc'"},
      {{"--seconds", "1e400"}, "'1e400'"},
      {{"--seconds", "nan"}, "'nan'"},
      // Nothing is drawn, so there would be no picture to save.
      {{"--screenshot", "s.png", "--renderer", "none"}, "--screenshot"},
      {{"--headless", "--renderer=none", "--screenshot=s.png"}, "--screenshot"},
      {{"--frames", "0"}, "--frames"},
      {{"--frames", "1.5"}, "--frames"},
      {{"--mute=yes"}, "--mute"},
      {{"--verbose=1"}, "--verbose"},
      {{"--input="}, "--input"},
      {{"--data-dir", ""}, "--data-dir"},
      // An empty value after '=' is the value, not a cue to take the next argument.
      {{"--input=", "--headless"}, "--input"},
      {{"--data-dir=", "--mute"}, "--data-dir"},
      {{"--mute="}, "--mute"},
      {{"--version=2"}, "--version"},
      {{"--version", "--fly"}, "--fly"},
      {{"--fullscreen", "--windowed"}, "--windowed"},
      {{"--headless", "--fullscreen"}, "--fullscreen"},
      {{"--renderer", "none", "--windowed"}, "--windowed"},
      // Every value given is checked, not only the one that wins.
      {{"--seed", "x", "--seed", "3"}, "'x'"},
      {{"--seed", "1", "2"}, "'2'"},
  };
  for (const Case& c : cases) {
    const CommandLineResult r = CommandLine::Parse(c.args, kProgram);
    // Empty options are the mark of an error. Every case has at least one argument, so args[0] is
    // there to name it.
    EXPECT_FALSE(r.options) << c.args[0];
    EXPECT_EQ(r.exitCode, CommandLine::kUsageError) << c.args[0];
    EXPECT_NE(r.message.find(c.mentions), std::string::npos) << r.message;
    EXPECT_EQ(r.message.rfind("testgame: ", 0), 0u) << r.message;
  }
}

class CommandLineFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp writes the folder's real name over the six X, so the pattern has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/driftwink-cli-XXXXXX";
    ASSERT_TRUE(::mkdtemp(pattern));
    dir_ = pattern;
  }
  // Takes the test's files with the folder, the named pipe included, which is unlinked without
  // being opened.
  void TearDown() override { std::filesystem::remove_all(dir_); }
  std::string dir_;
};

TEST_F(CommandLineFiles, UnreadableInputOrUnwritableOutputIsReportedBeforeStart) {
  const std::string replay = dir_ + "/replay.jsonl";
  // The temporary stream is closed at the end of this statement, so the replay is complete on disk
  // before the check looks at it.
  std::ofstream(replay) << "{}\n";

  LaunchOptions ok;
  ok.inputFile = replay;
  ok.reportFile = dir_ + "/report.json";
  ok.screenshotFile = dir_ + "/shot.png";
  // An empty result means no problem was found; otherwise it holds the message to show.
  EXPECT_FALSE(CommandLine::CheckFiles(ok, kProgram));
  // The check leaves no file behind.
  EXPECT_FALSE(std::filesystem::exists(ok.reportFile));

  LaunchOptions missingInput;
  missingInput.inputFile = dir_ + "/nope.jsonl";
  const auto inputProblem = CommandLine::CheckFiles(missingInput, kProgram);
  ASSERT_TRUE(inputProblem);
  EXPECT_NE(inputProblem->find("nope.jsonl"), std::string::npos);
  EXPECT_EQ(inputProblem->rfind("testgame: ", 0), 0u) << *inputProblem;

  // A pipe would hang the start and a device never ends: only a regular file is a replay.
  const std::string pipe = dir_ + "/pipe";
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  // All three exist, so a test for existence alone would let them through. The path is quoted in
  // full in the message.
  for (const std::string& bad : {dir_, pipe, std::string("/dev/zero")}) {
    LaunchOptions o;
    o.inputFile = bad;
    const auto problem = CommandLine::CheckFiles(o, kProgram);
    ASSERT_TRUE(problem) << bad;
    EXPECT_NE(problem->find("cannot read the input file '" + bad + "'"), std::string::npos) << *problem;
  }

  // The first path has no folder to be created in, and the second is itself a folder. The second
  // contains no "report", so there the word has to come from the message and not from the path it
  // quotes.
  for (const std::string& bad : {dir_ + "/no/such/folder/report.json", dir_}) {
    LaunchOptions o;
    o.reportFile = bad;
    const auto problem = CommandLine::CheckFiles(o, kProgram);
    ASSERT_TRUE(problem) << bad;
    EXPECT_NE(problem->find("report"), std::string::npos);
  }
}

}  // namespace
}  // namespace engine
