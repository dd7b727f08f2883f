// CatmullRomPath: Barry-Goldman evaluation of centripetal segments, mirrored end points.
#include "engine/anim/CatmullRomPath.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

// Knot spacing for centripetal parametrisation: the square root of the chord length; a chord
// of no length would divide by zero, so it gets a tiny spacing instead.
float KnotStep(Vec3 a, Vec3 b) { return std::max(std::sqrt(Vec3::Distance(a, b)), 1e-4f); }

// Gives a at ta and b at tb, and extrapolates outside that span, which SegmentPoint relies on for
// a1 and a3. ta and tb must differ, hence the minimum in KnotStep.
Vec3 Blend(Vec3 a, Vec3 b, float ta, float tb, float t) {
  return a * ((tb - t) / (tb - ta)) + b * ((t - ta) / (tb - ta));
}

}  // namespace

CatmullRomPath::CatmullRomPath(std::vector<Vec3> points) {
  for (const Vec3& p : points) {
    // Compares with the last point kept, so A, A, B, A becomes A, B, A: only neighbouring repeats
    // go.
    if (points_.empty() || points_.back() != p) points_.push_back(p);
  }
  if (points_.size() >= 2) {
    const int samples = kSamplesPerSegment * static_cast<int>(points_.size() - 1);
    // Samples through PointAtParameter because PointAt reads the very table being built. With
    // fewer than two points the table stays empty and Length is 0.
    table_ = ArcLengthTable([this](float u) { return PointAtParameter(u); }, samples);
  }
}

// Needs i + 1 to be a valid index, so at least two points. u runs from points_[i] at 0 to
// points_[i + 1] at 1.
Vec3 CatmullRomPath::SegmentPoint(std::size_t i, float u) const {
  const std::size_t last = points_.size() - 1;
  const Vec3 p1 = points_[i];
  const Vec3 p2 = points_[i + 1];
  // At either end the missing neighbour is mirrored: with p1 at 0 and p2 at 4 on an axis, p0
  // becomes -4.
  const Vec3 p0 = i > 0 ? points_[i - 1] : p1 * 2.0f - p2;
  const Vec3 p3 = i + 1 < last ? points_[i + 2] : p2 * 2.0f - p1;
  const float t0 = 0.0f;
  const float t1 = t0 + KnotStep(p0, p1);
  const float t2 = t1 + KnotStep(p1, p2);
  const float t3 = t2 + KnotStep(p2, p3);
  const float t = t1 + (t2 - t1) * u;
  const Vec3 a1 = Blend(p0, p1, t0, t1, t);
  const Vec3 a2 = Blend(p1, p2, t1, t2, t);
  const Vec3 a3 = Blend(p2, p3, t2, t3, t);
  const Vec3 b1 = Blend(a1, a2, t0, t2, t);
  const Vec3 b2 = Blend(a2, a3, t1, t3, t);
  return Blend(b1, b2, t1, t2, t);
}

Vec3 CatmullRomPath::PointAtParameter(float u) const {
  if (points_.empty()) return {};
  if (points_.size() == 1) return points_.front();
  const float clamped = std::clamp(u, 0.0f, 1.0f);
  if (clamped >= 1.0f) return points_.back();
  const float scaled = clamped * static_cast<float>(points_.size() - 1);
  // With 4 points, u = 0.5 scales to 1.5: segment 1, halfway. The minimum keeps a product rounded
  // up to the last point inside the last segment.
  const std::size_t segment = std::min(static_cast<std::size_t>(scaled), points_.size() - 2);
  return SegmentPoint(segment, scaled - static_cast<float>(segment));
}

Vec3 CatmullRomPath::PointAt(float fraction) const {
  if (points_.size() < 2) return PointAtParameter(0.0f);
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  // The ends answer the stored points themselves, free of rounding from the table and the blends.
  if (f <= 0.0f) return points_.front();
  if (f >= 1.0f) return points_.back();
  return PointAtParameter(table_.ParameterAt(f));
}

}  // namespace engine
