// Tests of the HUD's animation handler: drawing signals wait for the opening, and clip events reach it.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/ui/PlayHudMenuAnimationHandleScript.h"

namespace game {
namespace {

using HudEvent = PlayHudMenuAnimationHandleScript::PLAY_HUD_MENU_ANIMATION_STATES;
// Tests the HUD's animation handler with a small controller built here, in place of the game's own
// clips. An event at the end of the opening clip reaches the handler through the animator and lets
// drawing signals through; the tests send those signals straight to HandleAnimationEvents and read
// the result from the animator's bools. Closing and reopening the screen makes the handler wait
// for that event again, so tests of drawing must run PlayOpening() first.
constexpr double kFrame = 1.0 / 60.0;
constexpr float kOpenSeconds = 0.25f;

// The HUD's controller: an opening clip that ends with the OPEN_COMPLETED event, then idle.
std::shared_ptr<engine::AnimatorController> HudController() {
  // The event sits on the clip's last moment and carries the enum value as an int, addressed by
  // the handler's function name. Playing the clip to its end is therefore what delivers
  // OPEN_COMPLETED.
  auto opening = std::make_shared<engine::AnimationClip>("opening", kOpenSeconds);
  opening->AddEvent(kOpenSeconds, PlayHudMenuAnimationHandleScript::kAnimationEventFunction,
                    static_cast<int>(HudEvent::OPEN_COMPLETED));
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddBool(MyConstants::PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE)
      .AddBool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE)
      .AddBool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE)
      .AddState("Opening", opening)
      .AddState("Idle")
      .AddExitTransition("Opening", "Idle");
  return controller;
}

class PlayHudAnimation : public ::testing::Test {
 protected:
  void SetUp() override {
    runtime = std::make_unique<engine::Runtime>();
    screen = runtime->CreateObject("Hud");
    // Kept inactive until both components are attached, so the screen's first activation finds the
    // animator and the handler together.
    screen->SetActive(false);
    animator = screen->AddComponent<engine::Animator>(HudController());
    handler = screen->AddComponent<PlayHudMenuAnimationHandleScript>();
    screen->SetActive(true);
  }

  bool Bool(const char* name) const { return animator->GetBool(name); }

  void PlayOpening() {
    // Runs about 18 frames, 0.3 s in all: the 0.05 s beyond the 0.25 s clip makes sure that its
    // final event has fired.
    for (double t = 0.0; t < kOpenSeconds + 0.05; t += kFrame) runtime->Frame(kFrame);
  }

  std::unique_ptr<engine::Runtime> runtime;
  engine::GameObject* screen = nullptr;
  engine::Animator* animator = nullptr;
  PlayHudMenuAnimationHandleScript* handler = nullptr;
};

TEST_F(PlayHudAnimation, DrawingBeforeTheOpeningEndsIsIgnored) {
  // No frame has run since SetUp, so the opening event cannot have fired yet and both signals must
  // leave the bools alone.
  handler->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  handler->HandleAnimationEvents(HudEvent::START_DRAWING_ANIMATION_COMPLETED);
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE));

  // The opening clip's own event opens the gate.
  PlayOpening();
  EXPECT_TRUE(handler->OpenCompleted());
  EXPECT_TRUE(Bool(MyConstants::PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE));
  handler->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  EXPECT_TRUE(Bool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
}

TEST_F(PlayHudAnimation, DrawingCycleSetsAndClearsTheBools) {
  PlayOpening();
  handler->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  handler->HandleAnimationEvents(HudEvent::START_DRAWING_ANIMATION_COMPLETED);
  EXPECT_TRUE(Bool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE));
  // One stop signal clears both bools, even though the ink bool was set by a separate, later event
  // than the drawing bool.
  handler->HandleAnimationEvents(HudEvent::DRAWING_STOPPED);
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE));
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
  handler->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  // The end of the stop animation clears the drawing bool too, without a DRAWING_STOPPED before
  // it.
  handler->HandleAnimationEvents(HudEvent::STOP_DRAWING_ANIMATION_COMPLETED);
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
  EXPECT_TRUE(Bool(MyConstants::PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE)) << "never cleared by code";
}

TEST_F(PlayHudAnimation, EachOpeningWaitsAgain) {
  PlayOpening();
  screen->SetActive(false);
  screen->SetActive(true);
  // No frame runs after the reopening, so a true value here could only be left over from the first
  // opening.
  EXPECT_FALSE(handler->OpenCompleted());
  handler->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  EXPECT_FALSE(Bool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE));
}

}  // namespace
}  // namespace game
