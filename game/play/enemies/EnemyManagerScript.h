// EnemyManagerScript: lets a decaying diamond leave a spiked enemy behind once the game is hard enough.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// On the per-run enemy manager object that the play manager makes; every enemy it spawns is a
/// child of that object, so destroying the manager with the run removes them all.
///
/// Spawning works in check cycles. Each physics step in CHECKING_IF_THERE_SHOULD_BE_A_SPAWN
/// (only while the play manager answers that the game is not paused) counts the enemies alive
/// under the manager; from difficulty level 1 on it opens the cycle
/// (CAN_SPAWN_WHEN_THERE_IS_A_DECAY) with the limit and scale read from the two curves at that
/// level. The first decay that arrives while the cycle is open and the count is under the limit
/// spawns one enemy and closes the cycle, so at most one enemy comes from each cycle and
/// decays below level 1 leave nothing. Each decay counts the enemies alive again before it is
/// let through, so an enemy that burst (which removes itself) frees its place at once, even
/// while a cycle is open.
class EnemyManagerScript : public engine::Component {
 public:
  enum class ENEMY_MANAGER_STATE : std::int32_t {
    INITIALIZNG = 0,
    CHECKING_IF_THERE_SHOULD_BE_A_SPAWN = 1,
    CAN_SPAWN_WHEN_THERE_IS_A_DECAY = 2,
    /// Declared for completeness; never entered.
    SPAWNING_ENEMY = 3,
  };

  /// Raised by a diamond as it decays, with its world position (raise after HasHandlers()).
  engine::Event<void(engine::Vec3)> OnSpawnEnemyOnDiamondDecay;

  /// One enemy: a root carrying SphereSpikeEnemyManagerScript. Empty: decays leave nothing.
  engine::Template sphereSpikeEnemyManagerTemplate;
  /// Difficulty level -> how many enemies may be alive at once (a fraction lets one more in:
  /// 1.5 allows two), and the uniform scale of the next enemy.
  engine::Curve difficultyNoOfLumpsAtATimeMap = engine::Curve::Constant(1.0f);
  engine::Curve difficultyLumpScaleMap = engine::Curve::Constant(1.0f);

  ENEMY_MANAGER_STATE CurrentState() const { return currentState; }
  /// Does not run the state's entry actions.
  void SetCurrentState(ENEMY_MANAGER_STATE state) { currentState = state; }

  /// The values read when the current cycle opened.
  float NumberOfLumpsAtATime() const { return numberOfLumpsAtATime; }
  float CurrentLumpScale() const { return currentLumpScale; }
  float CurrentLumpCount() const { return currentLumpCount; }

  /// Stores the state and runs its entry action: INITIALIZNG initializes and moves on to
  /// CHECKING_IF_THERE_SHOULD_BE_A_SPAWN; the other states only wait.
  void ChangeState(ENEMY_MANAGER_STATE state);
  /// Listens to its own OnSpawnEnemyOnDiamondDecay (once, however often it runs) and clears
  /// the count.
  void Initialize();
  /// One check: the count, and the cycle opened from level 1 on.
  void CheckIfEnemyShouldBeSpawned();
  /// The cycle is open and fewer enemies are alive than the limit allows.
  bool CanSpawnAEnemy() const;
  /// A diamond decayed at `decayPosition`: counts the enemies alive, then spawns there when
  /// CanSpawnAEnemy(), else ignores it.
  void SpawnEnemyOnDiamondDecay(engine::Vec3 decayPosition);
  /// Makes one enemy at (x, y, 0) under the manager with the cycle's scale, and closes the
  /// cycle. The enemy object, or nullptr for an empty template.
  engine::GameObject* SpawnALump(engine::Vec2 spawnOrigin);

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  /// The enemies under the manager not yet destroyed.
  int LiveEnemies() const;

  ENEMY_MANAGER_STATE currentState = ENEMY_MANAGER_STATE::INITIALIZNG;
  float numberOfLumpsAtATime = 0.0f;
  float currentLumpScale = 1.0f;
  float currentLumpCount = 0.0f;
};

}  // namespace game
