// Tests of the mesh builder: triangle order, the optional lists only when complete, reuse of a mesh.
#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Mesh.h"
#include "game/core/MeshBuilder.h"

namespace game {
namespace {

using engine::Vec2;
using engine::Vec3;

MeshBuilder Triangle() {
  MeshBuilder builder;
  builder.Vertices() = {{0, 0, 0}, {0, 2, 0}, {3, 0, -1}};
  builder.AddTriangle(0, 1, 2);
  return builder;
}

TEST(MeshBuilder, CreateMeshTakesTheListsThatFit) {
  MeshBuilder builder = Triangle();
  builder.AddTriangle(2, 1, 0);
  EXPECT_EQ(builder.Triangles(), (std::vector<int>{0, 1, 2, 2, 1, 0}));

  builder.Normals() = {{0, 0, -1}, {0, 0, -1}};  // one short
  builder.UVs() = {{0, 0}, {0, 1}, {1, 0}};
  engine::MeshPtr mesh = builder.CreateMesh();
  EXPECT_EQ(mesh->Vertices(), builder.Vertices());
  EXPECT_EQ(mesh->Triangles(), builder.Triangles());
  EXPECT_FALSE(mesh->HasNormals());
  EXPECT_EQ(mesh->UVs(), builder.UVs());
  EXPECT_EQ(mesh->GetBounds().Min(), Vec3(0, 0, -1));
  EXPECT_EQ(mesh->GetBounds().Max(), Vec3(3, 2, 0));

  builder.Normals().push_back({0, 0, -1});
  builder.UVs().pop_back();
  mesh = builder.CreateMesh();
  EXPECT_EQ(mesh->Normals(), builder.Normals());
  EXPECT_FALSE(mesh->HasUVs());
}

TEST(MeshBuilder, WriteToReplacesEverythingInAnExistingMesh) {
  engine::Mesh mesh;
  MeshBuilder big = Triangle();
  big.Normals().assign(3, {0, 0, -1});
  big.UVs().assign(3, {0.5f, 0.5f});
  big.WriteTo(mesh);
  ASSERT_TRUE(mesh.HasNormals());

  // Fewer vertices and no normals: nothing of the old arrays may survive.
  MeshBuilder small;
  small.Vertices() = {{5, 5, 5}};
  small.WriteTo(mesh);
  EXPECT_EQ(mesh.VertexCount(), 1u);
  EXPECT_TRUE(mesh.Triangles().empty());
  EXPECT_TRUE(mesh.Normals().empty());
  EXPECT_TRUE(mesh.UVs().empty());
  EXPECT_EQ(mesh.GetBounds().center, Vec3(5, 5, 5));
}

}  // namespace
}  // namespace game
