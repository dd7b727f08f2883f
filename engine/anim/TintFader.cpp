// TintFader: a linear colour fade driven from Update with the chosen clock.
#include "engine/anim/TintFader.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

// Fades a tint over time: CrossFadeTint finds or adds the fader, FadeTo records the start, target
// and duration, and Update moves the tint along until the duration has passed. The Tintable is
// looked up again on each use instead of being stored, so a fade ends quietly if it has gone.
Tintable* TintFader::Target() const { return GetGameObject().GetComponent<Tintable>(); }

void TintFader::FadeTo(Color target, float seconds, AnimationTimeMode mode) {
  Tintable* tint = Target();
  // Dropped first, so an older fade cannot overwrite a tint set at once below.
  fading_ = false;
  if (!tint) return;
  if (seconds <= 0.0f) {
    tint->SetTint(target);
    return;
  }
  from_ = tint->GetTint();
  to_ = target;
  duration_ = seconds;
  elapsed_ = 0.0f;
  mode_ = mode;
  fading_ = true;
}

void TintFader::Update() {
  if (!fading_) return;
  Tintable* tint = Target();
  if (!tint) {
    fading_ = false;
    return;
  }
  const Time& time = GetTime();
  elapsed_ += mode_ == AnimationTimeMode::UNSCALED ? time.UnscaledDeltaTime() : time.DeltaTime();
  // FadeTo starts a fade only with a positive duration, so this never divides by zero. After 0.5
  // of 2 seconds u is 0.25.
  const float u = std::min(1.0f, elapsed_ / duration_);
  tint->SetTint(u >= 1.0f ? to_ : Color::Lerp(from_, to_, u));
  if (u >= 1.0f) fading_ = false;
}

void CrossFadeTint(GameObject& object, Color target, float seconds, AnimationTimeMode mode) {
  TintFader* fader = object.GetComponent<TintFader>();
  if (!fader) fader = object.AddComponent<TintFader>();
  fader->FadeTo(target, seconds, mode);
}

}  // namespace engine
