// UIFillGeometry: fill shapes computed in a unit square or on an ellipse, then mapped to the rectangle.
#include "engine/ui/UIFillGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace engine {
namespace {

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

// Arc smoothness: points per whole turn, enough for a ring of a few hundred pixels.
constexpr int kArcPointsPerTurn = 96;

}  // namespace

PixelRect UIFillGeometry::Horizontal(const PixelRect& rect, float amount, bool fromRight) {
  const float w = rect.w * Clamp01(amount);
  return {fromRight ? rect.x + rect.w - w : rect.x, rect.y, w, rect.h};
}

std::vector<Vec2> UIFillGeometry::RadialRect(const PixelRect& rect, float amount, bool clockwise) {
  const float a = Clamp01(amount);
  if (a <= 0.0f) return {};
  const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  const float side = clockwise ? 1.0f : -1.0f;
  // From the unit square [-1, 1]^2 (y down) to the rectangle.
  auto map = [&](float nx, float ny) { return Vec2{c.x + side * nx * rect.w * 0.5f, c.y + ny * rect.h * 0.5f}; };
  if (a >= 1.0f) {
    return {map(-1, -1), map(1, -1), map(1, 1), map(-1, 1)};
  }

  std::vector<Vec2> points{c, map(0, -1)};
  // The corners in sweep order and the fraction of a turn at which the sweep reaches each.
  struct Corner {
    float at;
    float nx, ny;
  };
  constexpr Corner kCorners[] = {{0.125f, 1, -1}, {0.375f, 1, 1}, {0.625f, -1, 1}, {0.875f, -1, -1}};
  for (const Corner& k : kCorners) {
    if (k.at < a) points.push_back(map(k.nx, k.ny));
  }
  const float angle = a * 2.0f * std::numbers::pi_v<float>;
  float dx = std::sin(angle);
  float dy = -std::cos(angle);
  const float reach = std::max(std::fabs(dx), std::fabs(dy));
  dx /= reach;
  dy /= reach;
  const Vec2 end = map(dx, dy);
  const Vec2 last = points.back();
  if (std::fabs(end.x - last.x) > 1e-4f || std::fabs(end.y - last.y) > 1e-4f) points.push_back(end);
  return points;
}

std::vector<Vec2> UIFillGeometry::Arc(Vec2 center, Vec2 radii, float amount, bool clockwise) {
  const float a = Clamp01(amount);
  const int steps = std::max(2, static_cast<int>(std::ceil(a * kArcPointsPerTurn)));
  const float side = clockwise ? 1.0f : -1.0f;
  std::vector<Vec2> points;
  points.reserve(static_cast<std::size_t>(steps) + 1);
  for (int i = 0; i <= steps; ++i) {
    const float angle = a * 2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(steps);
    points.push_back({center.x + side * std::sin(angle) * radii.x, center.y - std::cos(angle) * radii.y});
  }
  return points;
}

std::vector<Vec2> UIFillGeometry::RadialEllipse(const PixelRect& rect, float amount, bool clockwise) {
  const float a = Clamp01(amount);
  if (a <= 0.0f) return {};
  const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  std::vector<Vec2> arc = Arc(c, {rect.w * 0.5f, rect.h * 0.5f}, a, clockwise);
  if (a >= 1.0f) {
    arc.pop_back();  // the whole ellipse: the last point repeats the first
    return arc;
  }
  arc.insert(arc.begin(), c);
  return arc;
}

std::vector<Vec2> UIFillGeometry::RadialRing(const PixelRect& rect, float width, float amount,
                                             bool clockwise) {
  const float a = Clamp01(amount);
  if (a <= 0.0f) return {};
  const Vec2 c{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  const Vec2 outer{rect.w * 0.5f, rect.h * 0.5f};
  const float band = std::clamp(width, 0.0f, std::min(outer.x, outer.y));
  std::vector<Vec2> points = Arc(c, outer, a, clockwise);
  const std::vector<Vec2> inner = Arc(c, {outer.x - band, outer.y - band}, a, clockwise);
  points.insert(points.end(), inner.rbegin(), inner.rend());
  return points;
}

}  // namespace engine
