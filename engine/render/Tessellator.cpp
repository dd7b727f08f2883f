// Tessellator: turns circles, pies, rounded rectangles, polygons and wide polylines into triangles.
#include "engine/render/Tessellator.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

constexpr float kPi = 3.14159265358979323846f;
constexpr float kDegToRad = kPi / 180.0f;

// Angle 0 is up and angles grow clockwise on a y-down screen.
Vec2 OnCircle(Vec2 center, float radius, float radians) {
  return {center.x + radius * std::sin(radians), center.y - radius * std::cos(radians)};
}

Vec2 Rotated(Vec2 v, float radians) {
  const float s = std::sin(radians), c = std::cos(radians);
  return {v.x * c - v.y * s, v.x * s + v.y * c};
}

Vec2 PerpLeft(Vec2 v) { return {-v.y, v.x}; }

void Triangle(std::vector<Vec2>& out, Vec2 a, Vec2 b, Vec2 c) {
  out.push_back(a);
  out.push_back(b);
  out.push_back(c);
}

// A fan around `center` from `start` turning by `radians` and ending exactly on `end`: shared
// corners must be bit-identical, or the rasteriser leaves pinholes along the seams.
void Arc(std::vector<Vec2>& out, Vec2 center, Vec2 start, Vec2 end, float radians, int fullSegments) {
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(radians) / (2.0f * kPi) * fullSegments)));
  const Vec2 arm = start - center;
  Vec2 prev = start;
  for (int i = 1; i <= n; ++i) {
    const Vec2 next = i == n ? end : center + Rotated(arm, radians * static_cast<float>(i) / static_cast<float>(n));
    Triangle(out, center, prev, next);
    prev = next;
  }
}

// A convex polygon (either winding) as slices from its top down: each triangle joins the two
// sides, taking the next point of whichever side comes next going down, so no triangle's box is
// much larger than the triangle (a software rasteriser walks every box), where a fan from the
// centre or a corner is all long slivers. The union is the same polygon, and a rasteriser with
// a fill rule gives every pixel to exactly one triangle either way. The slices that advance one
// side are listed before those of the other, so no two triangles in a row make up an upright
// rectangle (SDL's software renderer would fill that as a rectangle, with other edge rounding).
void ConvexSlices(std::vector<Vec2>& out, const std::vector<Vec2>& ring) {
  const std::size_t n = ring.size();
  if (n < 3) return;
  std::size_t top = 0;
  for (std::size_t i = 1; i < n; ++i) {
    if (ring[i].y < ring[top].y || (ring[i].y == ring[top].y && ring[i].x < ring[top].x)) top = i;
  }
  static thread_local std::vector<Vec2> later;
  later.clear();
  std::size_t a = (top + 1) % n, b = (top + n - 1) % n;
  Triangle(out, ring[top], ring[a], ring[b]);
  for (std::size_t left = n - 3; left > 0; --left) {
    const std::size_t na = (a + 1) % n, nb = (b + n - 1) % n;
    if (ring[na].y <= ring[nb].y) {
      Triangle(out, ring[a], ring[na], ring[b]);
      a = na;
    } else {
      Triangle(later, ring[b], ring[nb], ring[a]);
      b = nb;
    }
  }
  out.insert(out.end(), later.begin(), later.end());
}

bool IsConvex(const std::vector<Vec2>& p) {
  const std::size_t n = p.size();
  if (n < 3) return false;
  int sign = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n], c = p[(i + 2) % n];
    const float turn = Vec2::Cross(b - a, c - b);
    if (turn == 0.0f) continue;
    const int s = turn > 0.0f ? 1 : -1;
    if (sign != 0 && s != sign) return false;
    sign = s;
  }
  // Turning one way all round can still wind twice (a pentagram's points in star order).
  float angle = 0.0f;
  for (std::size_t i = 0; i < n; ++i) {
    const Vec2 d0 = p[(i + 1) % n] - p[i], d1 = p[(i + 2) % n] - p[(i + 1) % n];
    angle += std::atan2(Vec2::Cross(d0, d1), Vec2::Dot(d0, d1));
  }
  return sign != 0 && std::fabs(std::fabs(angle) - 2.0f * kPi) < 0.1f;
}

std::vector<Vec2> WithoutRepeats(const std::vector<Vec2>& points, bool closed) {
  std::vector<Vec2> clean;
  clean.reserve(points.size());
  for (const Vec2& p : points) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y)) continue;
    if (clean.empty() || (p - clean.back()).SqrLength() > 1e-8f) clean.push_back(p);
  }
  if (closed && clean.size() > 1 && (clean.front() - clean.back()).SqrLength() <= 1e-8f) clean.pop_back();
  return clean;
}

float SignedArea(const std::vector<Vec2>& p) {
  float area = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) area += Vec2::Cross(p[j], p[i]);
  return area * 0.5f;
}

bool InTriangle(Vec2 p, Vec2 a, Vec2 b, Vec2 c) {
  const float d1 = Vec2::Cross(b - a, p - a);
  const float d2 = Vec2::Cross(c - b, p - b);
  const float d3 = Vec2::Cross(a - c, p - c);
  // Points on an edge count as inside, so a reflex vertex touching the ear blocks it.
  return d1 >= 0.0f && d2 >= 0.0f && d3 >= 0.0f;
}

}  // namespace

int Tessellator::SegmentsFor(float radiusPx) {
  if (!(radiusPx > 0.0f)) return 12;
  return std::clamp(static_cast<int>(std::ceil(std::sqrt(radiusPx) * 6.0f)), 12, 128);
}

void Tessellator::CircleRim(std::vector<Vec2>& rim, Vec2 center, float radius, int segments) {
  if (!(radius > 0.0f)) return;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    rim.push_back(OnCircle(center, radius, 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments)));
  }
}

void Tessellator::Slices(std::vector<Vec2>& out, const std::vector<Vec2>& convex) { ConvexSlices(out, convex); }

void Tessellator::Circle(std::vector<Vec2>& out, Vec2 center, float radius, int segments) {
  static thread_local std::vector<Vec2> rim;
  rim.clear();
  CircleRim(rim, center, radius, segments);
  ConvexSlices(out, rim);
}

void Tessellator::Ring(std::vector<Vec2>& out, Vec2 center, float radius, float width, int segments) {
  static thread_local std::vector<Vec2> inner, outer;
  inner.clear();
  outer.clear();
  RingRims(inner, outer, center, radius, width, segments);
  RingBetween(out, inner, outer);
}

void Tessellator::RingBetween(std::vector<Vec2>& out, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer) {
  const std::size_t n = std::min(inner.size(), outer.size());
  for (std::size_t i = 0; i < n; ++i) {
    const std::size_t j = (i + 1) % n;
    Triangle(out, inner[i], outer[i], outer[j]);
    Triangle(out, inner[i], outer[j], inner[j]);
  }
}

void Tessellator::RingRims(std::vector<Vec2>& inner, std::vector<Vec2>& outer, Vec2 center, float radius, float width,
                           int segments) {
  if (!(width > 0.0f) || !(radius > 0.0f)) return;
  const float in = std::max(radius - width * 0.5f, 0.0f);
  const float out = radius + width * 0.5f;
  segments = std::max(segments, 3);
  for (int i = 0; i < segments; ++i) {
    const float a = 2.0f * kPi * static_cast<float>(i) / static_cast<float>(segments);
    inner.push_back(OnCircle(center, in, a));
    outer.push_back(OnCircle(center, out, a));
  }
}

void Tessellator::Pie(std::vector<Vec2>& out, Vec2 center, float radius, float startDeg, float sweepDeg,
                      int segments) {
  if (!(radius > 0.0f) || !std::isfinite(startDeg) || !std::isfinite(sweepDeg)) return;
  sweepDeg = std::clamp(sweepDeg, -360.0f, 360.0f);
  if (std::fabs(sweepDeg) < 1e-4f) return;
  const int n = std::max(1, static_cast<int>(std::ceil(std::fabs(sweepDeg) / 360.0f * std::max(segments, 3))));
  const float start = startDeg * kDegToRad;
  const float sweep = sweepDeg * kDegToRad;
  Vec2 prev = OnCircle(center, radius, start);
  for (int i = 1; i <= n; ++i) {
    const Vec2 next = OnCircle(center, radius, start + sweep * static_cast<float>(i) / static_cast<float>(n));
    Triangle(out, center, prev, next);
    prev = next;
  }
}

std::vector<Vec2> Tessellator::RoundedRectOutline(float x, float y, float w, float h, float radius,
                                                  int cornerSegments) {
  std::vector<Vec2> outline;
  if (!(w > 0.0f) || !(h > 0.0f)) return outline;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0.0f) return {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}};
  cornerSegments = std::max(cornerSegments, 1);
  const Vec2 centers[4] = {{x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
  const float starts[4] = {1.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // left, up, right, down
  for (int c = 0; c < 4; ++c) {
    for (int i = 0; i <= cornerSegments; ++i) {
      const float a = starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(cornerSegments);
      const Vec2 p = OnCircle(centers[c], r, a);
      if (outline.empty() || (p - outline.back()).SqrLength() > 1e-8f) outline.push_back(p);
    }
  }
  if (outline.size() > 1 && (outline.front() - outline.back()).SqrLength() <= 1e-8f) outline.pop_back();
  return outline;
}

void Tessellator::RoundedRect(std::vector<Vec2>& out, float x, float y, float w, float h, float radius,
                              int cornerSegments) {
  if (!(w > 0.0f) || !(h > 0.0f)) return;
  const float r = std::clamp(radius, 0.0f, std::min(w, h) * 0.5f);
  if (r <= 0.0f) {
    Triangle(out, {x, y}, {x + w, y}, {x + w, y + h});
    Triangle(out, {x, y}, {x + w, y + h}, {x, y + h});
    return;
  }
  cornerSegments = std::max(cornerSegments, 1);
  // The corner centres and arc points as RoundedRectOutline computes them, bit for bit.
  const Vec2 centers[4] = {{x + r, y + r}, {x + w - r, y + r}, {x + w - r, y + h - r}, {x + r, y + h - r}};
  const float starts[4] = {1.5f * kPi, 0.0f, 0.5f * kPi, kPi};  // left, up, right, down
  auto arc = [&](int c, int i) {
    return OnCircle(centers[c], r, starts[c] + 0.5f * kPi * static_cast<float>(i) / static_cast<float>(cornerSegments));
  };
  auto fan = [&](int c) {
    Vec2 prev = arc(c, 0);
    for (int i = 1; i <= cornerSegments; ++i) {
      const Vec2 next = arc(c, i);
      Triangle(out, centers[c], prev, next);
      prev = next;
    }
  };
  const int n = cornerSegments;
  // Outline corners: top-left arc ends at the top, top-right starts there, and so on round.
  const Vec2 topLeft = arc(0, n), topRight = arc(1, 0), rightTop = arc(1, n), rightBottom = arc(2, 0);
  const Vec2 bottomRight = arc(2, n), bottomLeft = arc(3, 0), leftBottom = arc(3, n), leftTop = arc(0, 0);
  const bool middle = centers[1].x > centers[0].x;  // not when the radius is half the width
  const bool sides = centers[3].y > centers[0].y;   // not when the radius is half the height
  // The middle band is three quads (above, between and below the corner centres) so that every
  // seam joins two pieces along one shared edge: a T-junction would open or overlap by a pixel
  // once a rasteriser rounds the vertices. First halves of the quads, a corner, then the second
  // halves: no two triangles of one quad are neighbours in the list.
  const Vec2 &tl = centers[0], &tr = centers[1], &br = centers[2], &bl = centers[3];
  if (middle) {
    Triangle(out, topLeft, topRight, tr);
    if (sides) Triangle(out, tl, tr, br);
    Triangle(out, bl, br, bottomRight);
  }
  if (sides) {
    Triangle(out, leftBottom, leftTop, tl);
    Triangle(out, rightTop, rightBottom, br);
  }
  fan(0);
  if (middle) {
    if (sides) Triangle(out, tl, br, bl);
    Triangle(out, bl, bottomRight, bottomLeft);
    Triangle(out, topLeft, tr, tl);
  }
  if (sides) {
    Triangle(out, leftBottom, tl, bl);
    Triangle(out, rightTop, br, tr);
  }
  fan(1);
  fan(2);
  fan(3);
}

std::vector<int> Tessellator::EarClip(const std::vector<Vec2>& input) {
  std::vector<int> result;
  const std::size_t n = input.size();
  if (n < 3) return result;
  const float area = SignedArea(input);
  if (std::fabs(area) < 1e-9f) return result;
  // Work on an anticlockwise (in math orientation) index ring.
  std::vector<int> ring(n);
  for (std::size_t i = 0; i < n; ++i) ring[i] = static_cast<int>(area > 0.0f ? i : n - 1 - i);

  std::size_t guard = 0;
  std::size_t i = 0;
  while (ring.size() > 3 && guard < 4 * n * n) {
    ++guard;
    const std::size_t m = ring.size();
    const int ia = ring[(i + m - 1) % m], ib = ring[i % m], ic = ring[(i + 1) % m];
    const Vec2 a = input[static_cast<std::size_t>(ia)];
    const Vec2 b = input[static_cast<std::size_t>(ib)];
    const Vec2 c = input[static_cast<std::size_t>(ic)];
    const float turn = Vec2::Cross(b - a, c - b);
    bool ear = turn > 0.0f;
    if (ear) {
      for (std::size_t k = 0; k < m && ear; ++k) {
        const int ik = ring[k];
        if (ik == ia || ik == ib || ik == ic) continue;
        const Vec2 p = input[static_cast<std::size_t>(ik)];
        if ((p - a).SqrLength() < 1e-12f || (p - b).SqrLength() < 1e-12f || (p - c).SqrLength() < 1e-12f) continue;
        if (InTriangle(p, a, b, c)) ear = false;
      }
    } else if (std::fabs(turn) < 1e-9f) {
      // A collinear (or spike) vertex adds no area: drop it.
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      continue;
    }
    if (ear) {
      result.push_back(ia);
      result.push_back(ib);
      result.push_back(ic);
      ring.erase(ring.begin() + static_cast<std::ptrdiff_t>(i % m));
      i = (i + m - 2) % (m - 1);
    } else {
      i = (i + 1) % m;
    }
  }
  if (ring.size() == 3) {
    result.push_back(ring[0]);
    result.push_back(ring[1]);
    result.push_back(ring[2]);
  }
  return result;
}

void Tessellator::Polygon(std::vector<Vec2>& out, const std::vector<Vec2>& points) {
  const std::vector<Vec2> clean = WithoutRepeats(points, true);
  if (IsConvex(clean)) {
    ConvexSlices(out, clean);
    return;
  }
  const std::vector<int> indices = EarClip(clean);
  for (int index : indices) out.push_back(clean[static_cast<std::size_t>(index)]);
}

void Tessellator::Polyline(std::vector<Vec2>& out, const std::vector<Vec2>& points, float width, bool closed,
                           int roundSegments) {
  if (!(width > 0.0f)) return;
  const float hw = width * 0.5f;
  const std::vector<Vec2> p = WithoutRepeats(points, closed);
  if (p.empty()) return;
  if (p.size() == 1) {
    Circle(out, p[0], hw, roundSegments);
    return;
  }
  const std::size_t n = p.size();
  const std::size_t segments = closed && n > 2 ? n : n - 1;
  std::vector<Vec2> sides(segments);  // half-width normal of each segment, shared with the joins
  for (std::size_t i = 0; i < segments; ++i) {
    const Vec2 a = p[i], b = p[(i + 1) % n];
    const Vec2 side = PerpLeft((b - a).Normalized()) * hw;
    sides[i] = side;
    // Split along the centre line so the join fans below meet these triangles at whole edges:
    // a fan centre in the middle of an edge leaves pinholes on the snapping software rasteriser.
    Triangle(out, a + side, b + side, b);
    Triangle(out, a + side, b, a);
    Triangle(out, a, b, b - side);
    Triangle(out, a, b - side, a - side);
  }
  // Joins: fill the wedge on the outer side of each bend with an arc, so the line stays round.
  const std::size_t firstJoin = closed && n > 2 ? 0 : 1;
  const std::size_t lastJoin = closed && n > 2 ? n : n - 1;
  for (std::size_t i = firstJoin; i < lastJoin; ++i) {
    const Vec2 prev = p[(i + n - 1) % n], here = p[i], next = p[(i + 1) % n];
    const Vec2 din = (here - prev).Normalized(), dout = (next - here).Normalized();
    const float cross = Vec2::Cross(din, dout);
    const float dot = Vec2::Dot(din, dout);
    if (dot > 0.9999f) continue;
    const float angle = std::atan2(std::fabs(cross), dot);
    // Turning toward the left normal puts the gap on the right, and the other way round.
    const Vec2 sideIn = sides[(i + segments - 1) % segments], sideOut = sides[i % segments];
    if (cross > 0.0f) Arc(out, here, here - sideIn, here - sideOut, angle, roundSegments);
    else Arc(out, here, here + sideIn, here + sideOut, -angle, roundSegments);
  }
  if (!(closed && n > 2)) {
    Arc(out, p[0], p[0] + sides[0], p[0] - sides[0], kPi, roundSegments);
    Arc(out, p[n - 1], p[n - 1] - sides[segments - 1], p[n - 1] + sides[segments - 1], kPi, roundSegments);
  }
}

}  // namespace engine
