// A run of the real play scene with the diamond and difficulty managers in their slots. With
// DRIFTWINK_SCENE_FRAMES set to a folder, the field with its diamonds is saved there as PNG.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIText.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/play/diamonds/DiamondManagerScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using DIFFICULTY_STATE = DifficultyManagerScript::DIFFICULTY_MANAGER_STATE;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// Fixture that loads the real play scene through the harness, fills the play manager's template
// slots and waits for the ready screen. The tests then play a run by raising the play manager's
// events and stepping the harness, and read the outcome from the managers, the HUD text and the
// stored preferences.
class DiamondRun : public PlaySceneFixture {
 protected:
  DiamondRun() : PlaySceneFixture("driftwink-diamond-run-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    HoldRunsOnTheReadyScreen();
    NewHarness(DrawnIfFramesWanted());
    MyPrefs::SetGameAlreadyLaunchedBefore();
    // A game manager without services or scenes of its own: the play scene is loaded here.
    harness->GetRuntime().CreateObject("GameManager")->AddComponent<GameManagerScript>();
    // The scenes must be registered before one can be loaded by name.
    RegisterGameScenes(harness->GetRuntime().Scenes());
    harness->GetRuntime().Scenes().LoadScene(GameTuning::Current().game.playSceneName);
    // The play manager can be looked up once this step has brought the loaded scene in.
    harness->Step(1);
    play = harness->GetRuntime().FindObjectOfType<PlayManagerScript>();
    ASSERT_NE(play, nullptr);
    // The slots are filled before the wait for the ready state below, after which the tests expect
    // the objects made from them to exist.
    play->difficultyManagerTemplate = MakeDifficultyManagerTemplate();
    play->diamondManagerTemplate = MakeDiamondManagerTemplate();
    // A bare hero: the tag and the collider are what a catch needs, and without gravity it does
    // not fall away while the diamonds appear.
    play->heroTemplate = engine::Template("Hero", [](engine::GameObject& root) {
      root.SetTag(MyConstants::TAG_HERO);
      root.AddComponent<engine::RigidBody>()->SetUseGravity(false);
      root.AddComponent<engine::CircleCollider>()->SetRadius(0.45f);
    });
    // The diamonds spawn between the planes the scene's field builder wired in.
    engine::GameObject* planes = play->boundaryPlanes.Get();
    ASSERT_NE(planes, nullptr);
    ASSERT_NE(planes->GetComponent<BoundaryPlanesScript>(), nullptr);
    // An ASSERT here also stops the test body from running, so tests can rely on a run that is
    // ready to start.
    ASSERT_TRUE(harness->StepUntil([&] { return play->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 10));
  }

  // Looked up afresh on each call; null while the play manager has no difficulty manager.
  DifficultyManagerScript* Difficulty() const {
    engine::GameObject* object = play->CurrentDifficultyManager();
    return object ? object->GetComponent<DifficultyManagerScript>() : nullptr;
  }

  PlayManagerScript* play = nullptr;
};

TEST_F(DiamondRun, DiamondsAppearNearTheHeroCountWhenCaughtAndTheRunsTimeIsStored) {
  ASSERT_NE(Difficulty(), nullptr);
  EXPECT_EQ(Difficulty()->CurrentDifficultyManagerState(), DIFFICULTY_STATE::IDLE);

  // The play state changes within the event, so it is checked without a step. The difficulty
  // manager needs frames to get from its start state to evaluating, hence the two steps after it.
  play->OnGameStarted.Raise();
  ASSERT_EQ(play->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
  harness->Step(2);
  EXPECT_EQ(Difficulty()->CurrentDifficultyManagerState(), DIFFICULTY_STATE::EVALUATING_DIFFICULTY);

  // Two diamonds for a beginner, two seconds apart, within the view around the hero.
  Seconds(5.0);
  engine::GameObject* diamonds = play->CurrentDiamondManager();
  ASSERT_NE(diamonds, nullptr);
  ASSERT_EQ(diamonds->Children().size(), 2u);
  const engine::Vec3 heroAt = play->CurrentHero()->GetTransform().Position();
  for (const engine::GameObject* diamond : diamonds->Children()) {
    const engine::Vec3 at = diamond->GetTransform().Position();
    EXPECT_LE(std::abs(at.x), 3.0f);
    EXPECT_LE(std::abs(at.y - heroAt.y), kCameraHalfHeight);
  }

  Shot("diamonds-field");

  // Puts the hero right on top of the first diamond; the following 0.2 seconds let the physics
  // report the contact.
  play->CurrentHero()->GetTransform().SetPosition(diamonds->Children().front()->GetTransform().Position());
  Seconds(0.2);
  Shot("diamonds-burst");
  // One catch has to arrive in three places: the run's counter, the HUD text and the difficulty
  // manager's own count.
  EXPECT_EQ(play->DiamondCountTracker()->GetDiamondCount(), 1);
  EXPECT_EQ(play->CurrentGuiManagerScript()->diamondsCountText->Text(), "1");
  EXPECT_EQ(Difficulty()->NumberOfDiamondsCatched(), 1.0f);

  play->OnGamePaused.Raise();
  // Pausing and resuming take effect within the events, with no frame between them, so they add
  // nothing to the time stored at the end.
  EXPECT_EQ(Difficulty()->CurrentDifficultyManagerState(), DIFFICULTY_STATE::PAUSE_EVALUATING_DIFFICULTY);
  play->OnGameResumed.Raise();
  EXPECT_EQ(Difficulty()->CurrentDifficultyManagerState(), DIFFICULTY_STATE::EVALUATING_DIFFICULTY);

  play->OnGameOver.Raise();
  // The confirmation, not the game over alone, is expected to end the run and store its time.
  play->OnGameOverConfirmed.Raise();
  ASSERT_EQ(play->CurrentPlayState(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_EQ(Difficulty()->CurrentDifficultyManagerState(), DIFFICULTY_STATE::IDLE);
  // The 5.0 and 0.2 seconds of play are stored as whole seconds.
  EXPECT_EQ(MyPrefs::GetTotalTimePlayed(), 5);
}

}  // namespace
}  // namespace game
