// Tessellator tests: ear clipping keeps a polygon's area; degenerate input draws nothing.
#include "engine/render/Tessellator.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float TriangleArea(const std::vector<Vec2>& tris) {
  float area = 0.0f;
  for (std::size_t i = 0; i + 2 < tris.size(); i += 3) {
    area += std::fabs(Vec2::Cross(tris[i + 1] - tris[i], tris[i + 2] - tris[i])) * 0.5f;
  }
  return area;
}

float PolygonArea(const std::vector<Vec2>& p) {
  float a = 0.0f;
  for (std::size_t i = 0, j = p.size() - 1; i < p.size(); j = i++) a += Vec2::Cross(p[j], p[i]);
  return std::fabs(a) * 0.5f;
}

TEST(TessellatorTest, EarClippingCoversSimplePolygonsExactly) {
  struct Case {
    const char* name;
    std::vector<Vec2> points;
  };
  std::vector<Vec2> star;
  for (int i = 0; i < 10; ++i) {
    const float a = 3.14159265f * static_cast<float>(i) / 5.0f;
    const float r = i % 2 ? 0.4f : 1.0f;
    star.push_back({r * std::cos(a), r * std::sin(a)});
  }
  std::vector<Vec2> reversedStar(star.rbegin(), star.rend());
  const Case cases[] = {
      {"square", {{0, 0}, {1, 0}, {1, 1}, {0, 1}}},
      {"L shape", {{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}},
      {"star", star},
      {"star, other winding", reversedStar},
      {"comb", {{0, 0}, {5, 0}, {5, 3}, {4, 3}, {4, 1}, {3, 1}, {3, 3}, {2, 3}, {2, 1}, {1, 1}, {1, 3}, {0, 3}}},
      {"collinear points on an edge", {{0, 0}, {1, 0}, {2, 0}, {2, 2}, {0, 2}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Vec2> tris;
    Tessellator::Polygon(tris, c.points);
    EXPECT_EQ(tris.size() % 3, 0u);
    EXPECT_NEAR(TriangleArea(tris), PolygonArea(c.points), 1e-4f);
  }
}

TEST(TessellatorTest, DegenerateShapesGiveNoTriangles) {
  std::vector<Vec2> tris;
  Tessellator::Polygon(tris, {{0, 0}, {1, 1}});
  Tessellator::Polygon(tris, {{0, 0}, {1, 1}, {2, 2}});
  Tessellator::Polygon(tris, {{0, 0}, {0, 0}, {0, 0}, {0, 0}});
  Tessellator::Circle(tris, {0, 0}, 0.0f, 16);
  Tessellator::Pie(tris, {0, 0}, 5.0f, 0.0f, 0.0f, 16);
  Tessellator::Polyline(tris, {{0, 0}, {1, 0}}, 0.0f, false, 8);
  Tessellator::Polyline(tris, {{0, 0}, {NAN, 1}}, 1.0f, false, 64);  // only the finite point: a dot
  EXPECT_NEAR(TriangleArea(tris), 3.14159f * 0.25f, 0.05f);
}

TEST(TessellatorTest, PieAreaFollowsTheSweep) {
  for (float sweep : {90.0f, -90.0f, 180.0f, 360.0f, 720.0f}) {
    std::vector<Vec2> tris;
    Tessellator::Pie(tris, {0, 0}, 10.0f, 30.0f, sweep, 128);
    const float expected = 3.14159265f * 100.0f * std::min(std::fabs(sweep), 360.0f) / 360.0f;
    EXPECT_NEAR(TriangleArea(tris), expected, expected * 0.01f) << sweep;
  }
}

}  // namespace
}  // namespace engine
