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

void SpriteRenderer::Draw(RenderContext& context) {
  SdlPainter* painter = context.painter;
  if (!painter || !sprite_) return;
  const Vec2 size = Size();
  if (size.x <= 0.0f || size.y <= 0.0f) return;
  const Transform& t = GetTransform();
  // Sprites paint with y down; the object's plane has y up.
  const Affine2 flip{flipX_ ? -1.0f : 1.0f, 0.0f, 0.0f, -1.0f, 0.0f, 0.0f};
  painter->PushTransform(context.LocalToScreen(Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale())) * flip);
  sprite_->Draw(*painter, {-size.x * 0.5f, -size.y * 0.5f, size.x, size.y}, color_ * GetTint());
  painter->PopTransform();
}

}  // namespace engine
