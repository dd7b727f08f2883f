// Tests of the spike's animation side: the burst counts destroyed enemies and the first-ever one is reported.
#include "game/play/enemies/SphereSpikeEnemyScript.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/CircleCollider.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "tests/game/play/enemies/EnemyFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

// Bursts two enemies in turn and compares the stored count with the reports the spy spike records.
// The achievement is reported at the first burst and not again, while the count goes on rising.
// Both the list and the settings folder are cleared in the fixture's set-up, so the first enemy
// here is the first ever for the store.
class SphereSpikeAnimation : public EnemyFixture {};

TEST_F(SphereSpikeAnimation, OnlyTheFirstEnemyEverDestroyedReportsItsAchievement) {
  // The real controller over a spike that records its reports.
  auto spikeTemplate = engine::Template("SpySpike", [](GameObject& root) {
    root.SetTag(MyConstants::TAG_ENEMY);
    root.AddComponent<engine::CircleCollider>();
    root.AddComponent<engine::Animator>(MakeSphereSpikeController());
    root.AddComponent<SpySpikeScript>();
    // A bare object under the name the real spike's burst child has; it carries no particle
    // system.
    engine::Runtime::Current().CreateObject(EnemyTemplateNames::kBurst, &root);
  });
  EnemyManagerScript* manager = MakeManager(2.0f);
  manager->sphereSpikeEnemyManagerTemplate = engine::Template("SpyEnemy", [spikeTemplate](GameObject& root) {
    root.AddComponent<SphereSpikeEnemyManagerScript>()->sphereSpikeTemplate = spikeTemplate;
  });

  const std::vector<std::string> first{MyConstants::ACHIEVEMENT_I_HATE_ENEMIES};
  for (const engine::Vec2 at : {engine::Vec2{1.0f, 1.0f}, engine::Vec2{-1.0f, -1.0f}}) {
    SphereSpikeEnemyManagerScript* enemy = GrownEnemy(*manager, at);
    const engine::Ref<GameObject> spike(enemy->CurrentSphereSpike());
    // The taps are handed to the enemy directly, leaving the input manager and its ray out of this
    // test.
    for (int i = 0; i < 3; ++i) enemy->OnTappedForDestroy(Vec3(at.x, at.y, 0.0f));
    Frames(60);
    EXPECT_FALSE(spike);
    // The same one-entry list is expected on both passes, so a second report would fail the second
    // one.
    EXPECT_EQ(SpySpikeScript::reported, first);
  }
  // A count of two shows that the second enemy was counted and its report held back, not that its
  // burst was missed.
  EXPECT_EQ(MyPrefs::GetEnemyTappedAndDestroyedCount(), 2);
}

}  // namespace
}  // namespace game
