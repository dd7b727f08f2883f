// PowerUpManagerScript: places a weighted-random power-up at a free point in view after each pause.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/runtime/Component.h"
#include "game/core/MyUtils.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Vec3.h"
#include "game/core/ScreenInfo.h"
#include "game/play/common/PowerUpInfo.h"

namespace game {

struct PowerUpSpawnInfo;

/// On the per-run power-up manager object; every power-up is its child, so destroying the
/// manager with the run removes them all.
///
/// After each pause (a difficulty curve, counted down in whole seconds of game time, at least
/// one) and only while the play manager answers that the game is not paused, one kind is drawn
/// by weight and placed at a free point of what the camera shows between the planes; when none
/// turns up that spawn is skipped and the next pause starts. There is no limit on how many exist.
class PowerUpManagerScript : public engine::Component {
 public:
  using POWERUP_TYPE = PowerUpInfo::POWERUP_TYPE;

  enum class STATE : std::int32_t {
    INITIALIZING = 0,
    IDLE = 1,
    SPAWN_MAGNET_POWER_UP = 2,
    SPAWN_INK_REFILL_POWER_UP = 3,
    SPAWN_SHIELD_POWER_UP = 4,
    SPAWN_TIME_MULTIPLIER_POWER_UP = 5,
  };

  /// A spawn request; the manager serves its own requests.
  engine::Event<void(const PowerUpSpawnInfo&)> OnPowerUpRequest;

  /// World units that must be free of any collider around a spawn point, in eight directions.
  float minSpawnPointSpaceRelaxation = 1.0f;
  engine::Template magnetPowerUpTemplate;
  engine::Template inkRefillPowerUpTemplate;
  engine::Template shieldPowerUpTemplate;
  engine::Template timeMultiplierPowerUpTemplate;
  /// Difficulty level -> seconds between spawns.
  engine::Curve difficultySpawnTimeMap;
  engine::Curve testingDifficultySpawnTimeMap;
  bool testSpawnTime = false;
  float testingSpawnTime = 1.0f;
  bool testSpawnFrequency = false;
  /// Kinds and their weights, walked in order against a draw from 0 to 99.
  std::vector<std::pair<POWERUP_TYPE, std::int32_t>> weightedPowerUps{
      {POWERUP_TYPE::SHIELD, 10},
      {POWERUP_TYPE::MAGNET, 15},
      {POWERUP_TYPE::TIME_MULTIPLIER, 30},
      {POWERUP_TYPE::INK_REFILL, 45},
  };
  /// Free-point draws tried per spawn; when all are blocked the spawn is skipped, so a crowded
  /// field never stalls a frame nor gets a power-up inside a wall.
  int maxSpawnAttempts = 32;

  PowerUpManagerScript();
  ~PowerUpManagerScript() override;

  STATE CurrentState() const { return currentState; }
  /// Does not run the state's entry action.
  void SetCurrentState(STATE state) { currentState = state; }
  const ScreenInfo& GetScreenInfo() const { return screenInfo; }
  /// The request being served; nullptr outside a spawn state.
  const PowerUpSpawnInfo* CurrentPowerUpSpawnInfo() const;
  /// Whole seconds left of the current pause.
  float CurrentTimeBetweenPowerUpSpawn() const { return currentTimeBetweenPowerUpSpawn; }

  /// Stores the state and runs its entry action.
  void ChangeState(STATE state);
  void Initialize();
  void EvaluateDifficulty();
  /// The kind whose running weight total first exceeds `draw` (0..99); the last kind when the
  /// weights do not reach past it.
  POWERUP_TYPE ChooseType(int draw) const;
  /// A free point within the boundary planes less 2 and the main camera's view; nothing when
  /// the planes or the camera are missing or no draw was free.
  std::optional<engine::Vec3> GetRandomSpawnPosition();
  void PowerUpRequest(const PowerUpSpawnInfo& info);
  /// Builds the template at `position` as a child of the manager; nullptr for an empty one.
  engine::GameObject* SpawnAPowerUp(const engine::Template& powerUpTemplate, engine::Vec3 position);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine LoseTime();

  STATE currentState = STATE::INITIALIZING;
  ScreenInfo screenInfo;
  std::unique_ptr<PowerUpSpawnInfo> currentPowerUpSpawnInfo;
  float currentTimeBetweenPowerUpSpawn = 0.0f;
  bool countingDown = false;
};

}  // namespace game
