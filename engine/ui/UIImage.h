// UIImage: a UI picture: a sprite, or a plain shape in its colour, optionally partly filled.
#pragma once

#include <utility>

#include "engine/render/Sprite.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

/// Without a sprite the image is a shape in its colour: a rectangle (rounded when given a
/// corner radius), the ellipse inscribed in its rectangle, or a ring (a band of `ringWidth`
/// inside that ellipse). With a sprite the sprite is drawn, tinted by the colour.
///
/// Fill amount (0..1) shows part of the image: HORIZONTAL grows it from the left (or right)
/// edge; RADIAL_360 sweeps from the top, clockwise unless told otherwise, 360 degrees for an
/// amount of 1 (see UIFillGeometry). A radial fill cuts the shape: rectangle, pie or ring
/// segment; a sprite cannot be cut along the sweep, so under a radial fill below 1 the image
/// draws its shape in the sprite's place (use the colour and a ring for timer gauges).
class UIImage : public UIGraphic {
 public:
  enum class Shape { RECT, ELLIPSE, RING };
  enum class FillMethod { NONE, HORIZONTAL, RADIAL_360 };

  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// Draw the sprite at its own aspect, centred in the rectangle, instead of stretching it.
  bool PreserveAspect() const { return preserveAspect_; }
  void SetPreserveAspect(bool on) { preserveAspect_ = on; }

  Shape GetShape() const { return shape_; }
  void SetShape(Shape shape) { shape_ = shape; }
  /// Reference pixels.
  float CornerRadius() const { return cornerRadius_; }
  void SetCornerRadius(float radius) { cornerRadius_ = radius; }
  float RingWidth() const { return ringWidth_; }
  void SetRingWidth(float width) { ringWidth_ = width; }

  FillMethod GetFillMethod() const { return fillMethod_; }
  void SetFillMethod(FillMethod method) { fillMethod_ = method; }
  float FillAmount() const { return fillAmount_; }
  /// Clamped to 0..1; anything not a number counts as 0.
  void SetFillAmount(float amount);
  bool FillClockwise() const { return fillClockwise_; }
  void SetFillClockwise(bool clockwise) { fillClockwise_ = clockwise; }
  bool FillFromRight() const { return fillFromRight_; }
  void SetFillFromRight(bool fromRight) { fillFromRight_ = fromRight; }

  void PaintIn(Painter& painter, const UIPaintArgs& args) override;

 private:
  void PaintWhole(Painter& painter, const PixelRect& rect, Color color, float scale) const;
  void PaintRadial(Painter& painter, const PixelRect& rect, Color color, float scale) const;

  SpritePtr sprite_;
  bool preserveAspect_ = false;
  Shape shape_ = Shape::RECT;
  float cornerRadius_ = 0.0f;
  float ringWidth_ = 12.0f;
  FillMethod fillMethod_ = FillMethod::NONE;
  float fillAmount_ = 1.0f;
  bool fillClockwise_ = true;
  bool fillFromRight_ = false;
};

}  // namespace engine
