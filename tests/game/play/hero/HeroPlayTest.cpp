// Tests of the hero in the play scene: falling onto a line, jumping on a real tap, dying on an enemy border.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "game/core/FieldDimensions.h"
#include "game/core/MyConstants.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/PlayTuning.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/input/InputTemplates.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using HERO_STATE = HeroScript::HERO_STATE;

// The play scene on a later launch, its ready screen up, with the hero and the input manager
// in the play manager's slots and no diamonds or enemies; a run starts the way the first drawn
// line starts it.
class HeroPlay : public PlaySceneFixture {
 protected:
  HeroPlay() : PlaySceneFixture("driftwink-heroplay-") {}

  void SetUp() override {
    PlaySceneFixture::SetUp();
    LoadPlaySceneAlone();
    pm = Runtime().FindObjectOfType<PlayManagerScript>();
    ASSERT_NE(pm, nullptr);
    pm->heroTemplate = MakeHeroTemplate();
    pm->inputManagerTemplate = InputManagerTemplate();
    // Only the hero's own story: no diamond under a tap, no enemy in its way.
    pm->diamondManagerTemplate = {};
    pm->enemyManagerTemplate = {};
    pm->powerUpManagerTemplate = {};
    harness->Step(2);
    ASSERT_EQ(pm->CurrentPlayState(), PLAY_STATE::READY_TO_START);
  }

  void StartRun() {
    ASSERT_TRUE(pm->OnGameStarted.HasHandlers());
    pm->OnGameStarted.Raise();
    ASSERT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
    ASSERT_NE(Hero(), nullptr);
  }
  HeroScript* Hero() const {
    GameObject* hero = pm->CurrentHero();
    return hero ? hero->GetComponent<HeroScript>() : nullptr;
  }
  engine::RigidBody* Body() const { return pm->CurrentHero()->GetComponent<engine::RigidBody>(); }
  float HeroY() const { return pm->CurrentHero()->GetTransform().Position().y; }

  // A drawn line's solid, as the line code builds it: the band under a curve.
  GameObject* LineAt(float y) {
    GameObject* line = Runtime().CreateObject("Line");
    line->SetTag(MyConstants::TAG_LINE);
    line->AddComponent<engine::MeshCollider>()->SetBand(
        std::vector<engine::Vec2>{{-4.0f, y}, {-1.0f, y}, {1.0f, y}, {4.0f, y}}, 0.14f);
    return line;
  }
  // A deadly strip across the field, as the spiked borders are.
  GameObject* EnemyBorderAt(float y) {
    GameObject* border = Runtime().CreateObject("Border");
    border->SetTag(MyConstants::TAG_ENEMY);
    border->GetTransform().SetPosition({0.0f, y, 0.0f});
    border->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 1.0f});
    return border;
  }

  PlayManagerScript* pm = nullptr;
};

TEST_F(HeroPlay, TheHeroFallsOntoALineAndBouncesOffIt) {
  const float lineY = -3.0f;
  LineAt(lineY);
  StartRun();
  float lowest = HeroY();
  bool fell = false;
  bool bounced = false;
  for (int frame = 0; frame < 240 && !bounced; ++frame) {
    harness->Step(1);
    lowest = std::min(lowest, HeroY());
    const float vy = Body()->Velocity().y;
    if (vy < -3.0f) fell = true;
    if (fell && vy > 3.0f) bounced = true;
  }
  EXPECT_TRUE(bounced);
  EXPECT_GT(lowest, lineY);
  harness->Step(120);
  EXPECT_GT(HeroY(), lineY);
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
}

// The hero resting on a line, so the follow camera keeps still and a held finger stays a tap.
TEST_F(HeroPlay, AHeldTapOnEmptySpaceLiftsTheHeroOffALine) {
  HeroTemplateDef dull;
  dull.bounciness = 0.0f;
  pm->heroTemplate = MakeHeroTemplate(dull);
  LineAt(-2.0f);
  StartRun();
  int still = 0;
  ASSERT_TRUE(Until([&] {
    still = std::abs(Body()->Velocity().y) < 0.05f ? still + 1 : 0;
    return still > 10;
  }, 3.0));
  const float restingY = HeroY();
  // Well to the side of the ball and above the line.
  harness->PointerDown({0.25f, 0.35f});
  harness->Step(12);
  EXPECT_NEAR(HeroY(), restingY, 0.01f);
  harness->PointerUp({0.25f, 0.35f});
  harness->Step(2);
  EXPECT_GT(Body()->Velocity().y, 2.0f);
  harness->Step(20);
  EXPECT_GT(HeroY(), restingY + 0.5f);
}

// The hero falling freely, the follow camera going down with it: a finger held still on the
// glass is a tap all the same.
TEST_F(HeroPlay, AStillTapWhileTheCameraFollowsTheFallingHeroJumpsAndSpendsNoInk) {
  StartRun();
  std::vector<CleanInputManagerScript::TOUCH_TYPE> touches;
  auto* input = pm->CurrentInputManager()->GetComponent<CleanInputManagerScript>();
  input->OnTouchEvent.Add(this, [&touches](const MyTouchEventInfo& info) { touches.push_back(info.TouchType()); });
  ASSERT_TRUE(Until([&] { return Body()->Velocity().y < -4.0f; }, 2.0));
  const engine::GameObject* camera = pm->SecondaryGameCamera();
  ASSERT_NE(camera, nullptr);
  const float cameraY = camera->GetTransform().Position().y;

  harness->PointerDown({0.25f, 0.35f});
  harness->Step(6);
  EXPECT_LT(camera->GetTransform().Position().y, cameraY - 0.3f) << "the camera followed the fall";
  harness->PointerUp({0.25f, 0.35f});
  harness->Step(2);

  EXPECT_EQ(touches, std::vector<CleanInputManagerScript::TOUCH_TYPE>{CleanInputManagerScript::TOUCH_TYPE::TAP});
  EXPECT_GT(Body()->Velocity().y, 2.0f) << "the hero jumped";
  EXPECT_EQ(pm->DrawingInkTracker()->FillPercentage(), 1.0f);
  EXPECT_TRUE(pm->CurrentLineManager()->Children().empty());
  input->OnTouchEvent.Remove(this);
}

// With the shipped tuning, a falling hero clicked at as a mouse clicks (80 ms) rises by at
// least its diameter above where it was when the button went down, and a tap held for the
// longest hold a tap counts (0.3 s) by at least three; neither carries it out of the field.
TEST_F(HeroPlay, AClickLiftsAFallingHeroByItsDiameterAndAFullHoldByThree) {
  struct Case {
    int heldFrames;
    float diameters;
  };
  const std::vector<Case> cases{{5, 1.0f}, {18, 3.0f}};
  std::string error;
  ASSERT_TRUE(DriftwinkGame::LoadTuning(std::string(DRIFTWINK_SOURCE_DIR) + "/assets/tuning.json", &error)) << error;
  HoldRunsOnTheReadyScreen();
  const PlayTuning tuning = PlayTuning::Current();
  PlayTuning::SetCurrent(PlayTuning{});
  const float diameter = 2.0f * tuning.hero.radius;
  for (const Case& c : cases) {
    LoadPlaySceneAlone();
    pm = Runtime().FindObjectOfType<PlayManagerScript>();
    ASSERT_NE(pm, nullptr);
    pm->heroTemplate = MakeHeroTemplate(tuning.hero);
    pm->inputManagerTemplate = InputManagerTemplate(tuning.input);
    pm->diamondManagerTemplate = {};
    pm->enemyManagerTemplate = {};
    pm->powerUpManagerTemplate = {};
    harness->Step(2);
    StartRun();
    ASSERT_TRUE(Until([&] { return Body()->Velocity().y < -4.0f; }, 2.0));
    const float startY = HeroY();
    harness->PointerDown({0.2f, 0.3f});
    harness->Step(c.heldFrames);
    harness->PointerUp({0.2f, 0.3f});
    float peak = HeroY();
    for (int frame = 0; frame < 180; ++frame) {
      harness->Step(1);
      peak = std::max(peak, HeroY());
    }
    EXPECT_GE(peak - startY, c.diameters * diameter) << c.heldFrames << " frames held";
    EXPECT_LT(peak, static_cast<float>(kWorldHalfHeight) - diameter) << c.heldFrames << " frames held";
  }
}

TEST_F(HeroPlay, TouchingAnEnemyBorderEndsTheRunAndASecondChanceBringsTheHeroBack) {
  EnemyBorderAt(-4.0f);
  StartRun();
  ASSERT_TRUE(Until([&] { return pm->CurrentPlayState() == PLAY_STATE::GAME_OVER; }, 3.0));
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::DEAD);
  harness->Step(3);
  EXPECT_TRUE(Body()->IsKinematic());
  EXPECT_EQ(Hero()->animator->CurrentStateName(), "Die");

  // The rewarded ad granted its reward: back at the centre, frozen, shown again.
  pm->OnGameOverSecondChanceUsed.Raise();
  EXPECT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED);
  harness->Step(30);
  EXPECT_NEAR(HeroY(), 0.0f, 1e-4f);
  EXPECT_TRUE(Body()->IsKinematic());
  const std::string face = std::string(HeroTemplateNames::kAnimation) + "/" + HeroTemplateNames::kBody;
  EXPECT_TRUE(pm->CurrentHero()->FindChild(face)->ActiveSelf());

  // The countdown ends: it falls again, onto the border, and this run has no chance left.
  pm->OnCanBeResumedForSecondChance.Raise();
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_FALSE(Body()->IsKinematic());
  ASSERT_TRUE(Until([&] { return pm->CurrentPlayState() == PLAY_STATE::GAME_OVER_CONFIRMED; }, 3.0));
  ASSERT_TRUE(Until([&] { return Hero()->animator->CurrentStateName() == "Gone"; }, 3.0));
}

}  // namespace
}  // namespace game
