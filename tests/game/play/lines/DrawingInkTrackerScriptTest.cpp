// Tests of the ink tracker: spending and refilling per step, the diamond gain and its clamp, the
// refill power-up, the difficulty's rates, and the line manager's drawing notifications.
#include <gtest/gtest.h>

#include <memory>

#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "game/play/lines/LineManagerScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game {
namespace {

using STATE = DrawingInkTrackerScript::STATE;
using POWERUP_TYPE = GuiManagerScript::POWERUP_TYPE;

// The run's surroundings as the tracker reaches them: a play manager, a GUI manager answering the
// power-up query and a line manager, all disabled so that only the test moves them.
class Ink : public ::testing::Test {
 protected:
  // The tracker subscribes to the managers' events while it is being constructed, so the
  // singletons are reset first, the managers are handed to the play manager next, and the tracker
  // is made last. Made any earlier, it would have no line manager to listen to.
  void SetUp() override {
    MySingletonParent::ResetForTests();
    playManager = runtime.CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    engine::GameObject* guiObject = runtime.CreateObject("GuiManager");
    gui = guiObject->AddComponent<GuiManagerScript>();
    gui->SetEnabled(false);
    // Answers true for INK_REFILL alone, and only while a test has set refillActive, so flipping
    // that flag between steps switches the power-up on or off.
    gui->OnRequestPowerUpStatus.Add(this, [this](POWERUP_TYPE type) { return refillActive && type == POWERUP_TYPE::INK_REFILL; });
    playManager->SetCurrentGuiManager(guiObject);
    engine::GameObject* linesObject = runtime.CreateObject("LineManager");
    lines = linesObject->AddComponent<LineManagerScript>();
    lines->SetEnabled(false);
    playManager->SetCurrentLineManager(linesObject);
    tracker = std::make_unique<DrawingInkTrackerScript>();
    tracker->OnInkAmountUpdate.Add(this, [this](float) { ++announcements; });
  }
  void TearDown() override {
    // The tracker goes first, because its destructor unhooks it from the managers' events and they
    // must still exist then.
    tracker.reset();
    MySingletonParent::ResetForTests();
  }
  // Steps the tracker directly instead of running runtime frames, so a test gets exactly the
  // number of updates it asks for.
  void Steps(int n) {
    for (int i = 0; i < n; ++i) tracker->OnUpdate(0.02f);
  }

  engine::Runtime runtime;
  PlayManagerScript* playManager = nullptr;
  GuiManagerScript* gui = nullptr;
  LineManagerScript* lines = nullptr;
  // Owned by the fixture, unlike the managers, so that a test can stop, replace or drop it.
  std::unique_ptr<DrawingInkTrackerScript> tracker;
  bool refillActive = false;
  int announcements = 0;
};

TEST_F(Ink, FullTankEmptiesOnThe201stDrawingStepAndRefillsOnThe1001st) {
  EXPECT_EQ(tracker->CurrentState(), STATE::IDLE);
  Steps(10);  // idle: nothing moves, nothing is said
  EXPECT_EQ(tracker->FillPercentage(), 1.0f);
  EXPECT_EQ(announcements, 0);

  lines->OnStartedDrawingLine.Raise();
  EXPECT_EQ(tracker->CurrentState(), STATE::DRAWING_LINE);
  // Drawing drains about 0.005 a step: 200 steps leave a sliver above zero, and the next one is
  // cut off at exactly 0.
  Steps(200);
  EXPECT_GT(tracker->FillPercentage(), 0.0f);
  Steps(1);
  EXPECT_EQ(tracker->FillPercentage(), 0.0f);
  Steps(5);  // empty stays empty, and says so every step
  EXPECT_EQ(announcements, 206);

  lines->OnStoppedDrawingLine.Raise();
  EXPECT_EQ(tracker->CurrentState(), STATE::NOT_DRAWING_LINE);
  // Refilling gains about 0.001 a step, so 1000 steps end just short of full and the next is
  // clamped to exactly 1.
  Steps(1000);
  EXPECT_LT(tracker->FillPercentage(), 1.0f);
  Steps(1);
  EXPECT_EQ(tracker->FillPercentage(), 1.0f);
}

TEST_F(Ink, ADiamondTopsUpInAnyStateButNeverPastFull) {
  tracker->UpdateInkAmount(-0.1f);
  playManager->OnADiamondEarnedUpdate.Raise();  // idle, before the first line
  // 0.9 + 0.2 would be 1.1 and is clamped to 1; below, 0.5 + 0.2 = 0.7 shows the whole gain.
  EXPECT_EQ(tracker->FillPercentage(), 1.0f);
  tracker->UpdateInkAmount(-0.5f);
  playManager->OnADiamondEarnedUpdate.Raise();
  EXPECT_FLOAT_EQ(tracker->FillPercentage(), 0.7f);
}

TEST_F(Ink, TheRefillPowerUpRaisesTheLevelEvenWhileDrawing) {
  lines->OnStartedDrawingLine.Raise();
  Steps(100);
  const float before = tracker->FillPercentage();
  refillActive = true;
  Steps(10);
  // The power-up's 0.003 a step replaces the drawing drain; it is not merely added to it.
  EXPECT_NEAR(tracker->FillPercentage() - before, 10 * 0.003f, 1e-5f);
  lines->OnStoppedDrawingLine.Raise();
  Steps(10);
  // Still measured from before the power-up, so this covers ten steps drawing and ten not, with
  // the same gain in both.
  EXPECT_NEAR(tracker->FillPercentage() - before, 20 * 0.003f, 1e-5f);
}

TEST_F(Ink, RatesFollowTheDifficultyCurvesButThePowerUpUsesTheBase) {
  engine::GameObject* difficultyObject = runtime.CreateObject("DifficultyManager");
  auto* difficulty = difficultyObject->AddComponent<DifficultyManagerScript>();
  difficulty->SetEnabled(false);
  difficulty->difficutyWithTimeIncreaseMap = engine::Curve::Linear(0.0f, 0.001f, 5.0f, 0.011f);
  difficulty->difficutyOnDiamondCatchTimeIncreaseMap = engine::Curve::Linear(0.0f, 0.2f, 5.0f, 0.05f);
  // Level 2.5 is halfway along both curves: the refill is 0.001 + 0.5 * 0.010 = 0.006 a step, the
  // diamond gain 0.2 - 0.5 * 0.15 = 0.125.
  difficulty->currentDifficultyLevel = 2.5f;
  // Handed over after the tracker was made, so the tracker has to pick up the difficulty later
  // than its construction.
  playManager->SetCurrentDifficultyManager(difficultyObject);

  tracker->UpdateInkAmount(-0.5f);
  lines->OnStoppedDrawingLine.Raise();
  Steps(1);
  EXPECT_FLOAT_EQ(tracker->CurrentWithTimeIncrease(), 0.006f);
  EXPECT_FLOAT_EQ(tracker->FillPercentage(), 0.506f);
  playManager->OnADiamondEarnedUpdate.Raise();
  EXPECT_FLOAT_EQ(tracker->FillPercentage(), 0.631f);

  refillActive = true;
  Steps(1);
  // 0.631 + 0.003: the same power-up gain as without a difficulty manager, untouched by the 0.006
  // rate.
  EXPECT_FLOAT_EQ(tracker->FillPercentage(), 0.634f);
}

TEST_F(Ink, StoppingOrDroppingTheTrackerLeavesNoListenerBehind) {
  ASSERT_TRUE(lines->OnStartedDrawingLine.HasHandlers());
  tracker->OnStop();
  EXPECT_EQ(tracker->CurrentState(), STATE::GAME_QUIT);
  EXPECT_FALSE(lines->OnStartedDrawingLine.HasHandlers());
  EXPECT_FALSE(lines->OnStoppedDrawingLine.HasHandlers());
  EXPECT_FALSE(playManager->OnADiamondEarnedUpdate.HasHandlers());

  // A tracker dropped without being stopped must not be called afterwards either.
  tracker = std::make_unique<DrawingInkTrackerScript>();
  // Checked before the drop, so that the expectations after it cannot pass merely because nothing
  // had subscribed.
  ASSERT_TRUE(lines->OnStoppedDrawingLine.HasHandlers());
  tracker.reset();
  EXPECT_FALSE(lines->OnStartedDrawingLine.HasHandlers());
  EXPECT_FALSE(lines->OnStoppedDrawingLine.HasHandlers());
  EXPECT_FALSE(playManager->OnADiamondEarnedUpdate.HasHandlers());
}

}  // namespace
}  // namespace game
