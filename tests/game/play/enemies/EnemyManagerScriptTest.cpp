// Tests of the enemy manager: decays leave enemies from level 1 on, one per check cycle, up to the limit, burst ones making room.
#include "game/play/enemies/EnemyManagerScript.h"

#include <gtest/gtest.h>

#include "engine/render/Renderer.h"
#include "engine/runtime/Vec3.h"
#include "tests/game/play/enemies/EnemyFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using MANAGER_STATE = EnemyManagerScript::ENEMY_MANAGER_STATE;

// Drives an enemy manager through its decay event and counts the live children it gains. Each test
// sets the difficulty level, makes the manager, then runs three frames so that it is ready to take
// a decay. A spawn happens inside the event call, so the count can be read straight after it.
class EnemyManager : public EnemyFixture {};

TEST_F(EnemyManager, ADecayLeavesAnEnemyOnlyFromLevelOneWhilePlaying) {
  struct Case {
    float level;
    bool paused;
    bool spawns;
  };
  // The threshold includes 1 itself: 0.99 leaves nothing and 1.0 spawns, but not while paused.
  for (const Case c : {Case{0.0f, false, false}, Case{0.99f, false, false}, Case{1.0f, true, false},
                       Case{1.0f, false, true}, Case{3.5f, false, true}}) {
    SCOPED_TRACE("level " + std::to_string(c.level) + (c.paused ? " paused" : ""));
    difficulty->currentDifficultyLevel = c.level;
    paused = c.paused;
    // A limit of five leaves room for the one enemy expected, so a refusal here comes from the
    // level or the pause.
    EnemyManagerScript* manager = MakeManager(5.0f);
    Frames(3);
    manager->OnSpawnEnemyOnDiamondDecay.Raise({1.5f, -2.0f, 0.0f});
    EXPECT_EQ(LiveChildren(manager->GetGameObject()), c.spawns ? 1 : 0);
    runtime->Destroy(&manager->GetGameObject());
    Frames(1);
  }
}

TEST_F(EnemyManager, OneEnemyPerCheckCycleUpToTheLimit) {
  difficulty->currentDifficultyLevel = 2.0f;
  EnemyManagerScript* manager = MakeManager(2.0f, 1.25f);
  Frames(3);
  ASSERT_EQ(manager->CurrentState(), MANAGER_STATE::CAN_SPAWN_WHEN_THERE_IS_A_DECAY);

  // Two diamonds decaying in one cycle: the first spawns where it decayed, in the play plane.
  manager->OnSpawnEnemyOnDiamondDecay.Raise({1.5f, -2.0f, 0.7f});
  // No frame runs between the two events: the first spawn has already put the manager back to
  // checking, so this one is dropped although the limit of two leaves room.
  manager->OnSpawnEnemyOnDiamondDecay.Raise({-1.0f, 3.0f, 0.0f});
  ASSERT_EQ(LiveChildren(manager->GetGameObject()), 1);
  const GameObject* first = manager->GetGameObject().Children().front();
  EXPECT_EQ(first->GetTransform().Position(), Vec3(1.5f, -2.0f, 0.0f));
  EXPECT_EQ(first->GetTransform().LocalScale(), Vec3(1.25f, 1.25f, 1.25f));
  EXPECT_EQ(manager->CurrentState(), MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN);

  Frames(3);
  manager->OnSpawnEnemyOnDiamondDecay.Raise({-1.0f, 3.0f, 0.0f});
  ASSERT_EQ(LiveChildren(manager->GetGameObject()), 2);
  // These frames finish the check cycle, so the next refusal comes from the limit and not from the
  // wait.
  Frames(3);
  EXPECT_EQ(manager->CurrentLumpCount(), 2.0f);
  EXPECT_FALSE(manager->CanSpawnAEnemy());
  manager->OnSpawnEnemyOnDiamondDecay.Raise({0.0f, 0.0f, 0.0f});
  EXPECT_EQ(LiveChildren(manager->GetGameObject()), 2);
}

// Level 1 allows one enemy at a time: bursting it must make room for the next, and leave
// nothing of it drawn.
TEST_F(EnemyManager, ABurstEnemyLeavesNothingDrawnAndFreesItsPlace) {
  difficulty->currentDifficultyLevel = 1.0f;
  EnemyManagerScript* manager = MakeManager(1.0f);
  Frames(3);
  SphereSpikeEnemyManagerScript* enemy = GrownEnemy(*manager, {1.0f, 2.0f});
  // The Ref turns false once the object is destroyed, whereas the raw enemy pointer must not be
  // used after the burst.
  const engine::Ref<GameObject> burst(&enemy->GetGameObject());
  manager->OnSpawnEnemyOnDiamondDecay.Raise({-1.0f, -2.0f, 0.0f});
  ASSERT_EQ(LiveChildren(manager->GetGameObject()), 1) << "the limit holds while the first is there";

  for (int i = 0; i < 3; ++i) Tap({1.0f, 2.0f});
  Frames(60);
  EXPECT_FALSE(burst);
  EXPECT_TRUE(runtime->FindObjectsOfType<engine::Renderer>().empty()) << "nothing of the burst enemy is drawn";

  manager->OnSpawnEnemyOnDiamondDecay.Raise({-1.0f, -2.0f, 0.0f});
  ASSERT_EQ(LiveChildren(manager->GetGameObject()), 1) << "a second enemy comes after the first burst";
  // The front child being the new enemy also shows that the burst one has left the child list.
  EXPECT_EQ(manager->GetGameObject().Children().front()->GetTransform().Position(), Vec3(-1.0f, -2.0f, 0.0f));
}

}  // namespace
}  // namespace game
