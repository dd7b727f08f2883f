// Log: the game's information and warning lines, to the console, an optional file and test captures.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { INFO, WARNING };

/// Process-wide log. Lines are fixed English texts; there are two levels only. Every line goes
/// to the log file (SetFile) and the sinks; on stderr warnings always show ("warning: ..."),
/// information lines only when verbose.
class Log {
 public:
  using Sink = std::function<void(LogLevel, std::string_view)>;

  static void Info(std::string_view text);
  static void Warning(std::string_view text);

  /// Number of warning lines written since start (the run report counts them).
  static int WarningCount();

  /// Whether lines are echoed to stderr at all (on by default); off keeps warnings off too.
  static void SetEcho(bool echo);
  /// Whether information lines are echoed to stderr as well as warnings (off by default).
  static void SetVerbose(bool verbose);
  static bool Verbose();

  /// Also appends every line to this file; an empty path stops. False if it cannot be opened.
  static bool SetFile(const std::string& path);

  /// Adds a sink; the returned id removes it again.
  static int AddSink(Sink sink);
  static void RemoveSink(int id);
};

/// Collects the lines logged during its lifetime and keeps them off stderr (for tests).
class ScopedLogCapture {
 public:
  ScopedLogCapture();
  ~ScopedLogCapture();
  ScopedLogCapture(const ScopedLogCapture&) = delete;
  ScopedLogCapture& operator=(const ScopedLogCapture&) = delete;

  struct Line {
    LogLevel level;
    std::string text;
  };
  const std::vector<Line>& Lines() const { return lines_; }
  /// True when a line with exactly this text was logged.
  bool Contains(std::string_view text) const;
  /// How many lines with exactly this text were logged.
  int Count(std::string_view text) const;
  int Warnings() const;

 private:
  std::vector<Line> lines_;
  int sinkId_ = 0;
};

}  // namespace engine
