// TimeMultiplierPowerUpScript: the time-multiplier (star) power-up's root: its animation states over the shared power-up kind steps.
#pragma once

#include <cstdint>

#include "game/play/powerups/PowerUpKindScript.h"

namespace game {

/// On the time-multiplier (star) power-up's root, beside its Animator (see PowerUpKindScript).
class TimeMultiplierPowerUpScript : public PowerUpKindScript {
 public:
  enum class TIMEMULTIPLIER_POWERUP_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    BURST_COMPLETED = 1,
    ENABLE_ATTRACTOR = 2,
    EXPIRE_COMPLETED = 3,
  };

  TimeMultiplierPowerUpScript() : PowerUpKindScript(PowerUpManagerScript::POWERUP_TYPE::TIME_MULTIPLIER) {}

  void HandleAnimationEvents(TIMEMULTIPLIER_POWERUP_ANIMATION_STATES state) { HandleAnimationState(static_cast<std::int32_t>(state)); }
};

}  // namespace game
