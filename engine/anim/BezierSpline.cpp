// BezierSpline: Bernstein evaluation per curve and an arc-length table over the chain.
#include "engine/anim/BezierSpline.h"

#include <algorithm>

#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"

namespace engine {

// Evaluates a chain of cubic curves in local space and takes the results to world space on the way
// out. SetControlPoints replaces the points and then rebuilds the arc-length table from them, so
// the two stay in step. Queries by fraction go through that table to a spline parameter, while
// PointAtParameter skips it.
BezierSpline::BezierSpline(std::vector<Vec3> controlPoints) { SetControlPoints(std::move(controlPoints)); }

void BezierSpline::SetControlPoints(std::vector<Vec3> controlPoints) {
  points_ = std::move(controlPoints);
  if (points_.size() >= 4) {
    // Integer division rounds down to 3n + 1 points: 9 points give 8 / 3 * 3 + 1 = 7, so the last
    // two are dropped.
    const std::size_t whole = (points_.size() - 1) / 3 * 3 + 1;
    if (whole != points_.size()) {
      Log::Warning("Bezier spline points beyond the last whole curve are ignored");
      points_.resize(whole);
    }
  }
  const int samples = std::max(1, CurveCount()) * kSamplesPerCurve;
  // The points must already be in place, since the table calls LocalPoint while it is built. It
  // keeps lengths only, so the captured `this` is not held afterwards.
  table_ = ArcLengthTable([this](float t) { return LocalPoint(t); }, samples);
}

Vec3 BezierSpline::LocalPoint(float t) const {
  if (points_.empty()) return {};
  const float u = std::clamp(t, 0.0f, 1.0f);
  if (points_.size() < 4) return Vec3::Lerp(points_.front(), points_.back(), u);
  const int curves = CurveCount();
  // With 2 curves, u = 0.75 gives curve 1 and s = 0.5. At u = 1 the product equals the curve
  // count, and the minimum keeps the last curve with s = 1.
  const int curve = std::min(static_cast<int>(u * static_cast<float>(curves)), curves - 1);
  const float s = u * static_cast<float>(curves) - static_cast<float>(curve);
  const std::size_t i = static_cast<std::size_t>(curve) * 3;
  const float r = 1.0f - s;
  return points_[i] * (r * r * r) + points_[i + 1] * (3.0f * r * r * s) +
         points_[i + 2] * (3.0f * r * s * s) + points_[i + 3] * (s * s * s);
}

// The slope is taken by the curve's own 0..1 parameter and not scaled by the curve count.
// DirectionAt normalizes it, so only its direction matters there.
Vec3 BezierSpline::LocalDerivative(float t) const {
  if (points_.size() < 2) return {};
  if (points_.size() < 4) return points_.back() - points_.front();
  const float u = std::clamp(t, 0.0f, 1.0f);
  const int curves = CurveCount();
  const int curve = std::min(static_cast<int>(u * static_cast<float>(curves)), curves - 1);
  const float s = u * static_cast<float>(curves) - static_cast<float>(curve);
  const std::size_t i = static_cast<std::size_t>(curve) * 3;
  const float r = 1.0f - s;
  return (points_[i + 1] - points_[i]) * (3.0f * r * r) + (points_[i + 2] - points_[i + 1]) * (6.0f * r * s) +
         (points_[i + 3] - points_[i + 2]) * (3.0f * s * s);
}

Vec3 BezierSpline::PointAtParameter(float t) const { return GetTransform().TransformPoint(LocalPoint(t)); }

Vec3 BezierSpline::PointAt(float fraction) const {
  return GetTransform().TransformPoint(LocalPoint(table_.ParameterAt(fraction)));
}

Vec3 BezierSpline::DirectionAt(float fraction) const {
  const Vec3 local = LocalDerivative(table_.ParameterAt(fraction));
  return GetTransform().TransformDirection(local).Normalized();
}

}  // namespace engine
