// EnemyManagerScript: check cycles that open from difficulty level 1 and spawn one enemy per decay.
#include "game/play/enemies/EnemyManagerScript.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/DifficultyManagerScript.h"

namespace game {

void EnemyManagerScript::Start() { ChangeState(ENEMY_MANAGER_STATE::INITIALIZNG); }

// The state is stored before its entry action runs, and the INITIALIZNG case calls this method
// once more, so after Start() the manager is already checking. The other cases do nothing, which
// ends the recursion.
void EnemyManagerScript::ChangeState(ENEMY_MANAGER_STATE state) {
  currentState = state;
  switch (currentState) {
    case ENEMY_MANAGER_STATE::INITIALIZNG:
      Initialize();
      ChangeState(ENEMY_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN);
      break;
    case ENEMY_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN:
    case ENEMY_MANAGER_STATE::CAN_SPAWN_WHEN_THERE_IS_A_DECAY:
    case ENEMY_MANAGER_STATE::SPAWNING_ENEMY:
      break;
  }
}

void EnemyManagerScript::Initialize() {
  // Passing INITIALIZNG to ChangeState() again comes back here; the guard keeps one subscription,
  // which the one Remove in OnDestroy() undoes.
  if (!OnSpawnEnemyOnDiamondDecay.Contains(this, &EnemyManagerScript::SpawnEnemyOnDiamondDecay)) {
    OnSpawnEnemyOnDiamondDecay.Add(this, &EnemyManagerScript::SpawnEnemyOnDiamondDecay);
  }
  currentLumpCount = 0.0f;
}

void EnemyManagerScript::FixedUpdate() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  // Only a play manager that answers "not paused" lets the cycle move on.
  if (!playManager || !playManager->OnRequestIfGameIsPaused.HasHandlers()) return;
  // A pause holds back the opening of a cycle, not the spawn: a decay raised while a cycle is open
  // is handled without this question.
  if (playManager->OnRequestIfGameIsPaused.Raise()) return;
  if (currentState == ENEMY_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN) CheckIfEnemyShouldBeSpawned();
}

int EnemyManagerScript::LiveEnemies() const {
  int alive = 0;
  // Direct children are counted, so objects nested inside an enemy do not use up the limit.
  for (const engine::GameObject* child : GetGameObject().Children()) {
    if (child->IsAlive()) ++alive;
  }
  return alive;
}

void EnemyManagerScript::CheckIfEnemyShouldBeSpawned() {
  currentLumpCount = static_cast<float>(LiveEnemies());
  const float level = DifficultyManagerScript::CurrentLevel();
  // Below level 1 the state is left alone, so the next unpaused physics step checks again.
  if (level < 1.0f) return;
  // Leaving the checking state stops FixedUpdate() from coming back here, so the limit and scale
  // keep this level's values until a spawn closes the cycle, even if the level rises meanwhile.
  currentState = ENEMY_MANAGER_STATE::CAN_SPAWN_WHEN_THERE_IS_A_DECAY;
  numberOfLumpsAtATime = difficultyNoOfLumpsAtATimeMap.Evaluate(level);
  currentLumpScale = difficultyLumpScaleMap.Evaluate(level);
}

bool EnemyManagerScript::CanSpawnAEnemy() const {
  return currentLumpCount < numberOfLumpsAtATime &&
         currentState == ENEMY_MANAGER_STATE::CAN_SPAWN_WHEN_THERE_IS_A_DECAY;
}

void EnemyManagerScript::SpawnEnemyOnDiamondDecay(engine::Vec3 decayPosition) {
  // Counted again: an enemy that burst while the cycle was open has left its place.
  currentLumpCount = static_cast<float>(LiveEnemies());
  // A decay that is turned away leaves the cycle open for a later one.
  if (CanSpawnAEnemy()) SpawnALump(decayPosition.XY());
}

engine::GameObject* EnemyManagerScript::SpawnALump(engine::Vec2 spawnOrigin) {
  engine::GameObject* enemy = nullptr;
  if (!sphereSpikeEnemyManagerTemplate.IsEmpty()) {
    enemy = GetRuntime().Instantiate(sphereSpikeEnemyManagerTemplate, {spawnOrigin.x, spawnOrigin.y, 0.0f}, {},
                                     &GetGameObject());
    if (enemy) enemy->GetTransform().SetLocalScale(engine::Vec3::One() * currentLumpScale);
  }
  // The cycle closes even when the template is empty and nothing was made.
  ChangeState(ENEMY_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN);
  return enemy;
}

void EnemyManagerScript::OnDestroy() {
  OnSpawnEnemyOnDiamondDecay.Remove(this, &EnemyManagerScript::SpawnEnemyOnDiamondDecay);
}

}  // namespace game
