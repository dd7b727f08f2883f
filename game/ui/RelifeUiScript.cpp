// RelifeUiScript: shows a second-chance quote, drains the offer's ring per frame and times the offer out.
#include "game/ui/RelifeUiScript.h"

#include <algorithm>

#include "engine/runtime/Random.h"
#include "engine/runtime/Time.h"
#include "game/core/MyConstants.h"
#include "game/core/MyUtils.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

// Runs the second-chance offer as a countdown held in currentWaitTime. Enabling refills it and
// picks a quote; Update then draws it on the ring, reports a timeout to the GUI manager and takes
// off one step, unless the animator's open flag says the screen is closing. Separately, the end of
// the open animation arrives as an animator event, which sets the trigger for the looped idle.
// That subscription outlives a disable, so enabling again must not add it twice.
void RelifeUiScript::OnEnable() {
  currentWaitTime = waitTime;
  ShowRandomQuote();
  engine::Animator* animator = ScreenAnimator();
  if (animator && listenedAnimator.Get() != animator) {
    if (engine::Animator* old = listenedAnimator.Get()) old->OnAnimationEvent.Remove(this);
    animator->OnAnimationEvent.Add(
        this, [this](const engine::AnimationEvent& event) { OnAnimatorEvent(event); }, this);
    listenedAnimator = animator;
  }
}

void RelifeUiScript::OnDestroy() {
  // Uses the remembered animator, since that is the one the listener was added to.
  if (engine::Animator* animator = listenedAnimator.Get()) animator->OnAnimationEvent.Remove(this);
  listenedAnimator.Reset();
}

void RelifeUiScript::ShowRandomQuote() {
  const auto& quotes = MyConstants::SECOND_CHANCE_QUOTES();
  const auto& authors = MyConstants::SECOND_CHANCE_QUOTES_AUTHOR();
  // The shorter list sets the range, so one index fits both: 12 quotes and 10 authors give a count
  // of 10.
  const int count = static_cast<int>(std::min(quotes.size(), authors.size()));
  if (count == 0) return;
  quoteIndex = GetRandom().Range(0, count);
  const auto i = static_cast<std::size_t>(quoteIndex);
  if (engine::UIText* text = quoteText.Get()) text->SetText(quotes[i]);
  if (engine::UIText* text = quoteAuthorText.Get()) text->SetText(authors[i]);
}

void RelifeUiScript::Update() {
  if (Closing()) return;
  if (engine::UIImage* ring = timerImage.Get()) {
    ring->SetFillAmount(waitTime > 0.0f ? currentWaitTime / waitTime : 0.0f);
  }
  if (currentWaitTime <= 0.0f) {
    if (GuiManagerScript* gui = GuiManagerScript::Current()) {
      gui->OnGameOverConfirmedButtonPress();
    }
    // Without the refill the next frame would report the same timeout again.
    currentWaitTime = waitTime;
  }
  // One fixed step per drawn frame, whatever the frame's length: the offer lasts a number of
  // frames, not of seconds.
  currentWaitTime -= GetTime().FixedDeltaTime() * speed;
}

bool RelifeUiScript::Closing() const {
  const engine::Animator* animator = ScreenAnimator();
  // An animator without the open parameter counts as not closing, so the timer runs; the && also
  // keeps GetBool from asking for a missing parameter.
  return MyUtils::ContainsParam(animator, MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE) &&
         !animator->GetBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE);
}

engine::Animator* RelifeUiScript::ScreenAnimator() const { return GetComponent<engine::Animator>(); }

void RelifeUiScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  if (event.intParameter != static_cast<int>(ANIMATION_STATES::OPEN_ANIMATION_OVER)) return;
  HandleAnimationEvents(ANIMATION_STATES::OPEN_ANIMATION_OVER);
}

void RelifeUiScript::HandleAnimationEvents(ANIMATION_STATES state) {
  if (state != ANIMATION_STATES::OPEN_ANIMATION_OVER) return;
  if (engine::Animator* animator = ScreenAnimator()) {
    animator->SetTrigger(MyConstants::RELIFE_MENU_LOOPED_IDLE_ANIMATION_TRIGGER_STATE);
  }
}

}  // namespace game
