// PowerUpSpawnInfo: one request to place a power-up of a kind at a point.
#pragma once

#include "engine/runtime/Vec3.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace game {

struct PowerUpSpawnInfo {
  PowerUpManagerScript::POWERUP_TYPE powerUpType = PowerUpManagerScript::POWERUP_TYPE::MAGNET;
  engine::Vec3 powerUpSpawnPosition{};

  PowerUpManagerScript::POWERUP_TYPE PowerUpType() const { return powerUpType; }
  void PowerUpType(PowerUpManagerScript::POWERUP_TYPE type) { powerUpType = type; }
  engine::Vec3 PowerUpSpawnPosition() const { return powerUpSpawnPosition; }
  void PowerUpSpawnPosition(engine::Vec3 position) { powerUpSpawnPosition = position; }
};

}  // namespace game
