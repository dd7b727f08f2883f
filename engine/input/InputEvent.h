// InputEvent: one pointer or key event, from a device, a test, the bot or a replay file.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Vec2.h"

namespace engine {

struct InputEvent {
  enum class Type { DOWN, MOVE, UP, KEY };
  Type type = Type::DOWN;
  /// Pointer 0 (mouse left or first touch) or 1 (second touch).
  int button = 0;
  /// Fractions of the game's view: (0, 0) top left, (1, 1) bottom right. Not for KEY.
  Vec2 position;
  /// KEY: the key's name, "Escape", "Left", "Right", "Up", "Down", "Space", "Return", ...
  std::string key;
  /// KEY: true when the key comes up; a KEY event without it is a press. A pressed key reads as
  /// held until its release arrives.
  bool released = false;
  /// Replays: the frame (counted from 0) at whose start the event applies.
  std::int64_t frame = -1;
};

}  // namespace engine
