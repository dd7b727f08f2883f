// Tests of whole runs of the app, windowless: SDL's own key and mouse events recorded with their
// releases, and the console showing information lines only with --verbose.
#include <SDL.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "engine/input/InputReplay.h"
#include "engine/platform/App.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/WindowStateFile.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "tests/engine/StderrCapture.h"

namespace engine {
namespace {

// Runs the whole app from start to exit and judges it by what it leaves behind: its return code,
// its files and its console output. The fixture gives each test a temporary folder and options for
// a short, muted run without a renderer, which tests adjust before calling Run. The start hook is
// the way in: it queues SDL events, logs lines or adds components before the first frame. Results
// that live in the app's services are copied out inside the hook, while files are read once Run
// has returned.
class AppRun : public ::testing::Test {
 protected:
  void SetUp() override {
    char pattern[] = "/tmp/app-run-XXXXXX";
    // mkdtemp writes the final name over the X's, so the pattern must be a writable array and not
    // a pointer to a literal.
    ASSERT_TRUE(::mkdtemp(pattern));
    dir_ = pattern;
    options_.renderer = RendererKind::NONE;
    options_.mute = true;
    // The run ends by itself after this many frames; events queued by a hook must be handled
    // within them.
    options_.frames = 8;
    options_.dataDir = dir_ + "/data";
  }
  void TearDown() override { std::filesystem::remove_all(dir_); }

  int Run(const GameHooks& hooks) {
    // The app lives only for this call, so its destructor has run before a test looks at the
    // files.
    App app(options_, {"Maker", "Test Game", "Test Game", "testgame"});
    return app.Run(hooks);
  }

  // SDL copies the event into its queue, so a local one will do. It returns 1 when the event was
  // added; 0 means a filter dropped it.
  static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  static void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = key;
    e.key.keysym.scancode = scancode;
    Push(e);
  }
  static void PushMouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    e.button.button = SDL_BUTTON_LEFT;
    e.button.x = x;
    e.button.y = y;
    Push(e);
  }

  std::string dir_;
  LaunchOptions options_;
};

TEST_F(AppRun, ARecordingOfRealKeyAndMouseEventsKeepsTheirReleasesAndReplaysAsTwoPresses) {
  options_.recordFile = dir_ + "/session.jsonl";
  GameHooks hooks;
  // SDL is up by now: the events wait in its queue for the first frame, as a player's would.
  hooks.start = [](EngineServices&, const LaunchOptions&) {
    // Both presses are queued before the first frame. Taken all at once they would blur into one
    // key state, so the app has to spread them over frames.
    for (int i = 0; i < 2; ++i) {
      PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
      PushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    }
    PushMouse(SDL_MOUSEBUTTONDOWN, 270, 480);  // the middle of the 540 x 960 offscreen view
    PushMouse(SDL_MOUSEBUTTONUP, 270, 480);
    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);  // no window to toggle, and no key either
    PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
  };
  ASSERT_EQ(Run(hooks), 0);

  const ReplayLoad load = InputReplay::Load(options_.recordFile);
  ASSERT_TRUE(load.Ok()) << load.Describe(options_.recordFile);
  std::vector<std::string> keys;
  std::vector<std::string> pointer;
  for (const InputEvent& e : load.events) {
    if (e.type == InputEvent::Type::KEY) {
      keys.push_back(std::to_string(e.frame) + " " + e.key + (e.released ? " up" : " down"));
    } else {
      pointer.push_back(std::to_string(e.frame) + (e.type == InputEvent::Type::DOWN ? " down" : " up"));
      // The recording holds positions as a share of the view: 270 / 540 = 0.5.
      EXPECT_NEAR(e.position.x, 0.5f, 1e-3f);
    }
  }
  // One transition of a key per frame: down, up, down, up on frames 0 to 3.
  EXPECT_EQ(keys, (std::vector<std::string>{"0 Escape down", "1 Escape up", "2 Escape down", "3 Escape up"}));
  // The click waits its turn behind them (events keep their order).
  EXPECT_EQ(pointer, (std::vector<std::string>{"3 down", "4 up"}));
  // Looks at the raw text as well, because the loaded events alone cannot show that the release
  // was written out.
  EXPECT_NE(ReadAll(options_.recordFile).find("\"released\":true"), std::string::npos);
}

TEST_F(AppRun, InformationLinesGoToTheLogFileAndToTheConsoleOnlyWithVerbose) {
  options_.logFile = dir_ + "/run.log";
  GameHooks hooks;
  hooks.start = [](EngineServices&, const LaunchOptions&) {
    Log::Info("Setting active scene..");
    Log::Warning("Something to see");
  };
  for (const bool verbose : {false, true}) {
    // Starts each run with a fresh log, so lines from the quiet run cannot satisfy the checks of
    // the verbose one.
    std::filesystem::remove(options_.logFile);
    options_.verbose = verbose;
    StderrCapture capture;
    ASSERT_EQ(Run(hooks), 0);
    const std::string console = capture.Stop();
    const std::string log = ReadAll(options_.logFile);
    EXPECT_NE(log.find("Audio muted\n"), std::string::npos) << log;
    EXPECT_NE(log.find("Setting active scene..\n"), std::string::npos) << log;
    EXPECT_NE(log.find("warning: Something to see\n"), std::string::npos) << log;
    EXPECT_NE(console.find("warning: Something to see\n"), std::string::npos) << verbose << console;
    if (verbose) {
      EXPECT_NE(console.find("Setting active scene..\n"), std::string::npos) << console;
      EXPECT_NE(console.find("Audio muted\n"), std::string::npos) << console;
    } else {
      // Compares the whole output, so any information line that slips through to the console fails
      // the test.
      EXPECT_EQ(console, "warning: Something to see\n");
    }
  }
  // The setting is global to the process; left on, it would change the console output of the tests
  // that run after this one.
  EXPECT_FALSE(Log::Verbose());  // the run's choice ends with it
}

TEST_F(AppRun, SdlsOwnLinesJoinTheLog) {
  options_.logFile = dir_ + "/run.log";
  GameHooks hooks;
  hooks.start = [](EngineServices&, const LaunchOptions&) {
    SDL_LogInfo(SDL_LOG_CATEGORY_APPLICATION, "an SDL information line");
    SDL_LogError(SDL_LOG_CATEGORY_APPLICATION, "an SDL error");
  };
  StderrCapture capture;
  ASSERT_EQ(Run(hooks), 0);
  const std::string console = capture.Stop();
  // SDL's error arrives as a warning of the log. The exact match also shows that SDL does not
  // print the line a second time by itself.
  EXPECT_EQ(console, "warning: SDL: an SDL error\n");
  const std::string log = ReadAll(options_.logFile);
  EXPECT_NE(log.find("SDL: an SDL information line\n"), std::string::npos) << log;
  EXPECT_NE(log.find("warning: SDL: an SDL error\n"), std::string::npos) << log;
}

// --fullscreen and --windowed choose the mode of one run; what is remembered changes only when
// the player switches with the keys.
TEST_F(AppRun, TheWindowModeOptionHoldsForThisRunOnlyUnlessThePlayerSwitches) {
  // The mode stored before the run, the mode asked for on the command line, whether F11 is
  // pressed, and the mode that should be stored afterwards.
  struct Case {
    bool remembered;
    bool asked;
    bool playerSwitches;
    bool remembersAfter;
  };
  const Case cases[] = {
      {false, true, false, false},
      {true, false, false, true},
      {false, false, true, true},  // --windowed, then F11: fullscreen is the player's choice
  };
  // SDL's dummy video driver whatever display the tests run beside; the old choice comes back.
  struct DummyVideo {
    // Tells a variable that was unset from one set to nothing, so the destructor can restore
    // either state.
    bool had = false;
    std::string value;
    DummyVideo() {
      if (const char* v = std::getenv("SDL_VIDEODRIVER")) {
        had = true;
        // Copied into a string, since the pointer from getenv may no longer be valid once setenv
        // changes the variable.
        value = v;
      }
      ::setenv("SDL_VIDEODRIVER", "dummy", 1);
    }
    ~DummyVideo() { had ? ::setenv("SDL_VIDEODRIVER", value.c_str(), 1) : ::unsetenv("SDL_VIDEODRIVER"); }
  } dummyVideo;
  // The fixture's default opens no window, and this test needs one whose mode it can read.
  options_.renderer = RendererKind::SOFTWARE;
  options_.frames = 3;
  // The state file is saved before the first run, so the app has had no chance to make its data
  // folder yet.
  std::filesystem::create_directories(options_.dataDir);
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "remembered " << c.remembered << ", asked " << c.asked);
    WindowState remembered;
    remembered.fullscreen = c.remembered;
    ASSERT_TRUE(WindowStateFile(options_.dataDir).Save(remembered));
    options_.fullscreen = c.asked;
    // Starts as the wrong answer. An ASSERT inside the hook leaves only the hook, and a hook that
    // never ran would leave this untouched; either way the comparison after the run fails.
    bool fullscreenAtStart = !c.asked;
    GameHooks hooks;
    hooks.start = [&](EngineServices&, const LaunchOptions&) {
      SDL_Window* window = nullptr;
      // The hook is not handed the window, so it tries SDL's ids, which count up from 1, until one
      // belongs to a window.
      for (Uint32 id = 1; id < 64 && !window; ++id) window = SDL_GetWindowFromID(id);
      ASSERT_NE(window, nullptr);
      // SDL's desktop fullscreen flag contains this bit too, so both kinds of fullscreen count.
      fullscreenAtStart = (SDL_GetWindowFlags(window) & SDL_WINDOW_FULLSCREEN) != 0;
      if (c.playerSwitches) {
        PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);
        PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
      }
    };
    ASSERT_EQ(Run(hooks), 0);
    EXPECT_EQ(fullscreenAtStart, c.asked);
    EXPECT_EQ(WindowStateFile(options_.dataDir).Load().fullscreen, c.remembersAfter);
  }
}

TEST_F(AppRun, HeadlessAndReplayedRunsOpenNoAddress) {
  const std::string replay = dir_ + "/replay.jsonl";
  // The temporary stream closes at the end of the statement, so the replay is fully on disk before
  // the app reads it.
  std::ofstream(replay) << "{\"frame\": 1, \"type\": \"key\", \"key\": \"Escape\"}\n";
  // Three ways to run without a player at the screen: no renderer, headless with the software
  // renderer, and headless with a replay.
  const struct {
    bool headless;
    RendererKind renderer;
    bool replayed;
  } cases[] = {{false, RendererKind::NONE, false}, {true, RendererKind::SOFTWARE, false}, {true, RendererKind::NONE, true}};
  for (const auto& c : cases) {
    options_.headless = c.headless;
    options_.renderer = c.renderer;
    options_.inputFile = c.replayed ? replay : "";
    std::vector<std::string> opened;
    bool logOnly = false;
    GameHooks hooks;
    hooks.start = [&](EngineServices& services, const LaunchOptions&) {
      logOnly = services.Urls().LogOnly();
      services.Urls().Open("https://quorvane.example/privacy");
      // Copied while the services exist; they are gone by the time Run returns.
      opened = services.Urls().Opened();
    };
    ASSERT_EQ(Run(hooks), 0);
    EXPECT_TRUE(logOnly);
    EXPECT_EQ(opened, std::vector<std::string>{"https://quorvane.example/privacy"});
  }
}

// Logs a warning and changes a setting as the game shuts down, as a component saving its last
// numbers would.
class ShutdownWriter : public Component {
 public:
  explicit ShutdownWriter(std::string value) : value_(std::move(value)) {}
  void OnDestroy() override {
    Log::Warning("a warning at shutdown");
    // With no store the change is skipped without a word. The settings must therefore outlive the
    // game's objects, or the oversized value below would not be set and the report would claim a
    // good save.
    if (SettingsStore* store = GetRuntime().GetService<SettingsStore>()) store->SetString("last", value_);
  }

 private:
  std::string value_;
};

TEST_F(AppRun, TheReportIsWrittenLastCountingShutdownWarningsAndSayingWhetherTheSettingsWereStored) {
  options_.reportFile = dir_ + "/report.json";
  // A value too large to store makes the last save fail.
  for (const bool storable : {true, false}) {
    SCOPED_TRACE(storable);
    GameHooks hooks;
    hooks.start = [storable](EngineServices& services, const LaunchOptions&) {
      // The value alone is as long as the largest file allowed, so together with its key it cannot
      // fit.
      const std::string value = storable ? "fine" : std::string(StoreFormat::kMaxFileBytes, 'x');
      services.GetRuntime().CreateObject("Writer")->AddComponent<ShutdownWriter>(value);
    };
    StderrCapture quiet;
    // A failed save of the settings does not change the exit code; the report is where it shows.
    ASSERT_EQ(Run(hooks), 0);
    quiet.Stop();
    const std::optional<Json> report = Json::Parse(ReadAll(options_.reportFile));
    ASSERT_TRUE(report);
    ASSERT_TRUE(report->Find("warnings"));
    // The log's count is read after the run has ended. A report written before the objects were
    // destroyed would miss the shutdown warning and come out lower.
    EXPECT_EQ(report->Find("warnings")->AsNumber(), Log::WarningCount());
    ASSERT_TRUE(report->Find("prefsSaved"));
    // The argument is the opposite of the expected answer, so a fallback to it could not pass for
    // a real value.
    EXPECT_EQ(report->Find("prefsSaved")->AsBool(!storable), storable);
  }
}

TEST_F(AppRun, ARequestedOutputThatCannotBeWrittenEndsWithTheOutputFailureCode) {
  options_.reportFile = "/dev/full";  // opens, then every write fails: a full disk
  StderrCapture capture;
  // Empty hooks are enough for a run, so the code returned here comes from the report alone.
  EXPECT_EQ(Run({}), App::kOutputFailure);
  EXPECT_NE(capture.Stop().find("cannot write the report file '/dev/full'"), std::string::npos);
}

}  // namespace
}  // namespace engine
