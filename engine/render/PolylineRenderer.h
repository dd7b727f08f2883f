// PolylineRenderer: a line of a given width through a list of points, with round joins.
#pragma once

#include <vector>

#include "engine/render/Renderer.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// Points are world positions (the default) or local to the object when world space is off.
/// The width is in world units; a line of fewer than two points draws a dot of that width
/// when it has one point and nothing when it has none.
class PolylineRenderer : public Renderer {
 public:
  int PositionCount() const { return static_cast<int>(points_.size()); }
  /// Grows with copies of the last point (the origin when empty) or drops the tail.
  void SetPositionCount(int count);
  /// Out-of-range indices are ignored (reads answer the origin).
  void SetPosition(int index, Vec3 point);
  Vec3 GetPosition(int index) const;
  void SetPositions(std::vector<Vec3> points) { points_ = std::move(points); }
  const std::vector<Vec3>& Positions() const { return points_; }

  float Width() const { return width_; }
  void SetWidth(float width) { width_ = width < 0.0f ? 0.0f : width; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  bool UseWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool world) { worldSpace_ = world; }
  /// Joins the last point back to the first.
  bool Loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }

  void Draw(RenderContext& context) override;

 private:
  std::vector<Vec3> points_;
  std::vector<Vec2> screen_;
  float width_ = 0.1f;
  Color color_ = Color::White();
  bool worldSpace_ = true;
  bool loop_ = false;
};

}  // namespace engine
