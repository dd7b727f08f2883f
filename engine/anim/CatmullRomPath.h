// CatmullRomPath: a smooth curve through a list of points, sampled by a fraction of its length.
#pragma once

#include <vector>

#include "engine/anim/ArcLengthTable.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// The centripetal Catmull-Rom curve through the points, in order: it passes through every
/// point, never loops or cusps between close points, and bends no more than the points ask.
/// The ends continue the first and last legs straight, as if mirrored points lay beyond them.
/// Consecutive repeated points are dropped. No points: every sample is the origin; one point:
/// that point; two: the straight line between them.
class CatmullRomPath {
 public:
  static constexpr int kSamplesPerSegment = 32;

  CatmullRomPath() = default;
  explicit CatmullRomPath(std::vector<Vec3> points);

  const std::vector<Vec3>& Points() const { return points_; }
  float Length() const { return table_.Length(); }

  /// The point `fraction` of the length along (0 the first point, 1 the last; clamped).
  Vec3 PointAt(float fraction) const;
  /// The point at curve parameter `u` in 0..1, each leg between two points an equal share; the
  /// pace is uneven where legs differ in length.
  Vec3 PointAtParameter(float u) const;

 private:
  Vec3 SegmentPoint(std::size_t segment, float t) const;

  std::vector<Vec3> points_;
  ArcLengthTable table_;
};

}  // namespace engine
