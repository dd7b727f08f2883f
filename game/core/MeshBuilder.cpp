// MeshBuilder: the arrays of a mesh under construction, copied into an engine mesh on request.
#include "game/core/MeshBuilder.h"

#include <memory>

namespace game {

void MeshBuilder::AddTriangle(int index0, int index1, int index2) {
  triangles.push_back(index0);
  triangles.push_back(index1);
  triangles.push_back(index2);
}

engine::MeshPtr MeshBuilder::CreateMesh() const {
  auto mesh = std::make_shared<engine::Mesh>();
  WriteTo(*mesh);
  return mesh;
}

void MeshBuilder::WriteTo(engine::Mesh& mesh) const {
  // Vertices before triangles: the mesh checks the indices against the vertices it has (and
  // recomputes its bounds from them). The optional lists are emptied when they do not match,
  // so no stale normals survive a reuse.
  mesh.SetVertices(vertices);
  mesh.SetTriangles(triangles);
  mesh.SetNormals(normals.size() == vertices.size() ? normals : std::vector<engine::Vec3>{});
  mesh.SetUVs(uvs.size() == vertices.size() ? uvs : std::vector<engine::Vec2>{});
}

void MeshBuilder::Clear() {
  vertices.clear();
  normals.clear();
  uvs.clear();
  triangles.clear();
}

}  // namespace game
