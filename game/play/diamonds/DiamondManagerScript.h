// DiamondManagerScript: keeps a difficulty-dependent number of diamonds alive near the hero.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Vec2.h"
#include "game/core/ScreenInfo.h"
#include "game/play/common/SpawnSpotSearch.h"

namespace game {

/// On the per-run diamond manager object; every diamond root is its child, so destroying the
/// manager with the run removes them all.
///
/// Each physics step (unless the play manager answers that the game is paused) the target
/// number of diamonds and the pause between spawns are read from their curves at the current
/// difficulty level. When fewer roots than the target are under the manager (a fraction lets
/// one more in: 2.5 allows three; roots still bursting or expiring count), the pause is counted
/// down in whole seconds of game time, max(1, ceil(pause)), and then one diamond is placed at
/// a random free point of the visible field near the hero.
class DiamondManagerScript : public engine::Component {
 public:
  enum class DIAMOND_MANAGER_STATE : std::int32_t {
    INITIALIZNG = 0,
    CHECKING_IF_THERE_SHOULD_BE_A_SPAWN = 1,
    STARTING_TO_SPAWN_DIAMOND = 2,
    WAITING_TO_SPAWN_DIAMOND = 3,
    SPAWNING_DIAMOND = 4,
  };

  /// One diamond: a root with DiamondParentScript over a child with DiamondScript.
  engine::Template diamondTemplate;
  /// World units that must be free of any collider around a spawn point, in all eight
  /// directions.
  float minSpawnPointSpaceRelaxation = 1.0f;
  /// The target before the first curve reading.
  float minNoOfDiamondsOnScreen = 1.0f;
  /// Range of a new diamond's uniform scale.
  float maxScale = 1.0f;
  float minScale = 0.8f;
  /// Seconds; overwritten from its curve every physics step.
  float timeBetweenSpawns = 1.0f;
  /// Random points tried per spawn before giving up on it; the next spawn tries again after its
  /// pause, so a crowded field never stalls a frame.
  int maxSpawnAttempts = 24;
  /// Difficulty level -> target number of diamonds, and -> seconds between spawns.
  engine::Curve difficultyNoOfDiamondsMap;
  engine::Curve difficultyTimeBetweenDiamondSpawnsMap;

  DIAMOND_MANAGER_STATE CurrentDiamondManagerState() const { return currentDiamondManagerState; }
  /// Does not run the state's entry action.
  void SetCurrentDiamondManagerState(DIAMOND_MANAGER_STATE state) { currentDiamondManagerState = state; }

  const ScreenInfo& GetScreenInfo() const { return screenInfo; }
  /// Whole seconds left of the current pause.
  float CurrentTimeBetweenSpawn() const { return currentTimeBetweenSpawn; }
  float NumberOfDiamondsAtATime() const { return numberOfDiamondsAtATime; }
  /// Roots counted at the last check.
  float CurrentDiamondsCount() const { return currentDiamondsCount; }

  /// Stores the state and runs its entry action: INITIALIZNG reads the camera and passes on to
  /// the check; STARTING_TO_SPAWN_DIAMOND starts the countdown and waits; SPAWNING_DIAMOND
  /// spawns and goes back to the check.
  void ChangeState(DIAMOND_MANAGER_STATE state);
  void Initialize();
  /// One diamond at a random free point of the spawn area (no collider there, none hit by its
  /// eight probes), as a child of the manager with a random scale. The area: x within the side
  /// planes less 2, y within the top and bottom planes less 2 and within the screen around the
  /// hero. nullptr when no free point was found within maxSpawnAttempts (nothing is spawned),
  /// the boundary planes are missing or the template is empty.
  engine::GameObject* SpawnADiamond();
  /// Counts the roots under the manager; true when fewer than the target.
  bool ShouldSpawnADiamond();
  void UpdateDifficultyInfos();

  void Start() override;
  void FixedUpdate() override;

 private:
  using SpawnArea = SpawnSpotSearch::Area;

  /// The field near the hero, clipped to what the camera shows less the spawn clearance. False
  /// (warned about once) when the play manager's boundary planes are missing, and false without
  /// a word when none of that area is in view.
  bool GetSpawnArea(SpawnArea& area);

  DIAMOND_MANAGER_STATE currentDiamondManagerState = DIAMOND_MANAGER_STATE::INITIALIZNG;
  ScreenInfo screenInfo;
  float currentTimeBetweenSpawn = 0.0f;
  float numberOfDiamondsAtATime = 0.0f;
  float currentDiamondsCount = 0.0f;
  bool warnedAboutBounds = false;
};

}  // namespace game
