// CommandLine: the options declared to CLI11, our value checks, and the file checks made before a run starts.
#include "engine/platform/CommandLine.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <CLI/CLI.hpp>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>
#include <functional>
#include <string_view>

namespace engine {
namespace {


// Turns the executable's arguments into a checked LaunchOptions, or into one message and an exit
// code. Parse lets Declare bind the option table to a LaunchOptions, splits "--name=value"
// arguments, hands the list to CLI11, then reports leftovers and refuses combinations that
// contradict each other. The value checks run inside CLI11's parse and leave it by exception,
// which Parse turns into a result. HelpText builds its text from the same table, so help and
// parser cannot drift apart. CheckFiles is a separate step that probes the named files on disk.
std::string Problem(std::string_view program, std::string_view text) {
  return std::string(program) + ": " + std::string(text) + " (see --help)";
}

template <class T>
bool ParseInteger(std::string_view text, T& out) {
  // An unsigned T takes no minus sign either, so "-1" for --seed fails here instead of wrapping
  // round to a huge number.
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // Both halves matter: "12x" converts to 12 without an error but stops at the x, and a number too
  // big for T reaches the end with result_out_of_range.
  return ec == std::errc() && end == text.data() + text.size();
}

bool ParseSeconds(std::string_view text, double& out) {
  if (text.empty() || text.front() == '+') return false;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  // from_chars also accepts "inf" and "nan". They must be refused here, because a NaN would slip
  // through callers' range tests such as s <= 0.0.
  return ec == std::errc() && end == text.data() + text.size() && std::isfinite(out);
}

// A bad value stops parsing with our own message; CLI11 passes it on as the parse error.
[[noreturn]] void Refuse(const std::string& message) { throw CLI::ValidationError(message); }

// An option taking a value. Every value given is handed to `apply` in order, so each one is
// checked and the last one wins.
void AddValue(CLI::App& app, const char* name, const char* valueName, const char* help,
              std::function<void(const std::string&)> apply) {
  // CLI11 calls this function during app.parse, so what `apply` throws reaches the handlers in
  // Parse. A vector option would by default go on taking the arguments after its value;
  // expected(1) and allow_extra_args(false) hold it to one value per occurrence.
  app.add_option_function<std::vector<std::string>>(
         name,
         [apply = std::move(apply)](const std::vector<std::string>& values) {
           for (const std::string& v : values) apply(v);
         },
         help)
      ->expected(1)
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text(valueName);
}

void AddPath(CLI::App& app, const char* name, const char* help, std::string& field) {
  // The lambda keeps a reference to the field and the bare name pointer, so the LaunchOptions must
  // outlive the parse and the name should be a string literal.
  AddValue(app, name, "FILE", help, [name, &field](const std::string& v) {
    if (v.empty()) Refuse("option " + std::string(name) + " needs a file name");
    field = v;
  });
}

// "--name=value" as two arguments, so that an empty value after '=' stays a value (CLI11 would
// take the next argument instead); a flag given a value is refused here, by its name.
std::optional<std::string> SplitInlineValues(const CLI::App& app, const std::vector<std::string>& args,
                                             std::vector<std::string>& out) {
  for (const std::string& arg : args) {
    // Only the first '=' splits, so "--report=a=b.json" gives the value "a=b.json". An unknown
    // option stays in one piece and is reported by Parse after CLI11 has left it over.
    const auto eq = arg.find('=');
    const CLI::Option* option =
        arg.starts_with("--") && eq != std::string::npos ? app.get_option_no_throw(arg.substr(0, eq)) : nullptr;
    if (!option) {
      out.push_back(arg);
      continue;
    }
    // Plain flags expect no value, so "--mute=1" ends here. --autoplay expects none or one, so its
    // maximum is 1 and "--autoplay=novice" is split like the others.
    if (option->get_expected_max() == 0) return "option " + arg.substr(0, eq) + " takes no value";
    out.push_back(arg.substr(0, eq));
    out.push_back(arg.substr(eq + 1));
  }
  return std::nullopt;
}

// The option table, writing into `o`; the order here is the order of --help.
void Declare(CLI::App& app, LaunchOptions& o) {
  // This has to come before the first option is added, because CLI11 copies these defaults into
  // each option as it is created. AddValue and --autoplay then set their own policy.
  app.option_defaults()->multi_option_policy(CLI::MultiOptionPolicy::TakeLast);
  app.allow_extras();  // reported by Parse in our words
  app.set_help_flag("-h,--help", "show this help and exit");
  auto formatter = std::make_shared<CLI::Formatter>();
  formatter->column_width(40);
  formatter->label("OPTIONS", "options");
  app.formatter(formatter);

  app.add_flag("--version", o.version, "show the version and exit");
  // A function rather than a bound bool, so that `fullscreen` stays unset when neither flag is
  // given. With both flags the value alone would not show the conflict, so Parse counts the flags
  // instead.
  app.add_flag_function("--fullscreen", [&o](std::int64_t) { o.fullscreen = true; },
                        "start fullscreen this time (F11 or Alt+Enter switches, and that is remembered)");
  app.add_flag_function("--windowed", [&o](std::int64_t) { o.fullscreen = false; },
                        "start in a window this time (F11 or Alt+Enter switches, and that is remembered)");
  app.add_flag("--headless", o.headless, "draw offscreen with the software renderer; no window, no display");
  AddValue(app, "--renderer", "accelerated|software|none", "how frames are drawn (none: simulate only, no window)",
           [&o](const std::string& v) {
             if (v == "accelerated") o.renderer = RendererKind::ACCELERATED;
             else if (v == "software") o.renderer = RendererKind::SOFTWARE;
             else if (v == "none") o.renderer = RendererKind::NONE;
             else Refuse("option --renderer takes accelerated, software or none, not '" + v + "'");
           });
  AddValue(app, "--data-dir", "DIR", "folder for settings and window state (default: the user's data folder)",
           [&o](const std::string& v) {
             if (v.empty()) Refuse("option --data-dir needs a folder name");
             o.dataDir = v;
           });
  AddValue(app, "--seed", "N", "seed of the game's random numbers (a whole number from 0)", [&o](const std::string& v) {
    std::uint64_t seed = 0;
    if (!ParseInteger(v, seed)) Refuse("option --seed needs a whole number from 0, not '" + v + "'");
    o.seed = seed;
  });
  AddValue(app, "--fixed-dt", "S", "fixed frame time in seconds, above 0 and at most 1 (headless: 1/60)",
           [&o](const std::string& v) {
             double dt = 0.0;
             // The upper bound is inclusive: 1 is accepted, while 0 and 1.5 are refused.
             if (!ParseSeconds(v, dt) || dt <= 0.0 || dt > 1.0) {
               Refuse("option --fixed-dt needs seconds above 0 and at most 1, not '" + v + "'");
             }
             o.fixedDt = dt;
           });
  AddValue(app, "--seconds", "S", "quit after this many seconds of frame time", [&o](const std::string& v) {
    double s = 0.0;
    if (!ParseSeconds(v, s) || s <= 0.0) Refuse("option --seconds needs a number of seconds above 0, not '" + v + "'");
    o.seconds = s;
  });
  AddValue(app, "--frames", "N", "quit after this many frames", [&o](const std::string& v) {
    std::int64_t n = 0;
    if (!ParseInteger(v, n) || n < 1) Refuse("option --frames needs a whole number from 1, not '" + v + "'");
    o.frames = n;
  });
  app.add_flag("--mute", o.mute, "no sound (the game runs as if the sound device were silent)");
  AddPath(app, "--input", "replay device input from this JSON Lines file", o.inputFile);
  AddPath(app, "--record", "record device input to this JSON Lines file", o.recordFile);
  AddPath(app, "--screenshot", "save the last frame as a PNG picture", o.screenshotFile);
  AddPath(app, "--report", "write a JSON report of the run at exit", o.reportFile);
  AddPath(app, "--log", "also write the log to this file", o.logFile);
  app.add_flag("--verbose", o.verbose, "also show information lines on the console (warnings always show)");
  app.add_option_function<std::vector<std::string>>(
         "--autoplay",
         [&o](const std::vector<std::string>& values) {
           // The value is optional, so the option's presence alone selects the expert; the loop
           // then replaces that with whatever was named. A following word that is not an option is
           // taken as the value, so "--autoplay fast" is refused rather than read as a separate
           // argument.
           o.autoplay = AutoplayKind::EXPERT;
           for (const std::string& v : values) {
             if (v == "expert") o.autoplay = AutoplayKind::EXPERT;
             else if (v == "novice") o.autoplay = AutoplayKind::NOVICE;
             else Refuse("option --autoplay takes expert or novice, not '" + v + "'");
           }
         },
         "let the computer play: an expert (the default) or a first-time player")
      ->expected(0, 1)
      ->default_str("expert")
      ->allow_extra_args(false)
      ->multi_option_policy(CLI::MultiOptionPolicy::TakeAll)
      ->option_text("[expert|novice]");
}

// Empty when the file can be written; otherwise why not. A file that does not exist yet is
// created and removed again, which is the only sure test (permissions, read-only mounts,
// missing folders all show up).
std::string WriteProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) == 0) {
    if (S_ISDIR(st.st_mode)) return "it is a folder";
    // Opened without O_CREAT or O_TRUNC, so probing an existing file leaves its content as it was.
    const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CLOEXEC);
    if (fd < 0) return std::strerror(errno);
    ::close(fd);
    return {};
  }
  // O_EXCL makes the open fail if the name has come into being since the stat. The unlink below
  // can therefore only follow a file that this call created itself.
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  ::unlink(path.c_str());
  return {};
}

// A replay must be a regular file: a pipe would hang the start and a device (/dev/zero) never
// ends. Opened without blocking, so asking cannot hang either.
std::string ReadProblem(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::strerror(errno);
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  // Tested before the open, so pipes and devices are turned away without being touched.
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  const int fd = ::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return std::strerror(errno);
  ::close(fd);
  return {};
}

}  // namespace

std::optional<double> LaunchOptions::FixedFrameTime() const {
  // An explicit --fixed-dt wins even in a headless run: --headless --fixed-dt 0.02 gives 0.02,
  // --headless alone 1/60. No value means the measured frame time is used.
  if (fixedDt) return fixedDt;
  if (Windowless()) return 1.0 / 60.0;
  return std::nullopt;
}

CommandLineResult CommandLine::Parse(const std::vector<std::string>& args, std::string_view program) {
  // Declared before `app`, whose callbacks write into it by reference, and so destroyed after it.
  LaunchOptions options;
  CLI::App app("", std::string(program));
  Declare(app, options);
  std::vector<std::string> split;
  if (const auto problem = SplitInlineValues(app, args, split)) return {std::nullopt, kUsageError, Problem(program, *problem)};
  std::vector<std::string> reversed(split.rbegin(), split.rend());  // CLI11 takes them last first
  try {
    app.parse(reversed);
  } catch (const CLI::CallForHelp&) {
    // CLI11's CallForHelp is itself a ParseError, so this handler must stay first; below the other
    // one, --help would end as a usage error.
    options.help = true;
    return {options, 0, HelpText(program)};
  } catch (const CLI::ParseError& e) {
    return {std::nullopt, kUsageError, Problem(program, e.what())};
  }
  // Only the first leftover is named. The part from '=' on is cut off, so "--foo=1" is reported as
  // '--foo'.
  if (const std::vector<std::string> extra = app.remaining(); !extra.empty()) {
    const std::string& arg = extra.front();
    return {std::nullopt, kUsageError,
            Problem(program, arg.starts_with("-") ? "unknown option '" + arg.substr(0, arg.find('=')) + "'"
                                         : "unexpected argument '" + arg + "'")};
  }
  // Returns before the combination checks below, so --version still answers when other,
  // contradictory options stand beside it.
  if (options.version) return {options, 0, {}};
  // The default renderer is ACCELERATED, so the value cannot tell whether the user asked for it;
  // the count can. --headless alone becomes SOFTWARE, --headless --renderer none stays NONE, and
  // --headless --renderer accelerated is refused.
  const bool rendererGiven = app.count("--renderer") > 0;
  if (options.headless && !rendererGiven) options.renderer = RendererKind::SOFTWARE;
  if (options.headless && options.renderer == RendererKind::ACCELERATED) {
    return {std::nullopt, kUsageError,
            Problem(program, "--headless draws offscreen and cannot use the accelerated renderer")};
  }
  if (app.count("--fullscreen") > 0 && app.count("--windowed") > 0) {
    return {std::nullopt, kUsageError, Problem(program, "--fullscreen and --windowed cannot be used together")};
  }
  // Exactly one of the two flags was given if this is reached with a value, so the value tells
  // which name to put in the message.
  if (options.fullscreen && options.Windowless()) {
    const char* mode = *options.fullscreen ? "--fullscreen" : "--windowed";
    return {std::nullopt, kUsageError,
            Problem(program, std::string(mode) + " needs a window, so not --headless or --renderer none")};
  }
  // Runs after the headless default is settled, so --headless --screenshot passes with the
  // software renderer.
  if (!options.screenshotFile.empty() && options.renderer == RendererKind::NONE) {
    return {std::nullopt, kUsageError, Problem(program, "--screenshot needs a renderer, not --renderer none")};
  }
  return {options, 0, {}};
}

CommandLineResult CommandLine::Parse(int argc, const char* const* argv, std::string_view program) {
  std::vector<std::string> args;
  // Starts at 1 to skip the program's name. A null entry becomes an empty argument, since building
  // a std::string from a null pointer is undefined.
  for (int i = 1; i < argc; ++i) args.emplace_back(argv[i] ? argv[i] : "");
  return Parse(args, program);
}

std::string CommandLine::HelpText(std::string_view program) {
  // Never read: Declare needs somewhere to bind the options, and nothing is parsed here.
  LaunchOptions unused;
  CLI::App app("", std::string(program));
  Declare(app, unused);
  std::string text = app.help();
  while (text.ends_with("\n\n")) text.pop_back();  // CLI11 closes the option group with a blank line
  return text;
}

std::optional<std::string> CommandLine::CheckFiles(const LaunchOptions& options, std::string_view program) {
  if (!options.inputFile.empty()) {
    if (std::string why = ReadProblem(options.inputFile); !why.empty()) {
      return std::string(program) + ": cannot read the input file '" + options.inputFile + "': " + why;
    }
  }
  // Holds pointers into `options`, so no path is copied. The order decides which problem is
  // reported when several files fail, because the loop stops at the first.
  const std::pair<const std::string*, std::string_view> outputs[] = {
      {&options.reportFile, "report"},
      {&options.recordFile, "record"},
      {&options.screenshotFile, "screenshot"},
      {&options.logFile, "log"},
  };
  for (const auto& [path, what] : outputs) {
    // An empty path means the option was not given.
    if (path->empty()) continue;
    if (std::string why = WriteProblem(*path); !why.empty()) {
      return std::string(program) + ": cannot write the " + std::string(what) + " file '" + *path + "': " + why;
    }
  }
  return std::nullopt;
}

}  // namespace engine
