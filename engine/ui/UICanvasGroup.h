// UICanvasGroup: fades a whole branch of UI and switches its touch handling, for screens and dialogs.
#pragma once

#include "engine/anim/Tintable.h"
#include "engine/runtime/Component.h"

namespace engine {

/// Applies to its object and everything below it on the canvas; groups inside groups multiply
/// their alpha and combine their switches. A disabled group component has no effect.
/// As a Tintable it is driven through the alpha only (the colour is white).
class UICanvasGroup : public Component, public Tintable {
 public:
  float Alpha() const { return alpha_; }
  /// Clamped to 0..1.
  void SetAlpha(float alpha);
  /// Off: buttons and sliders below it take no presses and show their disabled look.
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Off: nothing below it is hit by the ray caster (touches pass through it).
  bool BlocksRaycasts() const { return blocksRaycasts_; }
  void SetBlocksRaycasts(bool on) { blocksRaycasts_ = on; }

  Color GetTint() const override { return Color::White().WithAlpha(alpha_); }
  void SetTint(Color color) override { SetAlpha(color.a); }

 private:
  float alpha_ = 1.0f;
  bool interactable_ = true;
  bool blocksRaycasts_ = true;
};

}  // namespace engine
