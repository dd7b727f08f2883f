// PolygonCollider: convex outlines pass through whole; concave ones are triangulated.
#include "engine/physics/PolygonCollider.h"

#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/PlanarGeometry.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Corners closer than this are one corner (local units; a millimetre at unit scale).
constexpr float kSamePoint = 1e-3f;

}  // namespace

void PolygonCollider::SetPoints(std::vector<Vec2> outline) {
  points_ = std::move(outline);
  pieces_.clear();
  std::vector<Vec2> ring = planar::WithoutNearDuplicates(points_, kSamePoint);
  while (ring.size() >= 2 && Vec2::Distance(ring.front(), ring.back()) < kSamePoint) ring.pop_back();
  if (ring.size() >= 3) {
    if (planar::IsConvex(ring)) {
      pieces_.push_back(std::move(ring));
    } else {
      pieces_ = planar::Triangulate(ring);
      if (pieces_.empty()) {
        Log::Warning("PolygonCollider outline crosses itself; using its convex hull");
        pieces_.push_back(planar::ConvexHull(ring, kSamePoint));
      }
    }
  }
  ShapeChanged();
}

void PolygonCollider::BuildShape(FixtureBuilder& builder) const {
  for (const auto& piece : pieces_) builder.AddConvex(piece);
}

}  // namespace engine
