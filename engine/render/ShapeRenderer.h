// ShapeRenderer: a flat shape in its object's xy plane: circle, polygon, star, rounded rectangle or gradient.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// Sizes are world units in the object's local plane (scaled and rotated with it). Filled, or
/// outlined with OutlineWidth. A gradient is a rectangle from Color() at the top to
/// SecondColor() at the bottom, always filled.
class ShapeRenderer : public Renderer {
 public:
  enum class Kind { CIRCLE, POLYGON, STAR, ROUNDED_RECT, GRADIENT_RECT };

  void SetCircle(float radius);
  /// Any simple polygon, points in order, local units.
  void SetPolygon(std::vector<Vec2> points);
  void SetStar(int points, float outerRadius, float innerRadius);
  /// A rectangle of `size` centred on the origin with rounded corners.
  void SetRoundedRect(Vec2 size, float cornerRadius);
  void SetGradientRect(Vec2 size, Color top, Color bottom);

  Kind GetKind() const { return kind_; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Color SecondColor() const { return secondColor_; }
  void SetSecondColor(Color color) { secondColor_ = color; }
  bool Filled() const { return filled_; }
  /// Outlined instead of filled, with the outline this wide (world units).
  void SetOutline(float width);
  void SetFilled() { filled_ = true; }
  float OutlineWidth() const { return outlineWidth_; }

  float Radius() const { return radius_; }
  Vec2 Size() const { return size_; }

  void Draw(RenderContext& context) override;

 private:
  std::vector<Vec2> Outline() const;

  Kind kind_ = Kind::CIRCLE;
  Color color_ = Color::White();
  Color secondColor_ = Color::Black();
  bool filled_ = true;
  float outlineWidth_ = 0.1f;
  float radius_ = 0.5f;
  float innerRadius_ = 0.25f;
  int starPoints_ = 5;
  Vec2 size_{1.0f, 1.0f};
  float cornerRadius_ = 0.0f;
  std::vector<Vec2> polygon_;
};

}  // namespace engine
