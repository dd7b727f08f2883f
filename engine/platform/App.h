// App: the executable's run: SDL, the window or offscreen target, the frame loop, and a clean exit.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/platform/AppIdentity.h"
#include "engine/platform/CommandLine.h"
#include "engine/platform/GameServiceContent.h"
#include "engine/platform/HouseAdContent.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Json.h"

namespace engine {

class EngineServices;

/// The numbers of a finished run.
struct RunSummary {
  std::int64_t frames = 0;
  /// Sum of the frame times given to the runtime (unscaled).
  double simulatedSeconds = 0.0;
  double wallSeconds = 0.0;
  /// Warnings logged since start.
  int warnings = 0;

  /// {"frames", "simulatedSeconds", "wallSeconds", "warnings"}.
  Json ToJson() const;
};

/// What the game brings to a run.
struct GameHooks {
  /// Called once everything is up, before the first frame: register the scenes, load the
  /// first, add the game's objects.
  std::function<void(EngineServices&, const LaunchOptions&)> start;
  /// The --report content, asked for once the last frame has run (the game is still there).
  /// Unset: the run summary. Its "warnings" is replaced by the final count, and "prefsSaved"
  /// added, once everything is shut down.
  std::function<Json(EngineServices&, const RunSummary&)> report;
  /// What the house ad's card shows.
  HouseAdContent houseAd;
  /// The game service's boards, achievements and view texts.
  GameServiceContent gameService;
  /// The window's icon, painted when the window opens; none: the desktop's default.
  SpritePtr icon;
};

/// One run of the executable over the options.
///
/// Each frame: SDL's events are read (pointer and key events go to the input, window events
/// to the window, focus and quit to the runtime, audio devices to the audio), the view is
/// re-fitted if the output changed, the runtime runs a frame (which draws and presents), and
/// a windowed run sleeps when vsync does not hold it to its rate. Windowed runs use the
/// measured frame time, windowless ones a fixed one (see LaunchOptions::FixedFrameTime).
///
/// For the run, SDL's own log lines go through Log (information, or a warning for SDL's
/// warnings and errors), and information lines show on the console only with --verbose.
///
/// Quitting (window closed, --frames/--seconds reached, the game asked) tells the game, saves
/// the screenshot, recording and window state and takes the report's content, tears the engine
/// down before SDL (the settings' last save among it), and writes the report last, with every
/// warning counted and whether the settings were stored ("prefsSaved"). A headless or replayed
/// run opens no address (UrlOpener::SetLogOnly).
class App {
 public:
  /// The exit code when SDL, the window or the renderer cannot be set up.
  static constexpr int kStartFailure = 1;
  /// The exit code when the run went through but a requested output (report, screenshot,
  /// recording) could not be written.
  static constexpr int kOutputFailure = 4;

  /// `identity` names the data folder, the window and the messages.
  App(LaunchOptions options, AppIdentity identity);
  ~App();
  App(const App&) = delete;
  App& operator=(const App&) = delete;

  /// Runs until quit; the process's exit code: 0, kStartFailure, CommandLine::kUsageError for a
  /// data folder, log file or replay file that cannot be used, or kOutputFailure.
  int Run(const GameHooks& hooks);

  /// The data folder used when none is given: the user's, from SDL, under the identity's
  /// organization and application names; empty when SDL cannot tell.
  static std::string DefaultDataFolder(const AppIdentity& identity);

 private:
  struct Impl;
  std::unique_ptr<Impl> impl_;
};

}  // namespace engine
