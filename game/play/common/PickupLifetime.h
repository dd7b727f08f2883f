// PickupLifetime: the life diamonds and power-ups share: their states, the whole-second countdown and the last-second blink.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Renderer;
}  // namespace engine

namespace game {

/// A pickup is set up (INITIALIZING), lives (ALIVE) with its seconds counted down, and leaves
/// either caught by the hero (CAUGHT_BY_HERO, then DESTROYED) or run out (DECAYED, then
/// DECAYED_AND_DESTROYED). What each kind does on the way in and out is its own.
class PickupLifetime {
 public:
  enum class STATE : std::int32_t {
    INITIALIZING = 0,
    ALIVE = 1,
    CAUGHT_BY_HERO = 2,
    DECAYED = 3,
    DECAYED_AND_DESTROYED = 4,
    DESTROYED = 5,
  };

  /// Caught, run out or gone: a pickup in one of these states cannot be caught (again).
  static bool IsLeaving(STATE state);
  /// Takes a whole second off `secondsLeft` after each second of game time, down to 0 and no
  /// further; at least one second passes, however little was left.
  static engine::Routine CountDown(float& secondsLeft);
  /// Sets `blinking` and toggles the renderers every 0.1 s of game time while `secondsLeft` is
  /// above 0 and at most 1.
  static engine::Routine Blink(const float& secondsLeft, const std::vector<engine::Ref<engine::Renderer>>& renderers,
                               bool& blinking);
};

}  // namespace game
