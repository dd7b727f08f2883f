// PlanarGeometry: monotone-chain hulls and ear clipping over plain float vectors.
#include "engine/physics/PlanarGeometry.h"

#include <algorithm>
#include <cmath>

namespace engine::planar {
namespace {

bool Finite(Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

float Cross(Vec2 o, Vec2 a, Vec2 b) { return Vec2::Cross(a - o, b - o); }

// Tolerance for "these three points are collinear", relative to the lengths involved, so the
// test means the same for a 1 cm diamond and a 10 m wall.
bool NearlyCollinear(Vec2 a, Vec2 b, Vec2 c) {
  const float scale = (b - a).Length() * (c - b).Length();
  return std::fabs(Cross(a, b, c)) <= 1e-6f * scale;
}

// Inclusive: a point on the boundary counts, so ear clipping never cuts through a vertex that
// merely touches the candidate ear.
bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  return Cross(a, b, p) >= 0.0f && Cross(b, c, p) >= 0.0f && Cross(c, a, p) >= 0.0f;
}

std::vector<Vec2> WithoutCollinear(std::vector<Vec2> ring) {
  bool changed = true;
  while (changed && ring.size() >= 3) {
    changed = false;
    for (std::size_t i = 0; i < ring.size() && ring.size() >= 3; ++i) {
      const std::size_t n = ring.size();
      const Vec2 prev = ring[(i + n - 1) % n];
      const Vec2 next = ring[(i + 1) % n];
      if (NearlyCollinear(prev, ring[i], next)) {
        ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
        changed = true;
        --i;
      }
    }
  }
  return ring;
}

}  // namespace

bool AllFinite(std::span<const Vec2> points) {
  return std::all_of(points.begin(), points.end(), Finite);
}

std::vector<Vec2> WithoutNearDuplicates(std::span<const Vec2> points, float minDistance) {
  std::vector<Vec2> out;
  out.reserve(points.size());
  const float minSq = minDistance * minDistance;
  for (Vec2 p : points) {
    if (!Finite(p)) continue;
    if (!out.empty() && (p - out.back()).SqrLength() < minSq) continue;
    out.push_back(p);
  }
  return out;
}

float DoubleSignedArea(std::span<const Vec2> outline) {
  // Measured from the first corner: far from the origin, crossing absolute coordinates loses
  // the area of a thin sliver in rounding and can even make one look solid.
  float sum = 0.0f;
  const std::size_t n = outline.size();
  if (n < 3) return 0.0f;
  const Vec2 origin = outline[0];
  for (std::size_t i = 1; i + 1 < n; ++i) sum += Vec2::Cross(outline[i] - origin, outline[i + 1] - origin);
  return sum;
}

std::vector<Vec2> ConvexHull(std::span<const Vec2> points, float weld) {
  std::vector<Vec2> sorted;
  sorted.reserve(points.size());
  for (Vec2 p : points) {
    if (Finite(p)) sorted.push_back(p);
  }
  std::sort(sorted.begin(), sorted.end(), [](Vec2 a, Vec2 b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
  if (sorted.size() < 3) return {};

  // Andrew's monotone chain: lower hull left to right, then upper hull back.
  std::vector<Vec2> hull(2 * sorted.size());
  std::size_t k = 0;
  for (Vec2 p : sorted) {
    while (k >= 2 && Cross(hull[k - 2], hull[k - 1], p) <= 0.0f) --k;
    hull[k++] = p;
  }
  const std::size_t lower = k + 1;
  for (std::size_t i = sorted.size() - 1; i-- > 0;) {
    while (k >= lower && Cross(hull[k - 2], hull[k - 1], sorted[i]) <= 0.0f) --k;
    hull[k++] = sorted[i];
  }
  hull.resize(k - 1);  // the last point repeats the first

  // Merge corners closer than the weld distance, then drop what became collinear.
  const float weldSq = weld * weld;
  std::vector<Vec2> welded;
  for (Vec2 p : hull) {
    if (!welded.empty() && (p - welded.back()).SqrLength() < weldSq) continue;
    welded.push_back(p);
  }
  while (welded.size() >= 2 && (welded.back() - welded.front()).SqrLength() < weldSq) welded.pop_back();
  welded = WithoutCollinear(std::move(welded));
  if (welded.size() < 3) return {};
  return welded;
}

bool IsConvex(std::span<const Vec2> outline) {
  const std::size_t n = outline.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const float c = Cross(outline[i], outline[(i + 1) % n], outline[(i + 2) % n]);
    if (c == 0.0f) continue;
    const int s = c > 0.0f ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // A convex outline turns once around: reject star shapes whose corners all turn one way.
  float turned = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = outline[(i + 1) % n] - outline[i];
    const Vec2 b = outline[(i + 2) % n] - outline[(i + 1) % n];
    turned += std::atan2(Vec2::Cross(a, b), Vec2::Dot(a, b));
  }
  return sign != 0 && std::fabs(std::fabs(turned) - 6.2831853f) < 0.01f;
}

std::vector<std::vector<Vec2>> SplitConvex(std::span<const Vec2> hull, std::size_t maxVertices) {
  std::vector<std::vector<Vec2>> pieces;
  const std::size_t n = hull.size();
  if (n < 3 || maxVertices < 3) return pieces;
  if (n <= maxVertices) {
    pieces.emplace_back(hull.begin(), hull.end());
    return pieces;
  }
  // Fans around the first vertex; neighbouring fans share an edge, so no gap opens.
  for (std::size_t start = 1; start + 1 < n;) {
    const std::size_t end = std::min(start + maxVertices - 2, n - 1);
    std::vector<Vec2> piece{hull[0]};
    piece.insert(piece.end(), hull.begin() + static_cast<std::ptrdiff_t>(start),
                 hull.begin() + static_cast<std::ptrdiff_t>(end) + 1);
    pieces.push_back(std::move(piece));
    start = end;
  }
  return pieces;
}

std::vector<std::vector<Vec2>> Triangulate(std::span<const Vec2> outline) {
  std::vector<Vec2> ring(outline.begin(), outline.end());
  if (!AllFinite(ring)) return {};
  if (DoubleSignedArea(ring) < 0.0f) std::reverse(ring.begin(), ring.end());
  ring = WithoutCollinear(std::move(ring));
  std::vector<std::vector<Vec2>> triangles;
  if (ring.size() < 3 || DoubleSignedArea(ring) <= 0.0f) return triangles;

  while (ring.size() > 3) {
    const std::size_t n = ring.size();
    bool clipped = false;
    for (std::size_t i = 0; i < n; ++i) {
      const Vec2 a = ring[(i + n - 1) % n];
      const Vec2 b = ring[i];
      const Vec2 c = ring[(i + 1) % n];
      if (Cross(a, b, c) <= 0.0f) continue;  // reflex corner: not an ear
      bool blocked = false;
      for (std::size_t j = 0; j < n && !blocked; ++j) {
        const Vec2 p = ring[j];
        if (p == a || p == b || p == c) continue;
        blocked = InTriangle(p, a, b, c);
      }
      if (blocked) continue;
      triangles.push_back({a, b, c});
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i));
      clipped = true;
      break;
    }
    if (clipped) continue;
    // Clipping can leave three corners in a line, which are never ears; drop them and retry.
    const std::size_t before = ring.size();
    ring = WithoutCollinear(std::move(ring));
    if (ring.size() == before) return {};  // crossing or degenerate outline
  }
  if (ring.size() == 3) triangles.push_back(ring);
  return triangles;
}

}  // namespace engine::planar
