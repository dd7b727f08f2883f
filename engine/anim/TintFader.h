// TintFader: cross-fades the tint of a drawable on its object, on real time by default.
#pragma once

#include "engine/anim/AnimationTimeMode.h"
#include "engine/anim/Tintable.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

namespace engine {

class GameObject;

/// Fades the first Tintable component of its object (a text, an image, a renderer) from the tint
/// it has when the fade starts to a target, linearly over a duration. Fades run on unscaled time
/// unless asked otherwise, so a quote can fade in over a paused game. A new fade replaces the
/// running one from wherever the tint is. An object with nothing to tint makes fades do nothing.
class TintFader : public Component {
 public:
  /// Zero or negative seconds set the tint at once.
  void FadeTo(Color target, float seconds, AnimationTimeMode mode = AnimationTimeMode::UNSCALED);
  bool IsFading() const { return fading_; }
  /// Stops the fade where it is.
  void Cancel() { fading_ = false; }

  void Update() override;

 private:
  Tintable* Target() const;

  Color from_;
  Color to_;
  float duration_ = 0.0f;
  float elapsed_ = 0.0f;
  bool fading_ = false;
  AnimationTimeMode mode_ = AnimationTimeMode::UNSCALED;
};

/// Cross-fades the tint of `object`'s first Tintable to `target`, adding a TintFader to the
/// object when it has none.
void CrossFadeTint(GameObject& object, Color target, float seconds,
                   AnimationTimeMode mode = AnimationTimeMode::UNSCALED);

}  // namespace engine
