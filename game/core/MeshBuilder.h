// MeshBuilder: gathers vertices, normals, UVs and triangles, then hands them to an engine mesh.
#pragma once

#include <vector>

#include "engine/render/Mesh.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// The three vertex lists are open for appending (MyUtils::BuildQuad fills all three at once);
/// triangles go through AddTriangle. Nothing is checked until the arrays reach a mesh.
class MeshBuilder {
 public:
  std::vector<engine::Vec3>& Vertices() { return vertices; }
  const std::vector<engine::Vec3>& Vertices() const { return vertices; }
  std::vector<engine::Vec3>& Normals() { return normals; }
  const std::vector<engine::Vec3>& Normals() const { return normals; }
  std::vector<engine::Vec2>& UVs() { return uvs; }
  const std::vector<engine::Vec2>& UVs() const { return uvs; }
  const std::vector<int>& Triangles() const { return triangles; }

  /// Appends the three indices in this order.
  void AddTriangle(int index0, int index1, int index2);

  /// A new mesh with these vertices and triangles; the normals and the first UV channel only
  /// when there is one per vertex. Its bounds are those of the vertices.
  engine::MeshPtr CreateMesh() const;
  /// What CreateMesh does, into a mesh that already exists (its old arrays are replaced).
  void WriteTo(engine::Mesh& mesh) const;

  void Clear();

 private:
  std::vector<engine::Vec3> vertices;
  std::vector<engine::Vec3> normals;
  std::vector<engine::Vec2> uvs;
  std::vector<int> triangles;
};

}  // namespace game
