// Mesh: vertex, triangle, normal and UV arrays with bounds, shared between renderers and colliders.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// An axis-aligned box.
struct Bounds {
  Vec3 center;
  Vec3 extents;  ///< half the size on each axis
  Vec3 Min() const { return center - extents; }
  Vec3 Max() const { return center + extents; }
  Vec3 Size() const { return extents * 2.0f; }
};

/// Set the vertices first, then the triangles (as index triples into them); normals and UVs are
/// optional and are used only when there is one per vertex. Triangles with an index outside
/// the vertices are rejected at SetTriangles (with a warning) and never drawn.
class Mesh {
 public:
  Mesh() = default;

  const std::vector<Vec3>& Vertices() const { return vertices_; }
  const std::vector<int>& Triangles() const { return triangles_; }
  const std::vector<Vec3>& Normals() const { return normals_; }
  const std::vector<Vec2>& UVs() const { return uvs_; }

  void SetVertices(std::vector<Vec3> vertices);
  /// A count not a multiple of three, or an index out of range, drops the whole list.
  bool SetTriangles(std::vector<int> triangles);
  void SetNormals(std::vector<Vec3> normals) { normals_ = std::move(normals); ++version_; }
  void SetUVs(std::vector<Vec2> uvs) { uvs_ = std::move(uvs); ++version_; }

  bool HasNormals() const { return !normals_.empty() && normals_.size() == vertices_.size(); }
  bool HasUVs() const { return !uvs_.empty() && uvs_.size() == vertices_.size(); }
  std::size_t VertexCount() const { return vertices_.size(); }
  std::size_t TriangleCount() const { return triangles_.size() / 3; }

  /// Bounds of the vertices as of the last RecalculateBounds (SetVertices recalculates too).
  const Bounds& GetBounds() const { return bounds_; }
  void RecalculateBounds();
  /// Face normals averaged per vertex, for meshes built without normals.
  void RecalculateNormals();
  /// Empties every array.
  void Clear();

  /// Counts changes, so a user can cache what it derives from the mesh.
  std::uint64_t Version() const { return version_; }

 private:
  std::vector<Vec3> vertices_;
  std::vector<int> triangles_;
  std::vector<Vec3> normals_;
  std::vector<Vec2> uvs_;
  Bounds bounds_;
  std::uint64_t version_ = 0;
};

using MeshPtr = std::shared_ptr<Mesh>;

}  // namespace engine
