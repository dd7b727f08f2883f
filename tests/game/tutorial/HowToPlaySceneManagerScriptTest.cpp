// Tests of the tutorial's step sequence: the first line by itself, the steps by name, and the rules panel.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/NamedPath.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/tutorial/HowToPlayLineSimulatorScript.h"
#include "game/tutorial/HowToPlaySceneManagerScript.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/LineScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = HowToPlaySceneManagerScript::STATE;
using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

// The script's pieces without the scene's looks: paths, the simulated input and lines, the
// finger, the manager and its panel.
class TutorialSteps : public ::testing::Test {
 protected:
  void SetUp() override {
    // Runs on the class before anything is created and again in TearDown, so no test starts with
    // singletons left by the one before.
    MySingletonParent::ResetForTests();
    // The three paths are named after the three drawing steps and share one shape, a shallow V
    // from x = -3 to x = 3 that dips from y = 1 to 0.
    for (const char* name : {"DRAW_FIRST_LINE", "DRAW_SECOND_LINE", "DRAW_THIRD_LINE"}) {
      runtime.CreateObject(name)->AddComponent<engine::NamedPath>(
          name, std::vector<Vec3>{{-3.0f, 1.0f, 0.0f}, {0.0f, 0.0f, 0.0f}, {3.0f, 1.0f, 0.0f}});
    }
    GameObject* inputObject = CreateSimulatedInputManager();
    input = inputObject->GetComponent<InputManagerScriptSimulation>();
    // Drags come through this same event, so the type is checked and drawing a line does not raise
    // the count.
    input->OnTouchEvent.Add(this, [this](const MyTouchEventInfo& info) {
      if (info.TouchType() == TOUCH_TYPE::TAP) ++taps;
    });
    // The template takes the input object, so the input has to exist before the line manager is
    // made.
    lines = runtime.Instantiate(SimulatedLineManagerTemplate({}, inputObject))->GetComponent<LineManagerScriptSimulation>();
    simulator = runtime.CreateObject("Finger")->AddComponent<HowToPlayLineSimulatorScript>();
    simulator->currentInputManagerScript = input;
    simulator->pointInterval = 0.1f;
    // The same length as one step of Frames(), 0.02 s.
    simulator->drawInterval = 0.02f;
  }
  // The scene's manager wakes last, as the scene's load ends.
  void Load() {
    GameObject* managerObject = runtime.CreateObject("Manager");
    panel = runtime.CreateObject("Panel", managerObject);
    manager = managerObject->AddComponent<HowToPlaySceneManagerScript>();
    // These fields are set after AddComponent returns but before any frame runs, so the first
    // frame already finds them.
    manager->lineSimulator = simulator;
    manager->staticDescription = panel;
    manager->staticDescriptionViewWaitForUnHideTime = 1.5f;
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(0.02);
  }

  engine::Runtime runtime;
  InputManagerScriptSimulation* input = nullptr;
  LineManagerScriptSimulation* lines = nullptr;
  HowToPlayLineSimulatorScript* simulator = nullptr;
  HowToPlaySceneManagerScript* manager = nullptr;
  GameObject* panel = nullptr;
  int taps = 0;
};

TEST_F(TutorialSteps, FirstLineIsDrawnAsTheSceneStartsWithNoStepCalled) {
  runtime.GetTime().SetTimeScale(0.0f);  // opened over a paused game
  Load();
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1.0f) << "before the first frame";
  Frames(1);
  EXPECT_EQ(runtime.GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(manager->State(), STATE::DRAW_FIRST_LINE);
  EXPECT_FALSE(panel->ActiveSelf());
  Frames(10);
  // Eleven frames, 0.22 s, have passed since loading without a call to AnimationStateChange, so
  // this line comes from the manager's own start.
  GameObject* line = lines->CurrentLine();
  ASSERT_NE(line, nullptr);
  EXPECT_GE(line->GetComponentInChildren<LineScriptSimulation>()->TouchPoints3D().size(), 3u);
}

TEST_F(TutorialSteps, AJumpLeavesTheStateAndEachJumpStepTaps) {
  Load();
  Frames(1);
  manager->AnimationStateChange("MAKE_A_JUMP");
  // A tap is reported some updates after it is asked for, not inside the call, so frames must run
  // before the count is read.
  Frames(4);
  EXPECT_EQ(taps, 1);
  EXPECT_EQ(manager->State(), STATE::DRAW_FIRST_LINE) << "MAKE_A_JUMP changes no state";

  manager->AnimationStateChange("MAKE_FIRST_JUMP");
  Frames(3);
  // Repeating the current step still taps: one tap from MAKE_A_JUMP and two from here make the
  // three expected below.
  manager->AnimationStateChange("MAKE_FIRST_JUMP");
  Frames(4);
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(manager->State(), STATE::MAKE_FIRST_JUMP);

  // Step names match by exact case, and INITIALIZE is not accepted as a step either; neither the
  // count nor the state may move.
  for (const char* ignored : {"", "make_a_jump", "DO_A_JUMP", "INITIALIZE"}) manager->AnimationStateChange(ignored);
  Frames(4);
  EXPECT_EQ(taps, 3);
  EXPECT_EQ(manager->State(), STATE::MAKE_FIRST_JUMP);

  struct Step {
    const char* name;
    STATE state;
  };
  for (const Step step : {Step{"DRAW_SECOND_LINE", STATE::DRAW_SECOND_LINE}, Step{"DRAW_THIRD_LINE", STATE::DRAW_THIRD_LINE},
                          Step{"MAKE_SECOND_JUMP", STATE::MAKE_SECOND_JUMP}, Step{"DRAW_FIRST_LINE", STATE::DRAW_FIRST_LINE}}) {
    manager->AnimationStateChange(step.name);
    // No frame runs between the call and this check, so the state has to change within the call.
    // The last step also shows that the sequence can return to an earlier state.
    EXPECT_EQ(manager->State(), step.state) << step.name;
  }
}

TEST_F(TutorialSteps, RulesPanelAppearsTheConfiguredDelayAfterTheHerosDeathAndStays) {
  Load();
  Frames(1);
  manager->OnHeroDead.Raise({0.0f, -5.0f, 0.0f});
  // The delay is 1.5 s, or 75 frames of 0.02 s: after 70 the panel must still be hidden, and ten
  // more bring the time to 1.6 s.
  Frames(70);  // 1.4 s
  EXPECT_FALSE(panel->ActiveSelf());
  Frames(10);
  EXPECT_TRUE(panel->ActiveSelf());
  // Another 10 s, to show that nothing hides the panel again.
  Frames(500);
  EXPECT_TRUE(panel->ActiveSelf());
}

}  // namespace
}  // namespace game
