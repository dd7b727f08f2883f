// Tests of the follow camera: the clamped height, who it follows, and its return to the centre.
#include <gtest/gtest.h>

#include "game/flow/PlayScreenCameraScript.h"
#include "tests/game/flow/FieldFixture.h"

namespace game {
namespace {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// The camera starts at height 1, which is inside the -4 to 4 limits and differs from the centre
// height 0, so a camera that never moved can't be mistaken for one that was clamped or recentred.
class PlayScreenCameraTest : public FieldFixture {
 protected:
  void SetUp() override {
    FieldFixture::SetUp();
    cameraObject = MakeObject("SecondaryGameCamera", {0.7f, 1.0f, -10.0f});
    follow = cameraObject->AddComponent<PlayScreenCameraScript>();
  }
  engine::Vec3 CameraAt() const { return cameraObject->GetTransform().Position(); }

  engine::GameObject* cameraObject = nullptr;
  PlayScreenCameraScript* follow = nullptr;
};

TEST_F(PlayScreenCameraTest, FollowsTheHerosHeightWithinTheLimitsKeepingItsXAndZ) {
  engine::GameObject* hero = StartRun({2.0f, 0.0f, 0.0f});
  struct Case {
    float heroY;
    float cameraY;
  };
  // Heights beyond a limit stop at it (-10 gives -4, 11 gives 4), while the limits themselves and
  // 1.5 pass through unchanged.
  for (const Case c : {Case{-10.0f, -4.0f}, Case{-4.0f, -4.0f}, Case{1.5f, 1.5f}, Case{4.0f, 4.0f}, Case{11.0f, 4.0f}}) {
    hero->GetTransform().SetPosition({2.0f, c.heroY, 0.0f});
    Frames();
    EXPECT_FLOAT_EQ(CameraAt().y, c.cameraY) << "hero at " << c.heroY;
    EXPECT_FLOAT_EQ(CameraAt().x, 0.7f);
    EXPECT_FLOAT_EQ(CameraAt().z, -10.0f);
  }
}

// Each part withholds one condition for following. The hero waits at -9, so a camera that followed
// it would drop to the lower limit of -4 instead of staying at 1.
TEST_F(PlayScreenCameraTest, StaysStillWithoutARunningGameAndAHero) {
  engine::GameObject* hero = MakeObject("Hero", {0.0f, -9.0f, 0.0f});
  playManager->SetCurrentHero(hero);  // a hero, but no game started
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);

  started = true;
  playManager->SetCurrentHero(nullptr);  // a game, but no hero
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);

  // Game and hero are now both present, so followHero alone holds the camera back.
  playManager->SetCurrentHero(hero);
  follow->followHero = false;
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 1.0f);
}

TEST_F(PlayScreenCameraTest, FallsBackToTheSimulatedHeroOnlyWhenFollowingBoth) {
  MakeSimulatedHero({0.0f, -2.5f, 0.0f});
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 1.0f) << "followLocalHero is off";

  follow->followLocalHero = true;
  follow->followHero = false;
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 1.0f) << "followHero is off";

  follow->followHero = true;
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, -2.5f);

  // Both flags are still on, so 3 rather than -2.5 shows which hero wins.
  StartRun({0.0f, 3.0f, 0.0f});
  Frames();
  EXPECT_FLOAT_EQ(CameraAt().y, 3.0f) << "the live hero comes first";
}

TEST_F(PlayScreenCameraTest, GoesBackToTheFieldCentreOnTitleRevealAndRestart) {
  Frames();  // Start subscribes
  for (const PLAY_STATE state : {PLAY_STATE::TITLE_REVEAL, PLAY_STATE::GAME_RESTARTED}) {
    // Moved away again for each state, so the second can't pass on the first one's reset.
    cameraObject->GetTransform().SetPosition({0.7f, -4.0f, -10.0f});
    // No frame runs before the checks: the handler itself must move the camera, and only in
    // height.
    playManager->OnPlayStateEntered.Raise(state);
    EXPECT_FLOAT_EQ(CameraAt().y, 0.0f);
    EXPECT_FLOAT_EQ(CameraAt().x, 0.7f);
  }
  cameraObject->GetTransform().SetPosition({0.7f, -4.0f, -10.0f});
  playManager->OnPlayStateEntered.Raise(PLAY_STATE::GAME_OVER);
  EXPECT_FLOAT_EQ(CameraAt().y, -4.0f);
}

}  // namespace
}  // namespace game
