// UIGraphic: the base of UI elements that draw (images, texts): colour, ray-cast target, tint for animation.
#pragma once

#include "engine/anim/Tintable.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"

namespace engine {

/// What a graphic needs to draw itself once laid out.
struct UIPaintArgs {
  /// Its rectangle in view pixels.
  PixelRect rect;
  /// The canvas groups' alpha over it.
  float alpha = 1.0f;
  /// View pixels per reference pixel for this element (canvas scale times the Transform
  /// scales above it), for sizes given in reference pixels: font sizes, radii, widths.
  float scale = 1.0f;
};

/// A graphic sits on an object with a UIRect under a UICanvas. Its colour is what animation
/// tracks and fades drive (Tintable); a control (button, slider) multiplies a look of its own
/// on top (normal, pressed, disabled), so the two never fight.
class UIGraphic : public Component, public Tintable {
 public:
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Color GetTint() const override { return color_; }
  void SetTint(Color color) override { color_ = color; }

  /// Whether the ray caster counts it (on by default). Off for decorations that must never
  /// catch a touch.
  bool RaycastTarget() const { return raycastTarget_; }
  void SetRaycastTarget(bool on) { raycastTarget_ = on; }

  /// The controlling button's or slider's look, multiplied into the colour.
  Color StateTint() const { return stateTint_; }
  void SetStateTint(Color tint) { stateTint_ = tint; }

  /// The colour it draws with: colour times look, alpha times the groups' alpha.
  Color DrawColor(float groupAlpha) const;

  virtual void PaintIn(Painter& painter, const UIPaintArgs& args) = 0;

 private:
  Color color_ = Color::White();
  Color stateTint_ = Color::White();
  bool raycastTarget_ = true;
};

}  // namespace engine
