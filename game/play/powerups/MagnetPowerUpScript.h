// MagnetPowerUpScript: the magnet power-up's root: its animation states over the shared power-up kind steps.
#pragma once

#include <cstdint>

#include "game/play/powerups/PowerUpKindScript.h"

namespace game {

/// On the magnet power-up's root, beside its Animator (see PowerUpKindScript).
class MagnetPowerUpScript : public PowerUpKindScript {
 public:
  enum class MAGNET_POWERUP_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    BURST_COMPLETED = 1,
    ENABLE_ATTRACTOR = 2,
    EXPIRE_COMPLETED = 3,
  };

  MagnetPowerUpScript() : PowerUpKindScript(PowerUpManagerScript::POWERUP_TYPE::MAGNET) {}

  void HandleAnimationEvents(MAGNET_POWERUP_ANIMATION_STATES state) { HandleAnimationState(static_cast<std::int32_t>(state)); }
};

}  // namespace game
