// ShapeRenderer: a flat shape in its object's xy plane: circle, polygon, star, rounded rectangle or gradient.
#include "engine/render/ShapeRenderer.h"

#include <algorithm>
#include <cmath>

#include "engine/render/SdlPainter.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Transform.h"

namespace engine {

// The shape setters leave filled_ alone, so switching shape keeps the fill or outline chosen
// before.
void ShapeRenderer::SetCircle(float radius) {
  kind_ = Kind::CIRCLE;
  radius_ = std::max(radius, 0.0f);
}

void ShapeRenderer::SetPolygon(std::vector<Vec2> points) {
  kind_ = Kind::POLYGON;
  polygon_ = std::move(points);
}

void ShapeRenderer::SetStar(int points, float outerRadius, float innerRadius) {
  kind_ = Kind::STAR;
  // Outline divides by this count, so it must not reach zero.
  starPoints_ = std::max(points, 2);
  radius_ = std::max(outerRadius, 0.0f);
  // Clamped against the radius_ just stored, so the order matters: outer 0.5 with inner 0.8 gives
  // 0.5.
  innerRadius_ = std::clamp(innerRadius, 0.0f, radius_);
}

void ShapeRenderer::SetRoundedRect(Vec2 size, float cornerRadius) {
  kind_ = Kind::ROUNDED_RECT;
  size_ = size;
  cornerRadius_ = std::max(cornerRadius, 0.0f);
}

void ShapeRenderer::SetGradientRect(Vec2 size, Color top, Color bottom) {
  kind_ = Kind::GRADIENT_RECT;
  size_ = size;
  // These are the same fields SetColor and SetSecondColor write, so a shape set later keeps the
  // top colour as its own.
  color_ = top;
  secondColor_ = bottom;
}

void ShapeRenderer::SetOutline(float width) {
  filled_ = false;
  outlineWidth_ = std::max(width, 0.0f);
}

std::vector<Vec2> ShapeRenderer::Outline() const {
  if (kind_ == Kind::POLYGON) return polygon_;
  std::vector<Vec2> star;
  const int n = starPoints_ * 2;
  // Corners alternate between the outer and inner radius. With 5 points there are 10 corners 36
  // degrees apart: the first at 90 degrees on the outer radius, the next at 126 on the inner.
  for (int i = 0; i < n; ++i) {
    // The first point stands straight up.
    const float angle = 3.14159265358979f * (0.5f + static_cast<float>(i) / static_cast<float>(starPoints_));
    const float r = i % 2 == 0 ? radius_ : innerRadius_;
    star.push_back({r * std::cos(angle), r * std::sin(angle)});
  }
  return star;
}

void ShapeRenderer::Draw(RenderContext& context) {
  SdlPainter* painter = context.painter;
  if (!painter) return;
  const Transform& t = GetTransform();
  // From here on sizes are given in local units, and the transform takes positions, radii and
  // outline widths to the screen together.
  painter->PushTransform(context.LocalToScreen(Mat4::TRS(t.Position(), t.Rotation(), t.LossyScale())));
  painter->PushTint(GetTint());
  // Centred on the object's origin: a size of 1 by 1 spans -0.5 to 0.5 both ways.
  const PixelRect rect{-size_.x * 0.5f, -size_.y * 0.5f, size_.x, size_.y};
  switch (kind_) {
    case Kind::CIRCLE:
      if (filled_) painter->FillCircle({0, 0}, radius_, color_);
      else painter->StrokeCircle({0, 0}, radius_, outlineWidth_, color_);
      break;
    case Kind::POLYGON:
    case Kind::STAR: {
      const std::vector<Vec2> outline = Outline();
      if (filled_) painter->FillPolygon(outline, color_);
      else painter->StrokePolyline(outline, outlineWidth_, color_, true);
      break;
    }
    case Kind::ROUNDED_RECT:
      if (filled_) painter->FillRoundedRect(rect, cornerRadius_, color_);
      else painter->StrokeRoundedRect(rect, cornerRadius_, outlineWidth_, color_);
      break;
    case Kind::GRADIENT_RECT:
      // Local y grows upward, so the painter's "top" edge is the shape's bottom.
      painter->FillGradient(rect, secondColor_, color_);
      break;
  }
  // Each case breaks out to this point, so both pushes are undone before the next renderer uses
  // the same painter.
  painter->PopTint();
  painter->PopTransform();
}

}  // namespace engine
