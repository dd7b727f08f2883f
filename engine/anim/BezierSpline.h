// BezierSpline: a chain of cubic Bezier curves placed on an object, sampled by a fraction of its length.
#pragma once

#include <vector>

#include "engine/anim/ArcLengthTable.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// Control points in the object's local space: a start point, then per curve two handles and an
/// end point, 3n + 1 in all; each curve starts where the previous one ends. Points beyond the
/// last whole curve are ignored with a warning. With fewer than four points the spline is the
/// straight line from the first point to the last (a single point: that point; none: the
/// object's origin). Samples come out in world space; the even pace is measured in local space.
class BezierSpline : public Component {
 public:
  static constexpr int kSamplesPerCurve = 32;

  BezierSpline() = default;
  explicit BezierSpline(std::vector<Vec3> controlPoints);

  void SetControlPoints(std::vector<Vec3> controlPoints);
  const std::vector<Vec3>& ControlPoints() const { return points_; }
  int CurveCount() const { return points_.size() >= 4 ? static_cast<int>((points_.size() - 1) / 3) : 0; }
  /// Local length.
  float Length() const { return table_.Length(); }

  /// The world point `fraction` of the length along (0 start, 1 end, clamped).
  Vec3 PointAt(float fraction) const;
  /// The world point at spline parameter `t` in 0..1, each curve an equal share of it.
  Vec3 PointAtParameter(float t) const;
  /// The unit world direction of travel `fraction` of the length along.
  Vec3 DirectionAt(float fraction) const;

 private:
  Vec3 LocalPoint(float t) const;
  Vec3 LocalDerivative(float t) const;

  std::vector<Vec3> points_;
  ArcLengthTable table_;
};

}  // namespace engine
