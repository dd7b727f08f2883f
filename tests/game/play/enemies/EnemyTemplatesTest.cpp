// Tests of the enemy templates in the play scene: a decay leaves an enemy that real taps burst, and the hero never jumps on them.
#include "game/play/enemies/EnemyTemplates.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyPrefs.h"
#include "game/core/MyUtils.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/InputTemplates.h"
#include "game/play/enemies/SphereSpikeEnemyManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// The game as the app boots it, on a data folder of a player who has seen the story, so the
// play scene opens on the ready screen.
class EnemiesInPlay : public PlaySceneFixture {
 protected:
  EnemiesInPlay() : PlaySceneFixture("driftwink-enemies-play-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    HoldRunsOnTheReadyScreen();
    NewHarness();
    MyPrefs::SetGameAlreadyLaunchedBefore();
    Boot();
  }

  // A real tap where the game camera shows `world`, held a tenth of a second (a jump needs a
  // held tap: one released at once only stops the hero's vertical motion).
  void TapWorld(Vec3 world) {
    const Vec3 pixel = MyUtils::GetCamera()->WorldToScreen(world);
    const Vec2 view = harness->GetInput().ViewSize();
    const Vec2 at{pixel.x / view.x, pixel.y / view.y};
    harness->PointerDown(at);
    harness->Step(6);
    harness->PointerUp(at);
    harness->Step(3);
  }
};

TEST_F(EnemiesInPlay, ADecayLeavesAnEnemyThatThreeRealTapsBurstWithoutTheHeroJumping) {
  ASSERT_TRUE(Until([&] {
    const auto* stack = harness->GetRuntime().FindObjectOfType<GameMenuGUIStackManagerScript>();
    return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START && stack && !stack->MenuStack().empty() &&
           stack->MenuStack().back() == GUIMenuState::READY_TO_START_GUI;
  }, 10.0));
  PlayManagerScript* play = Play();
  play->inputManagerTemplate = InputManagerTemplate();
  // The scene's difficulty manager is made on the ready screen; this run wants a quicker one.
  if (GameObject* scenes = play->CurrentDifficultyManager()) harness->GetRuntime().Destroy(scenes);
  DifficultyManagerDef difficulty;
  difficulty.playTimeThresholdForDiffcultyIncreaseMap = engine::Curve::Constant(1.5f);
  play->difficultyManagerTemplate = MakeDifficultyManagerTemplate(difficulty);
  play->enemyManagerTemplate = MakeEnemyManagerTemplate();
  play->heroTemplate = MakeHeroTemplate();
  ASSERT_TRUE(play->OnGameStarted.HasHandlers());
  play->OnGameStarted.Raise();
  ASSERT_EQ(play->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);

  // A hero hanging still, so a jump shows as upward speed.
  auto* heroBody = play->CurrentHero()->GetComponent<engine::RigidBody>();
  heroBody->SetUseGravity(false);
  heroBody->SetVelocity({});
  GameObject* managerObject = play->CurrentEnemyManager();
  ASSERT_NE(managerObject, nullptr);
  auto* manager = managerObject->GetComponent<EnemyManagerScript>();
  ASSERT_TRUE(Until([&] { return manager->CanSpawnAEnemy(); }, 1.0));

  // Where a diamond decayed, beside the hero and clear of the HUD.
  const Vec3 spot = play->CurrentHero()->GetTransform().Position() + Vec3(2.5f, -1.0f, 0.0f);
  ASSERT_TRUE(manager->OnSpawnEnemyOnDiamondDecay.HasHandlers());
  manager->OnSpawnEnemyOnDiamondDecay.Raise(spot);
  ASSERT_EQ(managerObject->Children().size(), 1u);
  auto* enemy = managerObject->Children().front()->GetComponent<SphereSpikeEnemyManagerScript>();
  harness->Step(30);
  ASSERT_EQ(enemy->CurrentState(), SphereSpikeEnemyManagerScript::STATE::DEVELOPED_AND_ALIVE);

  // The same tap on empty space does make the hero jump.
  TapWorld(spot + Vec3(-5.0f, 0.0f, 0.0f));
  EXPECT_GT(heroBody->Velocity().y, 0.0f);
  EXPECT_EQ(enemy->NumberOfTimesTapped(), 0);
  heroBody->SetVelocity({});

  for (int tap = 1; tap <= 3; ++tap) {
    TapWorld(spot);
    SCOPED_TRACE("tap " + std::to_string(tap));
    EXPECT_EQ(enemy->NumberOfTimesTapped(), tap);
    EXPECT_LE(heroBody->Velocity().y, 0.0f);
  }
  EXPECT_EQ(enemy->CurrentState(), SphereSpikeEnemyManagerScript::STATE::DESTROYED);
  ASSERT_TRUE(Until([&] { return enemy->CurrentSphereSpike() == nullptr; }, 2.0));
  EXPECT_EQ(MyPrefs::GetEnemyTappedAndDestroyedCount(), 1);
  EXPECT_EQ(managerObject->Children().size(), 1u);
}

}  // namespace
}  // namespace game
