// SpriteRenderer: draws a sprite centred on its object at a size in world units.
#pragma once

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"

namespace engine {

/// The sprite is drawn upright in the object's local xy plane (rotating and scaling with it).
/// A size with zero height takes the height from the sprite's aspect.
class SpriteRenderer : public Renderer {
 public:
  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }
  /// World units; height 0 follows the sprite's aspect.
  Vec2 Size() const;
  void SetSize(Vec2 size) { size_ = size; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool FlipX() const { return flipX_; }
  void SetFlipX(bool flip) { flipX_ = flip; }

  void Draw(RenderContext& context) override;
  bool CoversView(const RenderContext& context) const override;

 private:
  SpritePtr sprite_;
  Vec2 size_{1.0f, 0.0f};
  Color color_ = Color::White();
  bool flipX_ = false;

  /// The local-to-view map Draw paints through, and the rectangle it fills.
  Affine2 ToView(const RenderContext& context) const;
  PixelRect Rect() const;
};

}  // namespace engine
