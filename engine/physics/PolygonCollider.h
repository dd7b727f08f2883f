// PolygonCollider: any simple closed outline, cut into convex pieces once when it is set.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// A solid closed outline in the object's local units, either winding. A convex outline is one
/// piece; a concave one is cut into triangles. An outline that crosses itself cannot be cut and
/// falls back to its convex hull, with a warning.
class PolygonCollider final : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  void SetPoints(std::vector<Vec2> outline);

 protected:
  void BuildShape(FixtureBuilder& builder) const override;

 private:
  std::vector<Vec2> points_;
  std::vector<std::vector<Vec2>> pieces_;
};

}  // namespace engine
