// InkRefillPowerUpScript: the ink-refill power-up's root: its animation states over the shared power-up kind steps.
#pragma once

#include <cstdint>

#include "game/play/powerups/PowerUpKindScript.h"

namespace game {

/// On the ink-refill power-up's root, beside its Animator (see PowerUpKindScript).
class InkRefillPowerUpScript : public PowerUpKindScript {
 public:
  enum class INKREFILL_POWERUP_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    BURST_COMPLETED = 1,
    ENABLE_ATTRACTOR = 2,
    EXPIRE_COMPLETED = 3,
  };

  InkRefillPowerUpScript() : PowerUpKindScript(PowerUpManagerScript::POWERUP_TYPE::INK_REFILL) {}

  void HandleAnimationEvents(INKREFILL_POWERUP_ANIMATION_STATES state) { HandleAnimationState(static_cast<std::int32_t>(state)); }
};

}  // namespace game
