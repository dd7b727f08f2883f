// CurrentCameraPercentScript: zoom easing and the ending routine.
#include "game/intro/CurrentCameraPercentScript.h"

#include <algorithm>

#include "engine/anim/TimelinePlayer.h"
#include "engine/anim/TintFader.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Time.h"
#include "engine/ui/UIText.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/QuoteScript.h"

namespace game {
namespace {

// Eases the story camera's orthographic size in the physics step and plays the ending as a
// routine. The timeline's events, heard from Start on, switch the look component or start the
// ending, while the zoom follows public flags. Both work on the same camera, but the zoom touches
// only its size and the ending only its position.
float Lerp(float a, float b, float t) { return a + (b - a) * std::clamp(t, 0.0f, 1.0f); }

void Show(const engine::Ref<engine::GameObject>& object, bool shown) {
  if (engine::GameObject* o = object.Get()) o->SetActive(shown);
}

}  // namespace

void CurrentCameraPercentScript::Start() {
  Show(closeSceneImage, false);
  Show(quoteTextImage, false);
  Show(narratorTextImage, false);
  // Easing starts from the camera's real size, so the first step doesn't jump; the field's default
  // stands only when there is no camera.
  if (const engine::Camera* camera = puppetCam.Get()) currentCamSize = camera->OrthographicSize();
  if (engine::TimelinePlayer* timeline = animation.Get()) {
    timeline->OnAnimationEvent.Add(this, [this](const engine::AnimationEvent& event) {
      if (event.function == "AnimationEvent") AnimationEvent(event.stringParameter);
    });
  }
}

void CurrentCameraPercentScript::FixedUpdate() {
  const float step = GetTime().FixedDeltaTime();
  float size = currentCamSize;
  if (shouldLerpForDefaultChange) {
    // The "over" flags are never cleared here, so once the first change has run its speed is used
    // for every return, even one after the second change.
    const float t = firstChangeOver ? firstChangeChangeBackSpeed * step
                    : secondChangeOver ? secondChangeChangeBackSpeed * step
                                       : step;
    size = Lerp(size, defaultCamSize, t);
  } else if (shouldLerpForFirstChange) {
    firstChangeOver = true;
    size = Lerp(size, firstCamSizeChange, step);
  } else if (shouldLerpForSecondChange) {
    secondChangeOver = true;
    size = Lerp(size, secondCamSizeChange, step);
  } else {
    return;
  }
  // The eased size is the start of the next step, so the approach slows down: with a step of 0.02,
  // going from 8 to 6 gives 7.96 first, then about 7.92.
  currentCamSize = size;
  if (engine::Camera* camera = puppetCam.Get()) camera->SetOrthographicSize(size);
}

void CurrentCameraPercentScript::AnimationEvent(std::string_view s) {
  if (s == "start") {
    if (engine::Component* component = look.Get()) component->SetEnabled(true);
  } else if (s == "stop") {
    if (engine::Component* component = look.Get()) component->SetEnabled(false);
  } else if (s == "stoprotatinghero") {
    // A repeated event is ignored while the ending runs, so two routines never move the camera
    // together.
    if (!ending.IsRunning()) ending = StartRoutine(Ending());
  }
}

void CurrentCameraPercentScript::FadeQuote(float alpha, float seconds) {
  const QuoteScript* quote = quoteTextImage.Get() ? quoteTextImage.Get()->GetComponentInChildren<QuoteScript>(true) : nullptr;
  if (!quote) return;
  const engine::Color black{0.0f, 0.0f, 0.0f, alpha};
  for (engine::UIText* text : {quote->QuoteText(), quote->QuoteAuthorText()}) {
    if (text) engine::CrossFadeTint(text->GetGameObject(), black, seconds);
  }
}

engine::Routine CurrentCameraPercentScript::Ending() {
  for (float elapsed = 0.0f; elapsed < kDropSeconds;) {
    const float dt = GetTime().DeltaTime();
    // Time and movement add up the same frame deltas, so the drop covers about 20 units (20 per
    // second for 1 second) however long the pauses between passes last.
    elapsed += dt;
    if (engine::Camera* camera = puppetCam.Get()) {
      camera->GetTransform().Translate(engine::Vec3{0.0f, -kDropSpeed, 0.0f} * dt);
    }
    co_await engine::WaitForSeconds(kDropPauseSeconds);
  }

  Show(quoteTextImage, true);
  // The zero-second fade makes the text clear first, so that the next one has something to fade in
  // from.
  FadeQuote(0.0f, 0.0f);
  FadeQuote(1.0f, kQuoteFadeSeconds);
  // Fades don't hold up the routine: the 2 seconds include the 0.1 of fading in.
  co_await engine::WaitForSeconds(kQuoteHoldSeconds);

  FadeQuote(0.0f, kQuoteFadeSeconds);
  // This wait outlasts the fade out, so the quote is gone from view before its object is switched
  // off.
  co_await engine::WaitForSeconds(kAfterQuoteSeconds);

  Show(quoteTextImage, false);
  Show(narratorTextImage, true);
  co_await engine::WaitForSeconds(kNarratorSeconds);

  Show(quoteTextImage, false);
  Show(narratorTextImage, false);
  Show(closeSceneImage, true);
  // Without a moment's hold the closing image would be gone with the scene in the same frame.
  if (closingHoldSeconds > 0.0f) co_await engine::WaitForSeconds(closingHoldSeconds);
  if (GuiManagerScript* gui = GuiManagerScript::Current()) gui->OnQuitFromStory();
  co_await engine::NextFrame();
}

}  // namespace game
