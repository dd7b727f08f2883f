// CommandLine: the game executable's options, parsed and checked before anything starts.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// How frames are drawn: a window's accelerated renderer, a software renderer (into the
/// window, or offscreen when headless), or not at all.
enum class RendererKind { ACCELERATED, SOFTWARE, NONE };

/// Who plays when the computer plays: nobody, the expert bot, or the bot with a first-time
/// player's limits.
enum class AutoplayKind { NONE, EXPERT, NOVICE };

/// Everything the command line can ask for. Defaults are a normal windowed run.
struct LaunchOptions {
  /// Start fullscreen (true) or in a window (false) this run, whatever was remembered; unset:
  /// as remembered. Only switching with the keys changes what is remembered.
  std::optional<bool> fullscreen;
  /// Offscreen drawing: no window and no display server needed.
  bool headless = false;
  RendererKind renderer = RendererKind::ACCELERATED;
  /// Empty: the user's data folder.
  std::string dataDir;
  std::optional<std::uint64_t> seed;
  /// Seconds per frame instead of the measured frame time.
  std::optional<double> fixedDt;
  /// Quit after this much frame time / this many frames (whichever comes first).
  std::optional<double> seconds;
  std::optional<std::int64_t> frames;
  bool mute = false;
  /// Device input to replay / to record, JSON Lines.
  std::string inputFile;
  std::string recordFile;
  /// PNG of the last frame.
  std::string screenshotFile;
  /// JSON written at exit.
  std::string reportFile;
  std::string logFile;
  /// Information lines on the console too (they always go to the log file).
  bool verbose = false;
  /// --autoplay alone is the expert.
  AutoplayKind autoplay = AutoplayKind::NONE;
  bool help = false;
  /// --version: the caller prints the game's name and version, and nothing runs.
  bool version = false;

  /// No window at all: headless, or nothing to draw.
  bool Windowless() const { return headless || renderer == RendererKind::NONE; }
  /// The frame time to use every frame, if fixed: given, or 1/60 s for windowless runs so that
  /// every run repeats.
  std::optional<double> FixedFrameTime() const;
};

/// The outcome of parsing: options to run with, or a message and the exit code to leave with
/// (0 after --help or --version, 2 for a usage error).
struct CommandLineResult {
  std::optional<LaunchOptions> options;
  int exitCode = 0;
  std::string message;

  bool ShouldRun() const { return options.has_value() && !options->help && !options->version; }
};

class CommandLine {
 public:
  static constexpr int kUsageError = 2;

  /// Parses the arguments after the program name. Options take their value as the next
  /// argument or after '=' (`--seed 7`, `--seed=7`). `program` (the executable's name, from
  /// the game's AppIdentity) leads every message and the usage line.
  static CommandLineResult Parse(const std::vector<std::string>& args, std::string_view program);
  static CommandLineResult Parse(int argc, const char* const* argv, std::string_view program);

  /// The --help text.
  static std::string HelpText(std::string_view program);

  /// Checks the named files before anything starts: the replay must be readable and every
  /// output file (report, record, screenshot, log) writable. The first problem as a message.
  static std::optional<std::string> CheckFiles(const LaunchOptions& options, std::string_view program);
};

}  // namespace engine
