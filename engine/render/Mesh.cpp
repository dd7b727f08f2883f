// Mesh: vertex, triangle, normal and UV arrays with bounds, shared between renderers and colliders.
#include "engine/render/Mesh.h"

#include <algorithm>

#include "engine/runtime/Log.h"

namespace engine {

// Keeps a mesh's arrays together with their bounds and a change counter. New vertices refresh the
// bounds but leave triangles, normals and UVs as they were, so vertices go in first and the rest
// follows. The setters, RecalculateNormals and Clear raise version_, which tells users to rebuild
// what they derived.
void Mesh::SetVertices(std::vector<Vec3> vertices) {
  vertices_ = std::move(vertices);
  RecalculateBounds();
  ++version_;
}

// Against four vertices, indices 0 to 3 pass and a 4 drops the list. The version rises either way,
// since a rejected list also empties the old one.
bool Mesh::SetTriangles(std::vector<int> triangles) {
  const int count = static_cast<int>(vertices_.size());
  const bool whole = triangles.size() % 3 == 0;
  const bool inRange = std::all_of(triangles.begin(), triangles.end(), [count](int i) { return i >= 0 && i < count; });
  ++version_;
  if (!whole || !inRange) {
    Log::Warning("Mesh: triangle indices do not fit the vertices; triangles dropped");
    triangles_.clear();
    return false;
  }
  triangles_ = std::move(triangles);
  return true;
}

void Mesh::RecalculateBounds() {
  if (vertices_.empty()) {
    bounds_ = {};
    return;
  }
  // Starting from a real vertex keeps the origin out of the box: x from 2 to 6 gives centre 4,
  // extent 2.
  Vec3 lo = vertices_.front(), hi = vertices_.front();
  for (const Vec3& v : vertices_) {
    lo = {std::min(lo.x, v.x), std::min(lo.y, v.y), std::min(lo.z, v.z)};
    hi = {std::max(hi.x, v.x), std::max(hi.y, v.y), std::max(hi.z, v.z)};
  }
  bounds_.center = (lo + hi) * 0.5f;
  bounds_.extents = (hi - lo) * 0.5f;
}

void Mesh::RecalculateNormals() {
  std::vector<Vec3> normals(vertices_.size());
  for (std::size_t i = 0; i + 2 < triangles_.size(); i += 3) {
    const auto a = static_cast<std::size_t>(triangles_[i]);
    const auto b = static_cast<std::size_t>(triangles_[i + 1]);
    const auto c = static_cast<std::size_t>(triangles_[i + 2]);
    // The vertices may have been replaced by a shorter array since the triangles were checked.
    if (a >= vertices_.size() || b >= vertices_.size() || c >= vertices_.size()) continue;
    // Faces run clockwise seen from the front in this left-handed world, which puts the
    // normal along (b - a) x (c - a).
    const Vec3 n = Vec3::Cross(vertices_[b] - vertices_[a], vertices_[c] - vertices_[a]);
    // The length of n is twice the face's area, so larger faces weigh more in the sum.
    normals[a] += n;
    normals[b] += n;
    normals[c] += n;
  }
  for (Vec3& n : normals) n = n.Normalized();
  normals_ = std::move(normals);
  ++version_;
}

void Mesh::Clear() {
  vertices_.clear();
  triangles_.clear();
  normals_.clear();
  uvs_.clear();
  bounds_ = {};
  ++version_;
}

}  // namespace engine
