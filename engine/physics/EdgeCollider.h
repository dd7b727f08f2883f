// EdgeCollider: an open polyline with no inside, as the tutorial's simulated lines use.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// Segments through the points, in the object's local units. Both faces collide, whichever way
/// the points run, and a ball rolling along the polyline passes its joints without catching.
/// Points closer together than a centimetre or so are merged. A point query never hits an edge
/// (it has no inside); ray casts do.
class EdgeCollider final : public Collider {
 public:
  const std::vector<Vec2>& Points() const { return points_; }
  /// Replaces the whole polyline; fewer than two usable points leave no shape.
  void SetPoints(std::vector<Vec2> points);

 protected:
  void BuildShape(FixtureBuilder& builder) const override;

 private:
  std::vector<Vec2> points_;
};

}  // namespace engine
