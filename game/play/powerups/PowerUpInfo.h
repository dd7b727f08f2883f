// PowerUpInfo: what one power-up kind tells the gauge when it is caught.
#pragma once

#include "engine/render/Sprite.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace game {

/// One record per power-up template, set with the template and handed to the gauge on a
/// catch. Countable kinds are spent one unit per use; the others drain over time.
struct PowerUpInfo {
  PowerUpManagerScript::POWERUP_TYPE type = PowerUpManagerScript::POWERUP_TYPE::MAGNET;
  bool countable = false;
  /// The picture the gauge shows for this kind; may be empty.
  engine::SpritePtr powerUpGUIImage;
};

}  // namespace game
