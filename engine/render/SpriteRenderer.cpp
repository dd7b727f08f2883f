// SpriteRenderer: draws a sprite centred on its object at a size in world units.
#include "engine/render/SpriteRenderer.h"

#include "engine/render/SdlPainter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

Vec2 SpriteRenderer::Size() const {
  if (size_.y > 0.0f || !sprite_) return size_;
  const float aspect = sprite_->Aspect();
  return {size_.x, aspect > 0.0f ? size_.x / aspect : size_.x};
}

Affine2 SpriteRenderer::ToView(const RenderContext& context) const {
  const Transform& t = GetTransform();
  // Sprites paint with y down; the object's plane has y up.
  const Affine2 flip{flipX_ ? -1.0f : 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
  return context.LocalToScreen(Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale())) * flip;
}

PixelRect SpriteRenderer::Rect() const {
  const Vec2 size = Size();
  return {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y};
}

void SpriteRenderer::Draw(RenderContext& context) {
  SdlPainter* painter = context.painter;
  if (!painter || !sprite_) return;
  const PixelRect rect = Rect();
  if (rect.w <= 0.0f || rect.h <= 0.0f) return;
  painter->PushTransform(ToView(context));
  sprite_->Draw(*painter, rect, color_ * GetTint());
  painter->PopTransform();
}

bool SpriteRenderer::CoversView(const RenderContext& context) const {
  if (!sprite_ || !context.painter) return false;
  const PixelRect rect = Rect();
  if (rect.w <= 0.0f || rect.h <= 0.0f) return false;
  // The painter's own transform and tint are reset before each renderer draws.
  return sprite_->CoversView(ToView(context), rect, context.viewSize, color_ * GetTint());
}

}  // namespace engine
