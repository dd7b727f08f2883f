// Tests of the outline helpers colliders are cut with.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/PlanarGeometry.h"

namespace engine {
namespace {

// Checks the polygon helpers mostly by vertex counts and areas. Area adds up signed areas,
// counter-clockwise being positive, so a piece wound the wrong way lowers the sum instead of
// passing unseen. Each case feeds an outline to a helper and compares the result with the area of
// the shape it came from.
float Area(const std::vector<std::vector<Vec2>>& pieces) {
  float sum = 0.0f;
  for (const auto& p : pieces) sum += 0.5f * planar::DoubleSignedArea(p);
  return sum;
}

TEST(PlanarGeometry, HullDropsInnerCollinearAndWeldedPoints) {
  // Of the eight points, (1,0) and (0,1) lie on edges, (1,1) is inside and (0,2.0001) is within
  // 0.01 of (0,2), which leaves the four corners of a 2 by 2 square.
  const std::vector<Vec2> points{{0, 0}, {1, 0}, {2, 0}, {2, 2}, {1, 1}, {0, 2}, {0, 2.0001f}, {0, 1}};
  const auto hull = planar::ConvexHull(points, 0.01f);
  ASSERT_EQ(hull.size(), 4u);
  EXPECT_NEAR(0.5f * planar::DoubleSignedArea(hull), 4.0f, 1e-3f);  // counter-clockwise
  EXPECT_TRUE(planar::ConvexHull(std::vector<Vec2>{{0, 0}, {1, 1}, {2, 2}}, 0.01f).empty());
}

TEST(PlanarGeometry, ConcaveOutlineIsCutIntoTrianglesCoveringIt) {
  // A U, clockwise.
  const std::vector<Vec2> u{{0, 0}, {0, 3}, {1, 3}, {1, 1}, {2, 1}, {2, 3}, {3, 3}, {3, 0}};
  EXPECT_FALSE(planar::IsConvex(u));
  const auto triangles = planar::Triangulate(u);
  EXPECT_EQ(triangles.size(), 6u);
  // The U is a 3 by 3 square less a 1 by 2 notch, so 9 - 2 = 7; its eight corners give 8 - 2 = 6
  // triangles.
  EXPECT_NEAR(Area(triangles), 7.0f, 1e-4f);
  for (const auto& t : triangles) EXPECT_GT(planar::DoubleSignedArea(t), 0.0f);
  EXPECT_TRUE(planar::Triangulate(std::vector<Vec2>{{0, 0}, {2, 2}, {2, 0}, {0, 2}}).empty());  // a bow tie
}

TEST(PlanarGeometry, ConvexSplitKeepsTheAreaWithinTheVertexLimit) {
  std::vector<Vec2> ring;
  for (int i = 0; i < 20; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 20.0f;
    ring.push_back({std::cos(a), std::sin(a)});
  }
  EXPECT_TRUE(planar::IsConvex(ring));
  const auto pieces = planar::SplitConvex(ring, 8);
  for (const auto& p : pieces) EXPECT_LE(p.size(), 8u);
  EXPECT_NEAR(Area(pieces), 0.5f * planar::DoubleSignedArea(ring), 1e-4f);
  // A pentagram's corners all turn the same way, yet it is not convex.
  std::vector<Vec2> star;
  // Steps of 8 in 20 visit points 0, 8, 16, 4 and 12, so the outline winds round twice.
  for (int i = 0; i < 5; ++i) star.push_back(ring[static_cast<std::size_t>((i * 8) % 20)]);
  EXPECT_FALSE(planar::IsConvex(star));
}

}  // namespace
}  // namespace engine
