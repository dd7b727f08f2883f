// InputEvent: one pointer or key event, from a device, a test, the bot or a replay file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Vec2.h"

namespace engine {

struct InputEvent {
  /// HOVER: a mouse moved (or was let go) with no button held; it moves no pointer, it only
  /// tells the interface where the mouse is.
  enum class Type { DOWN, MOVE, UP, KEY, HOVER };
  Type type = Type::DOWN;
  /// Pointer 0 (mouse left or first touch) or 1 (second touch); 0 for HOVER.
  int button = 0;
  /// Fractions of the game's view: (0, 0) top left, (1, 1) bottom right. Not for KEY.
  Vec2 position;
  /// KEY: the key's name, "Escape", "Left", "Right", "Up", "Down", "Space", "Return", ...
  std::string key;
  /// KEY: true when the key comes up; a KEY event without it is a press. A pressed key reads as
  /// held until its release arrives. HOVER: true when the mouse left the view (no position).
  bool released = false;
  /// Replays: the frame (counted from 0) at whose start the event applies.
  std::int64_t frame = -1;
};

}  // namespace engine
