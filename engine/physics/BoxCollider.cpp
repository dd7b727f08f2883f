// BoxCollider: one four-cornered polygon fixture.
#include "engine/physics/BoxCollider.h"

#include <cmath>

#include "engine/physics/FixtureBuilder.h"
#include "engine/runtime/Log.h"

namespace engine {

void BoxCollider::SetSize(Vec2 size) {
  // The finite test is needed beside the sign test: NaN < 0 is false, so a NaN size would
  // otherwise be stored.
  if (!std::isfinite(size.x) || !std::isfinite(size.y) || size.x < 0.0f || size.y < 0.0f) {
    Log::Warning("BoxCollider size must be numbers of zero or more; keeping the old one");
    return;
  }
  size_ = size;
  ShapeChanged();
}

void BoxCollider::SetCentre(Vec2 centre) {
  // A non-finite centre leaves the old one in place, without a warning.
  if (!std::isfinite(centre.x) || !std::isfinite(centre.y)) return;
  centre_ = centre;
  ShapeChanged();
}

void BoxCollider::BuildShape(FixtureBuilder& builder) const {
  // Half extents: size (1, 1) at centre (0, 0) gives corners from (-0.5, -0.5) to (0.5, 0.5),
  // listed counter-clockwise.
  const Vec2 h = size_ * 0.5f;
  const Vec2 corners[] = {centre_ + Vec2{-h.x, -h.y}, centre_ + Vec2{h.x, -h.y}, centre_ + Vec2{h.x, h.y},
                          centre_ + Vec2{-h.x, h.y}};
  builder.AddConvex(corners);
}

}  // namespace engine
