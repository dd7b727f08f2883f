// Tessellator tests: ear clipping keeps a polygon's area, convex shapes come as slices; degenerate input draws nothing.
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

// Convex shapes are cut in slices from the top: the same area with no overlap, boxes not much
// larger than the triangles (a software rasteriser walks each box), and no two triangles in a
// row that make an upright rectangle (SDL would fill that as a rectangle, rounding otherwise).
TEST(TessellatorTest, ConvexShapesAreSlicesThatTileTheShape) {
  struct Case {
    const char* name;
    std::vector<Vec2> triangles;
    float area;
  };
  std::vector<Case> cases;
  for (int segments : {12, 48, 128}) {
    Case c{"circle", {}, 0.0f};
    Tessellator::Circle(c.triangles, {100.5f, 80.25f}, 50.0f, segments);
    c.area = 0.5f * static_cast<float>(segments) * 2500.0f * std::sin(2.0f * 3.14159265f / static_cast<float>(segments));
    cases.push_back(std::move(c));
  }
  std::vector<Vec2> ellipse;
  for (int i = 0; i < 48; ++i) {
    const float a = 2.0f * 3.14159265f * static_cast<float>(i) / 48.0f;
    ellipse.push_back({40.0f * std::cos(a) + 7.0f * std::sin(a), 12.0f * std::sin(a)});
  }
  // Its middle slice is an upright rectangle, whose two triangles must not come in a row.
  const std::vector<Vec2> chamfered{{5, 0}, {25, 0}, {30, 5}, {30, 15}, {25, 20}, {5, 20}, {0, 15}, {0, 5}};
  for (const auto& [name, outline] : {std::pair{"tilted ellipse", ellipse}, std::pair{"chamfered box", chamfered}}) {
    Case c{name, {}, PolygonArea(outline)};
    Tessellator::Polygon(c.triangles, outline);
    cases.push_back(std::move(c));
  }
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.triangles.size() % 3, 0u);
    EXPECT_NEAR(TriangleArea(c.triangles), c.area, c.area * 1e-4f);
    float boxes = 0.0f;
    const auto upright = [&](std::size_t t) {
      // The two triangles from t share an edge and their four corners take two x and two y values.
      std::vector<float> xs, ys;
      for (std::size_t k = t; k < t + 6; ++k) {
        xs.push_back(c.triangles[k].x);
        ys.push_back(c.triangles[k].y);
      }
      std::sort(xs.begin(), xs.end());
      std::sort(ys.begin(), ys.end());
      return std::unique(xs.begin(), xs.end()) - xs.begin() == 2 && std::unique(ys.begin(), ys.end()) - ys.begin() == 2;
    };
    for (std::size_t t = 0; t + 2 < c.triangles.size(); t += 3) {
      const auto [x0, x1] = std::minmax({c.triangles[t].x, c.triangles[t + 1].x, c.triangles[t + 2].x});
      const auto [y0, y1] = std::minmax({c.triangles[t].y, c.triangles[t + 1].y, c.triangles[t + 2].y});
      boxes += (x1 - x0) * (y1 - y0);
      if (t + 5 < c.triangles.size()) {
        EXPECT_FALSE(upright(t)) << "triangles " << t / 3 << " and " << t / 3 + 1;
      }
    }
    EXPECT_LT(boxes, 2.5f * c.area);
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
