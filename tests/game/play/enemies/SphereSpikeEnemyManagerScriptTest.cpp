// Tests of one spiked enemy: its frame-counted growth, the taps that count, the burst and a spike without controller.
#include "game/play/enemies/SphereSpikeEnemyManagerScript.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "tests/game/play/enemies/EnemyFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using ENEMY_STATE = SphereSpikeEnemyManagerScript::STATE;

// Follows single enemies from seedling to burst, spawning them straight from the manager instead
// of through a decay event. Growth is checked frame by frame, because it advances by unpaused
// frames and not by elapsed time. Taps go through the input manager and its ray, so a spike needs
// its collider to be hit, and they count at once, while animation and removal need frames to run.
class SphereSpikeEnemy : public EnemyFixture {};

TEST_F(SphereSpikeEnemy, TheSpikeGrowsEachUnpausedFrameUntilTheThirteenth) {
  EnemyManagerScript* manager = MakeManager(1.0f);
  GameObject* enemyObject = manager->SpawnALump({2.0f, 1.0f});
  auto* enemy = enemyObject->GetComponent<SphereSpikeEnemyManagerScript>();
  // Paused before the first frame: the spike and its hint are still created, but the spike stays
  // at zero scale.
  paused = true;
  Frames(3);
  GameObject* spike = enemy->CurrentSphereSpike();
  ASSERT_NE(spike, nullptr);
  ASSERT_NE(enemy->CurrentDevelopmentHint(), nullptr);
  EXPECT_EQ(spike->GetTransform().LocalScale(), Vec3::Zero());
  EXPECT_EQ(spike->CompareTag(MyConstants::TAG_ENEMY), true);
  const float hint = enemy->CurrentDevelopmentHint()->GetTransform().LocalScale().x;
  EXPECT_GE(hint, enemy->minScaleSize + enemy->extraScaleForHint);
  EXPECT_LE(hint, enemy->maxScaleSize + enemy->extraScaleForHint);

  // A point inside the grown spike's disc but far outside the seedling's.
  const engine::Vec2 nearEdge{2.6f, 1.0f};
  const auto spikeAt = [&](engine::Vec2 p) {
    const auto hits = physics->OverlapPoint(p);
    return std::any_of(hits.begin(), hits.end(), [&](const engine::Collider* c) { return &c->GetGameObject() == spike; });
  };
  paused = false;
  for (int n = 1; n <= 12; ++n) {
    Frames(1);
    SCOPED_TRACE("frame " + std::to_string(n));
    // Unpaused frame k adds 0.01 * k, which sums to 0.005 * n * (n + 1): 0.01 after one frame,
    // 0.03 after two and 0.78 after twelve.
    EXPECT_NEAR(spike->GetTransform().LocalScale().x, 0.005f * static_cast<float>(n * (n + 1)), 1e-5f);
    EXPECT_EQ(enemy->CurrentState(), ENEMY_STATE::DEVELOPING);
    if (n == 1) {
      EXPECT_FALSE(spikeAt(nearEdge));
    }
  }
  // The thirteenth frame changes the state without adding to the scale, which stays at 0.78. The
  // burst child starts at 1, hence its 1.78.
  Frames(1);
  EXPECT_EQ(enemy->CurrentState(), ENEMY_STATE::DEVELOPED_AND_ALIVE);
  EXPECT_NEAR(spike->GetTransform().LocalScale().x, 0.78f, 1e-5f);
  // The spike's children grow by the same steps from their own scale.
  EXPECT_NEAR(spike->FindChild(EnemyTemplateNames::kBurst)->GetTransform().LocalScale().y, 1.78f, 1e-5f);
  // The point lies 0.6 from the centre, so this hit shows that the collider has grown along with
  // the drawn scale.
  EXPECT_TRUE(spikeAt(nearEdge));
}

TEST_F(SphereSpikeEnemy, ThreeTapsOnTheSpikeBurstItAndCountOneDestroyedEnemy) {
  difficulty->currentDifficultyLevel = 1.0f;
  EnemyManagerScript* manager = MakeManager(2.0f);
  SphereSpikeEnemyManagerScript* enemy = GrownEnemy(*manager, {2.0f, 1.0f});
  SphereSpikeEnemyManagerScript* other = GrownEnemy(*manager, {-2.0f, -3.0f});
  GameObject* spike = enemy->CurrentSphereSpike();
  engine::Animator* animator = spike->GetComponent<engine::Animator>();

  Tap({2.0f, 1.0f});
  EXPECT_EQ(enemy->NumberOfTimesTapped(), 1);
  Frames(2);
  EXPECT_EQ(animator->CurrentStateName(), "Tap");

  // Empty space beside it, and the other enemy, leave this one's count alone.
  Tap({3.5f, 1.0f});
  // The first tap lands 1.5 from this spike's centre and hits nothing; the second hits the other
  // enemy, whose own count goes to 1.
  Tap({-2.0f, -3.0f});
  EXPECT_EQ(enemy->NumberOfTimesTapped(), 1);
  EXPECT_EQ(other->NumberOfTimesTapped(), 1);

  Tap({2.1f, 1.1f});
  Tap({2.0f, 0.8f});
  // The state changes inside the third tap, before a frame runs; the animator needs the frames
  // below to reach "Burst".
  EXPECT_EQ(enemy->CurrentState(), ENEMY_STATE::DESTROYED);
  Frames(3);
  EXPECT_EQ(animator->CurrentStateName(), "Burst");
  EXPECT_EQ(enemy->CurrentDevelopmentHint(), nullptr) << "the warning disc goes with the burst";
  const auto* burst = spike->FindChild(EnemyTemplateNames::kBurst)->GetComponent<engine::ParticleSystem>();
  ASSERT_NE(burst, nullptr);
  EXPECT_GT(burst->ParticleCount(), 0u);
  // The third tap alone does not raise the stored count: it is still 0 while the burst plays and
  // reads 1 once the enemy has gone.
  EXPECT_EQ(MyPrefs::GetEnemyTappedAndDestroyedCount(), 0);

  const engine::Ref<GameObject> burstEnemy(&enemy->GetGameObject());
  Frames(60);
  EXPECT_FALSE(burstEnemy) << "the enemy goes once its spike has burst";
  EXPECT_EQ(MyPrefs::GetEnemyTappedAndDestroyedCount(), 1);
  EXPECT_NE(other->CurrentSphereSpike(), nullptr);
}

TEST_F(SphereSpikeEnemy, ASpikeWithoutControllerGoesWithItsEnemyAtTheThirdTapUncounted) {
  EnemyManagerScript* manager = MakeManager(1.0f);
  // The template is replaced before the spawn. This spike has a collider for the tap ray but no
  // Animator, so no burst animation can play to its end.
  manager->sphereSpikeEnemyManagerTemplate = engine::Template("PlainEnemy", [](GameObject& root) {
    root.AddComponent<SphereSpikeEnemyManagerScript>()->sphereSpikeTemplate =
        engine::Template("PlainSpike", [](GameObject& spike) {
          spike.SetTag(MyConstants::TAG_ENEMY);
          spike.AddComponent<engine::CircleCollider>();
          spike.AddComponent<SpySpikeScript>();
        });
  });
  SphereSpikeEnemyManagerScript* enemy = GrownEnemy(*manager, {0.5f, 0.5f});
  Tap({0.5f, 0.5f});
  Tap({0.5f, 0.5f});
  EXPECT_TRUE(enemy->IsAlive());
  Tap({0.5f, 0.5f});
  // Without a burst to wait for, the enemy dies within the third tap. No frame has run yet, so the
  // pointer can still be asked; it is not used after the frames below.
  EXPECT_FALSE(enemy->IsAlive());
  Frames(60);
  EXPECT_EQ(MyPrefs::GetEnemyTappedAndDestroyedCount(), 0);
  EXPECT_TRUE(SpySpikeScript::reported.empty());
  // The enemy must take its touch handler with it, or a later tap would call into a destroyed
  // object.
  EXPECT_FALSE(input->OnTouchEvent.HasHandlers());
}

}  // namespace
}  // namespace game
