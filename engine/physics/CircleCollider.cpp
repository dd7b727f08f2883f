// CircleCollider: one circle fixture.
#include "engine/physics/CircleCollider.h"

#include <cmath>

#include "engine/physics/FixtureBuilder.h"
#include "engine/runtime/Log.h"

namespace engine {

void CircleCollider::SetRadius(float radius) {
  // NaN compares false with everything, so the sign test alone would let it through; zero is
  // accepted.
  if (!std::isfinite(radius) || radius < 0.0f) {
    Log::Warning("CircleCollider radius must be a number of zero or more; keeping the old one");
    return;
  }
  radius_ = radius;
  ShapeChanged();
}

void CircleCollider::SetCentre(Vec2 centre) {
  // Both coordinates must be finite, or the old centre stays and no rebuild is requested.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  centre_ = centre;
  ShapeChanged();
}

// SetRadius admits zero, so the builder can be handed a circle of radius 0.
void CircleCollider::BuildShape(FixtureBuilder& builder) const { builder.AddCircle(centre_, radius_); }

}  // namespace engine
