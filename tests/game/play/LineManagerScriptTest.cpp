// Tests of the line manager: which drag events make lines, feed them or end them; the run's start;
// the ink limit and a new run's tracker.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/CleanInputManagerScript.h"
#include "game/play/DrawingInkTrackerScript.h"
#include "game/play/LineManagerScript.h"
#include "game/play/LineScript.h"
#include "game/play/LineTemplates.h"
#include "game/play/MyTouchEventInfo.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = LineManagerScript::LINE_MANAGER_STATE;
using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

// A play manager that only answers (disabled, so it runs no states of its own), an input
// manager whose events the test raises, and the line manager made from its template.
class Drawing : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    playManager = runtime.CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    playManager->OnRequestIfGameHasStarted.Add(this, [this] { return gameStarted; });
    playManager->OnGameStarted.Add(this, [this] {
      ++runsStarted;
      gameStarted = true;
    });
    GameObject* inputObject = runtime.CreateObject("InputManager");
    input = inputObject->AddComponent<CleanInputManagerScript>();
    input->SetEnabled(false);
    playManager->SetCurrentInputManager(inputObject);

    LineTemplateDef def;
    def.maxTimeBeforeCollapsingTicks = 5.0f;
    def.subsequentCollapseTimeMap = engine::Curve::Constant(2.0f);
    managerObject = runtime.Instantiate(LineManagerTemplate(def));
    manager = managerObject->GetComponent<LineManagerScript>();
    manager->OnStartedDrawingLine.Add(this, [this] { ++startedEvents; });
    manager->OnStoppedDrawingLine.Add(this, [this] { ++stoppedEvents; });
    Frames(1);
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.02);
  }
  void Touch(TOUCH_TYPE type, Vec3 at = {}) { input->OnTouchEvent.Raise(MyTouchEventInfo(at, type, {}, {}, 0.0f)); }
  LineScript* CurrentLineScript() const {
    GameObject* line = manager->CurrentLine();
    return line ? line->GetComponentInChildren<LineScript>(true) : nullptr;
  }

  engine::Runtime runtime;
  PlayManagerScript* playManager = nullptr;
  CleanInputManagerScript* input = nullptr;
  GameObject* managerObject = nullptr;
  LineManagerScript* manager = nullptr;
  bool gameStarted = false;
  int runsStarted = 0;
  int startedEvents = 0;
  int stoppedEvents = 0;
};

TEST_F(Drawing, FirstDragOfTheSceneStartsALineLaterDragsOnTheirSecondEvent) {
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::IDLE);
  Touch(TOUCH_TYPE::DRAG, {1, 2, 0});
  ASSERT_NE(manager->CurrentLine(), nullptr);
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line0");
  EXPECT_EQ(manager->CurrentLine()->Parent(), managerObject);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  EXPECT_EQ(startedEvents, 1);
  EXPECT_EQ(runsStarted, 1);
  LineScript* first = CurrentLineScript();
  GameObject* debris = first->debriParticles.Get();
  EXPECT_EQ(debris->GetTransform().Position(), Vec3(1, 2, 0));
  EXPECT_FALSE(debris->ActiveSelf());

  Frames(1);
  Touch(TOUCH_TYPE::DRAG, {1.5f, 2, 0});
  Touch(TOUCH_TYPE::TAP, {9, 9, 0});
  EXPECT_EQ(first->TouchPoints3D(), std::vector<Vec3>{Vec3(1.5f, 2, 0)});  // not the starting position
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::STOPPED_DRAWING_PATH);
  EXPECT_EQ(first->CurrentLineState(), LineScript::LINE_STATE::COMPLETED_CONSTRUCTING);
  EXPECT_EQ(stoppedEvents, 1);

  Touch(TOUCH_TYPE::DRAG, {4, 4, 0});
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::IDLE);
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line0");
  Touch(TOUCH_TYPE::DRAG, {4, 5, 0});
  EXPECT_EQ(manager->CurrentLine()->Name(), "Line1");
  EXPECT_EQ(manager->LineIndex(), 2);
  EXPECT_EQ(startedEvents, 2);
  EXPECT_EQ(runsStarted, 1);  // the run had started
  EXPECT_EQ(managerObject->Children().size(), 2u);

  // A drag end with no line being drawn is still announced, and the last line hears it again.
  Touch(TOUCH_TYPE::DONE_DRAG);
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(stoppedEvents, 3);
}

TEST_F(Drawing, ADragEndedAtOnceLeavesALineWithoutPointsThatGoesSoon) {
  Touch(TOUCH_TYPE::DRAG, {1, 2, 0});
  GameObject* line = manager->CurrentLine();
  LineScript* script = CurrentLineScript();
  Frames(1);
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_TRUE(script->TouchPoints3D().empty());
  Frames(1);
  EXPECT_EQ(script->CurrentLineState(), LineScript::LINE_STATE::COLLAPSING);
  Frames(3);  // two ticks, seen a frame later
  EXPECT_FALSE(script->IsAlive());
  EXPECT_FALSE(script->debriParticles->ActiveSelf());
  for (int i = 0; i < 200 && line->IsAlive(); ++i) Frames(1);
  EXPECT_FALSE(line->IsAlive());
  EXPECT_EQ(manager->CurrentLine(), nullptr);
}

TEST_F(Drawing, InkRunningOutStopsTheLineUntilTheFingerLifts) {
  // The run's tracker comes after the manager's set-up, with the run the first line starts.
  playManager->SetDrawingInkTracker(std::make_unique<DrawingInkTrackerScript>());
  DrawingInkTrackerScript* tracker = playManager->DrawingInkTracker();
  Touch(TOUCH_TYPE::DRAG, {0, 0, 0});
  Frames(1);
  Touch(TOUCH_TYPE::DRAG, {1, 0, 0});
  tracker->UpdateInkAmount(-0.5f);
  EXPECT_FLOAT_EQ(manager->InkAmount(), 0.5f);
  tracker->UpdateInkAmount(-0.5f);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  Frames(1);  // checked on the physics step
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::INK_OVER);
  Touch(TOUCH_TYPE::DRAG, {2, 0, 0});
  LineScript* line = CurrentLineScript();
  EXPECT_EQ(line->TouchPoints3D().size(), 1u);
  Touch(TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::STOPPED_DRAWING_PATH);
  EXPECT_EQ(line->CurrentLineState(), LineScript::LINE_STATE::COMPLETED_CONSTRUCTING);

  // Still empty: the next line is made and stops at the next step.
  Touch(TOUCH_TYPE::DRAG, {3, 0, 0});
  Touch(TOUCH_TYPE::DRAG, {3, 1, 0});
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  Frames(1);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::INK_OVER);
  Touch(TOUCH_TYPE::DONE_DRAG);

  // A new run brings a full tracker, which is heard from its start.
  playManager->SetDrawingInkTracker(std::make_unique<DrawingInkTrackerScript>());
  Touch(TOUCH_TYPE::DRAG, {5, 0, 0});
  Touch(TOUCH_TYPE::DRAG, {5, 1, 0});
  Frames(1);
  EXPECT_EQ(manager->CurrentLineManagerState(), STATE::DRAWING_PATH);
  EXPECT_EQ(manager->InkAmount(), 1.0f);
  playManager->DrawingInkTracker()->UpdateInkAmount(-0.25f);
  EXPECT_FLOAT_EQ(manager->InkAmount(), 0.75f);
  Touch(TOUCH_TYPE::DRAG, {6, 1, 0});
  EXPECT_EQ(CurrentLineScript()->TouchPoints3D().size(), 1u);
}

}  // namespace
}  // namespace game
