// InputReplay: reads and writes recorded input sessions as JSON Lines, one event a line.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Json.h"

namespace engine {

/// One bad line: its number (from 1; 0 for the file as a whole) and what is wrong with it.
struct ReplayProblem {
  int line = 0;
  std::string message;
};

/// The events of a replay, or the reasons it cannot be played. A replay with any problem must
/// not be played at all: half a session would drift from the recording.
struct ReplayLoad {
  std::vector<InputEvent> events;
  std::vector<ReplayProblem> problems;

  bool Ok() const { return problems.empty(); }
  /// Every problem on its own line, "<source>:<line>: <message>".
  std::string Describe(std::string_view source) const;
};

/// The format, one JSON object a line, applied at the start of frame "frame" (from 0):
///   {"frame": 120, "type": "down", "button": 0, "x": 0.5, "y": 0.7}
///   "move" and "up" the same; {"frame": 300, "type": "key", "key": "Escape"}
/// x and y are fractions of the view ((0, 0) top left, (1, 1) bottom right); a key release
/// adds "released": true. Frames never go back from one line to the next. Blank lines are
/// skipped; members other than these are ignored.
class InputReplay {
 public:
  /// The longest replay file read: hours of dense play, far from what would fill the memory.
  static constexpr std::size_t kMaxFileBytes = std::size_t{256} << 20;

  static ReplayLoad Parse(std::string_view text);
  /// An unreadable file (missing, not a regular file, over kMaxFileBytes) is one problem on line 0.
  static ReplayLoad Load(const std::string& path);

  static Json ToJson(const InputEvent& event);
  static std::string Write(const std::vector<InputEvent>& events);
  /// False, with the reason in `error` when given, if the file cannot be written.
  static bool Save(const std::string& path, const std::vector<InputEvent>& events,
                   std::string* error = nullptr);
};

}  // namespace engine
