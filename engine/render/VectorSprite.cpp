// VectorSprite: a sprite drawn in code from shapes in its own natural frame, crisp at any size.
#include "engine/render/VectorSprite.h"

#include <optional>

#include "engine/render/NullPainter.h"
#include "engine/render/PainterAdapter.h"

namespace engine {

VectorSprite::VectorSprite(std::string name, Vec2 frameSize, DrawFunction draw)
    : name_(std::move(name)), frame_(frameSize), draw_(std::move(draw)) {}

void VectorSprite::Draw(Painter& painter, const PixelRect& rect, Color tint) const {
  if (!draw_ || !(rect.w > 0.0f) || !(rect.h > 0.0f) || !(frame_.x > 0.0f) || !(frame_.y > 0.0f)) return;
  if (tint.a <= 0.0f || dynamic_cast<NullPainter*>(&painter)) return;
  auto* shapes = dynamic_cast<ShapePainter*>(&painter);
  std::optional<PainterAdapter> adapter;
  if (!shapes) shapes = &adapter.emplace(painter);
  shapes->PushTransform(Affine2::RectToRect(0, 0, frame_.x, frame_.y, rect.x, rect.y, rect.w, rect.h));
  shapes->PushTint(tint);
  draw_(*shapes);
  shapes->PopTint();
  shapes->PopTransform();
}

}  // namespace engine
