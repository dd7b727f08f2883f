// Tests of the line geometry: smoothing counts and values, the solid's boxes, quads and normals.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/runtime/Vec3.h"
#include "game/core/MyUtils.h"
#include "game/core/MeshBuilder.h"

namespace game {
namespace {

using engine::Vec3;
using Smoother = MyUtils::LineSmoother;

// Compares component by component, for values that went through arithmetic; points that must be
// carried over untouched are compared with EXPECT_EQ instead.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// One row of the count table: smoothing `input` at `segmentSize` must give `expected` points in
// all, the input points included.
struct CountCase {
  const char* name;
  std::vector<Vec3> input;
  float segmentSize;
  std::size_t expected;
};

TEST(SmoothLine, KeepsEveryPointAndInsertsByLength) {
  const std::vector<CountCase> cases = {
      {"no points", {}, 0.5f, 0},
      {"one point", {{3, 4, 0}}, 0.5f, 1},
      {"all shorter than two steps", {{0, 0, 0}, {0.99f, 0, 0}, {1.98f, 0, 0}}, 0.5f, 3},
      {"exactly two steps inserts one", {{0, 0, 0}, {1, 0, 0}}, 0.5f, 3},
      {"length 1 in steps of 0.3: three pieces", {{0, 0, 0}, {1, 0, 0}}, 0.3f, 4},
      {"distance is 3D", {{0, 0, 0}, {0, 0, 1}}, 0.5f, 3},
      {"per segment", {{0, 0, 0}, {1, 0, 0}, {1.5f, 0, 0}, {3.5f, 0, 0}}, 0.5f, 4 + 1 + 0 + 3},
      {"zero step inserts nothing", {{0, 0, 0}, {5, 0, 0}}, 0.0f, 2},
      {"negative step inserts nothing", {{0, 0, 0}, {5, 0, 0}}, -1.0f, 2},
      {"NaN step inserts nothing", {{0, 0, 0}, {5, 0, 0}}, std::numeric_limits<float>::quiet_NaN(), 2},
  };
  for (const CountCase& c : cases) {
    SCOPED_TRACE(c.name);
    const std::vector<Vec3> out = Smoother::SmoothLine(c.input, c.segmentSize);
    ASSERT_EQ(out.size(), c.expected);
    // Every input point appears unchanged, in order.
    std::size_t next = 0;
    // Walks the output once and moves on to the next input point at each exact match, so `next`
    // reaches the input's size only if all of them turn up in order. The bounds check comes first
    // because the output may go on after the last match.
    for (const Vec3& p : out) {
      if (next < c.input.size() && p == c.input[next]) ++next;
    }
    EXPECT_EQ(next, c.input.size());
  }
}

TEST(SmoothLine, StraightBetweenTwoPointsEvenlySpaced) {
  const std::vector<Vec3> out = Smoother::SmoothLine(std::vector<Vec3>{{1, 2, 0}, {1, 3, 0}}, 0.25f);
  ASSERT_EQ(out.size(), 5u);  // count 4: three inserted at quarters
  // With only two points both end slopes equal P1 - P0, which makes the Hermite curve a straight
  // line with even spacing: j = 1 gives y = 2.25.
  for (std::size_t j = 0; j <= 4; ++j) ExpectNear(out[j], {1.0f, 2.0f + 0.25f * static_cast<float>(j), 0.0f});
}

TEST(SmoothLine, HermitePiecesWithCentralAndOneSidedSlopes) {
  // Slopes: P1 - P0 = (1, 0) at the start, (P2 - P0) / 2 = (1, 0.5) inside, P2 - P1 = (1, 1) at
  // the end; both segments are long enough for exactly their midpoint.
  const std::vector<Vec3> input = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}};
  const std::vector<Vec3> out = Smoother::SmoothLine(input, 0.5f);
  ASSERT_EQ(out.size(), 5u);
  EXPECT_EQ(out[0], input[0]);
  // A Hermite midpoint is the average of the ends plus (start slope - end slope) / 8. Here y is 0
  // + (0 - 0.5) / 8 = -0.0625; in the second segment it is 0.5 + (0.5 - 1) / 8 = 0.4375.
  ExpectNear(out[1], {0.5f, -0.0625f, 0.0f});
  EXPECT_EQ(out[2], input[1]);
  ExpectNear(out[3], {1.5f, 0.4375f, 0.0f});
  EXPECT_EQ(out[4], input[2]);
}

TEST(SmoothLine, PieceByPieceIsTheWholeOutput) {
  const std::vector<Vec3> input = {{0, 0, 0}, {0.7f, 0.4f, 0}, {1.9f, -0.3f, 0.1f}, {2.2f, 1.5f, 0}, {4, 1, 0}};
  std::vector<Vec3> pieces;
  // Five points have four segments but are asked for as five pieces, so one index adds a point
  // without a segment of its own. The whole path is passed each time because the slopes depend on
  // neighbouring points.
  for (std::size_t i = 0; i < input.size(); ++i) Smoother::AppendPiece(input, i, 0.2f, pieces);
  EXPECT_EQ(pieces, Smoother::SmoothLine(input, 0.2f));
}

TEST(SmoothedPoints, In3DAndIn2D) {
  const std::vector<Vec3> input = {{0, 0, 2}, {1, 1, 2}, {3, 0, 2}};
  const std::vector<Vec3> in3d = MyUtils::GetSmoothedPointsIn3D(input, 0.4f);
  EXPECT_EQ(in3d, Smoother::SmoothLine(input, 0.4f));
  const std::vector<engine::Vec2> in2d = MyUtils::GetSmoothedPointsIn2D(input, 0.4f);
  ASSERT_EQ(in2d.size(), in3d.size());
  // The 2D result must be the 3D one with z dropped, bit for bit. All inputs share z = 2, so depth
  // adds nothing to the segment lengths here.
  for (std::size_t i = 0; i < in2d.size(); ++i) EXPECT_EQ(in2d[i], in3d[i].XY());
}

TEST(BuildQuad, CornersUvsNormalAndTriangles) {
  MeshBuilder builder;
  builder.Vertices().push_back({9, 9, 9});  // one vertex already there: indices follow it
  builder.Normals().push_back({});
  builder.UVs().push_back({});
  // The arguments are a corner, the width and the length. The corners run from the first along the
  // length, then the width, then back: x goes 1 to 5, then z goes 3 to 5. In the UVs, v follows
  // the length and u the width.
  MyUtils::BuildQuad(builder, {1, 2, 3}, {0, 0, 2}, {4, 0, 0});
  const std::vector<Vec3> corners = {{1, 2, 3}, {5, 2, 3}, {5, 2, 5}, {1, 2, 5}};
  EXPECT_EQ(std::vector<Vec3>(builder.Vertices().begin() + 1, builder.Vertices().end()), corners);
  // normalize(length x width) = normalize((4,0,0) x (0,0,2)) = (0,-1,0).
  for (std::size_t i = 1; i < 5; ++i) EXPECT_EQ(builder.Normals()[i], Vec3(0, -1, 0));
  const std::vector<engine::Vec2> uvs = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
  EXPECT_EQ(std::vector<engine::Vec2>(builder.UVs().begin() + 1, builder.UVs().end()), uvs);
  // Both triangles fan out from the quad's first corner, at index 1 because of the vertex already
  // there.
  EXPECT_EQ(builder.Triangles(), (std::vector<int>{1, 2, 3, 1, 3, 4}));
}

// The quads of a mesh built by BuildMesh, in emission order.
struct Quad {
  std::vector<Vec3> corners;
  Vec3 normal;
};
// Relies on quads not sharing vertices: every four in a row are one quad, and the first one's
// normal stands for the flat face. An incomplete group at the end would be dropped.
std::vector<Quad> QuadsOf(const engine::Mesh& mesh) {
  std::vector<Quad> quads;
  for (std::size_t v = 0; v + 3 < mesh.VertexCount(); v += 4) {
    Quad q;
    q.corners.assign(mesh.Vertices().begin() + static_cast<std::ptrdiff_t>(v),
                     mesh.Vertices().begin() + static_cast<std::ptrdiff_t>(v + 4));
    q.normal = mesh.Normals()[v];
    quads.push_back(q);
  }
  return quads;
}

TEST(BuildMesh, TwoPointsMakeOneBoxOfSixQuads) {
  const float d = 0.25f;
  const float t = 0.1f;
  const engine::MeshPtr mesh = MyUtils::BuildMesh(std::vector<Vec3>{{0, 0, 0}, {2, 0, 0}}, d, t);
  // Fatal on a wrong count, since the loop below indexes `normals` by quad and must not run past
  // its six entries.
  ASSERT_EQ(mesh->VertexCount(), 24u);
  ASSERT_EQ(mesh->Triangles().size(), 36u);
  ASSERT_TRUE(mesh->HasNormals());
  ASSERT_TRUE(mesh->HasUVs());
  // Bottom, start cap, near side, top, end cap, far side.
  const std::vector<Vec3> normals = {{0, -1, 0}, {-1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}, {0, 0, 1}};
  const std::vector<Quad> quads = QuadsOf(*mesh);
  for (std::size_t i = 0; i < quads.size(); ++i) EXPECT_EQ(quads[i].normal, normals[i]) << "quad " << i;
  // The box: t below the curve up to it, d either side of its depth.
  EXPECT_EQ(mesh->GetBounds().Min(), Vec3(0, -t, -d));
  EXPECT_EQ(mesh->GetBounds().Max(), Vec3(2, 0, d));
  for (int index : mesh->Triangles()) EXPECT_LT(index, 24);
}

TEST(BuildMesh, QuadCountsByPathLength) {
  // Fewer than two points have no segment, and the result is an empty mesh rather than a null
  // pointer.
  EXPECT_EQ(MyUtils::BuildMesh(std::vector<Vec3>{}, 0.2f, 0.1f)->VertexCount(), 0u);
  EXPECT_EQ(MyUtils::BuildMesh(std::vector<Vec3>{{1, 1, 0}}, 0.2f, 0.1f)->VertexCount(), 0u);
  // Two stored points 1.0 apart at segment size 0.3: count 3, so 4 smoothed points and
  // 4 * count + 2 quads.
  const std::vector<Vec3> smoothed = Smoother::SmoothLine(std::vector<Vec3>{{0, 0, 0}, {0.6f, 0.8f, 0}}, 0.3f);
  const engine::MeshPtr mesh = MyUtils::BuildMesh(smoothed, 0.2f, 0.1f);
  // Four faces for each of the 3 segments plus two caps make 14 quads: 56 vertices and 84 indices.
  EXPECT_EQ(mesh->VertexCount(), 4u * (4 * 3 + 2));
  EXPECT_EQ(mesh->Triangles().size(), 6u * (4 * 3 + 2));
}

TEST(BuildMesh, LeftwardSegmentHasTheSameFacesAndNormals) {
  const std::vector<Vec3> rightward = {{0, 0, 0}, {1.5f, 0.5f, 0}};
  const std::vector<Vec3> leftward = {rightward[1], rightward[0]};
  const std::vector<Quad> right = QuadsOf(*MyUtils::BuildMesh(rightward, 0.3f, 0.2f));
  const std::vector<Quad> left = QuadsOf(*MyUtils::BuildMesh(leftward, 0.3f, 0.2f));
  ASSERT_EQ(right.size(), 6u);
  ASSERT_EQ(left.size(), 6u);
  const auto byPosition = [](Vec3 a, Vec3 b) {
    return a.x != b.x ? a.x < b.x : (a.y != b.y ? a.y < b.y : a.z < b.z);
  };
  // The caps, quads 1 and 4, are left out because reversing the path swaps the ends they sit on.
  for (std::size_t face : {0u, 2u, 3u, 5u}) {  // bottom, near side, top, far side
    SCOPED_TRACE(face);
    ExpectNear(left[face].normal, right[face].normal);
    std::vector<Vec3> a = right[face].corners;
    std::vector<Vec3> b = left[face].corners;
    EXPECT_NE(a, b);  // the corners run in another order
    // Sorting both sets by position compares which corners a face has, whatever order they were
    // emitted in.
    std::sort(a.begin(), a.end(), byPosition);
    std::sort(b.begin(), b.end(), byPosition);
    for (std::size_t i = 0; i < 4; ++i) ExpectNear(b[i], a[i]);
  }
}

TEST(BuildMesh, SegmentsAppendedPieceWiseMatchTheWholeMesh) {
  const std::vector<Vec3> path = {{0, 0, 0}, {1, 0.5f, 0}, {0.5f, 1, 0}, {2, 1.2f, 0}};
  MeshBuilder builder;
  // The segment range is half-open, so this builds segments 0 and 1. The start cap comes with
  // segment 0, while the end cap waits for the call that reaches the path's last segment.
  MyUtils::BuildMeshSegments(builder, path, 0, 2, 0.2f, 0.1f);
  EXPECT_EQ(builder.Vertices().size(), 4u * (1 + 4 * 2));  // the start cap and four faces each
  // Adds segment 2 and the end cap, 5 quads after the first 9, to the same builder. The triangle
  // comparison below holds only if the indices carry on from the vertices already there.
  MyUtils::BuildMeshSegments(builder, path, 2, 3, 0.2f, 0.1f);
  const engine::MeshPtr whole = MyUtils::BuildMesh(path, 0.2f, 0.1f);
  EXPECT_EQ(builder.Vertices(), whole->Vertices());
  EXPECT_EQ(builder.Normals(), whole->Normals());
  EXPECT_EQ(builder.Triangles(), whole->Triangles());
}

}  // namespace
}  // namespace game
