// Tests of the tutorial's hands: which picture shows where, and the tapped hand's count in frames.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "game/tutorial/TutorialHandDisplayerScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;

class TutorialHands : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    inputObject = CreateSimulatedInputManager();
    input = inputObject->GetComponent<InputManagerScriptSimulation>();
    GameObject* object = runtime.CreateObject("Hands");
    hands = object->AddComponent<TutorialHandDisplayerScript>();
    hands->normalHand = runtime.CreateObject("Normal", object);
    hands->touchDragHand = runtime.CreateObject("Drag", object);
    hands->tappedHand = runtime.CreateObject("Tapped", object);
    hands->inputManagerScript = input;
    hands->normalHandDefaultPosition = {2.0f, -1.0f, 0.0f};
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }

  engine::Runtime runtime;
  GameObject* inputObject = nullptr;
  InputManagerScriptSimulation* input = nullptr;
  TutorialHandDisplayerScript* hands = nullptr;
};

TEST_F(TutorialHands, TappedHandGoesOnTheFourthUpdateThatFindsItUpAtAnyFrameRate) {
  hands->tapHideTime = 3.0f;
  for (const double fps : {30.0, 60.0, 144.0}) {
    runtime.Frame(1.0 / fps);
    ASSERT_FALSE(hands->tappedHand->ActiveSelf()) << "hidden at start";
    input->OnSimulatedTapStart.Raise({3.0f, -3.0f, 0.0f});
    // The tap is reported in the third update; the hand's own update of that frame comes after
    // the input's (made first) and is the first to find it up.
    for (int frame = 0; frame < 3; ++frame) runtime.Frame(1.0 / fps);
    ASSERT_TRUE(hands->tappedHand->ActiveSelf()) << fps << " fps";
    EXPECT_EQ(hands->tappedHand->GetTransform().Position(), Vec3(3.0f, -3.0f, 0.0f));
    int updates = 1;
    while (hands->tappedHand->ActiveSelf() && updates < 20) {
      runtime.Frame(1.0 / fps);
      ++updates;
    }
    EXPECT_EQ(updates, 4) << fps << " fps";
    EXPECT_FLOAT_EQ(hands->currentTime, 0.0f);
  }
}

TEST_F(TutorialHands, DragHandFollowsTheLineAndTheRestingHandFollowsTheHero) {
  GameObject* heroObject = runtime.Instantiate(SimulatedHeroTemplate());
  heroObject->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  heroObject->GetComponent<engine::RigidBody>()->SetKinematic(true);  // held where the test puts it
  hands->heroScript = heroObject->GetComponent<HeroScriptSimulation>();
  runtime.Frame(0.02);

  hands->OnStartedDrawingLine.Raise({1.0f, 1.0f, 0.0f});
  EXPECT_TRUE(hands->touchDragHand->ActiveSelf());
  hands->OnUpdateDrawingPoint.Raise({1.5f, 0.5f, 0.0f});
  EXPECT_EQ(hands->touchDragHand->GetTransform().Position(), Vec3(1.5f, 0.5f, 0.0f));

  heroObject->GetTransform().SetPosition({0.0f, 1.0f, 0.0f});
  runtime.Frame(0.02);
  EXPECT_EQ(hands->normalHandDefaultPosition, Vec3(2.0f, 1.0f - 4.5f, 0.0f)) << "only the height follows";
  hands->OnDrawingDone.Raise();
  EXPECT_FALSE(hands->touchDragHand->ActiveSelf());
  EXPECT_EQ(hands->normalHand->GetTransform().Position(), Vec3(2.0f, -3.5f, 0.0f));

  // A tap on something is not a tap on empty space.
  hands->TouchEvent(MyTouchEventInfo({0.0f, 0.0f, 0.0f}, InputManagerScript::TOUCH_TYPE::TAP, {"Enemy"}, {}, 0.1f));
  EXPECT_FALSE(hands->tappedHand->ActiveSelf());
}

}  // namespace
}  // namespace game
