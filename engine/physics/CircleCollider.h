// CircleCollider: a disc, the hero ball's shape.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// A disc around `Centre()` in the object's local units. Under a non-uniform scale the radius
/// follows the larger factor, so the disc never shrinks inside what is drawn.
class CircleCollider final : public Collider {
 public:
  float Radius() const { return radius_; }
  /// Negative or non-finite values are refused with a warning.
  void SetRadius(float radius);
  Vec2 Centre() const { return centre_; }
  void SetCentre(Vec2 centre);

 protected:
  void BuildShape(FixtureBuilder& builder) const override;

 private:
  float radius_ = 0.5f;
  Vec2 centre_{};
};

}  // namespace engine
