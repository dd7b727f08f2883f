// BoxCollider: an upright rectangle in the object's frame.
#pragma once

#include "engine/physics/Collider.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// A rectangle of `Size()` around `Centre()`, in the object's local units; it turns and scales
/// with the object.
class BoxCollider final : public Collider {
 public:
  Vec2 Size() const { return size_; }
  /// Negative or non-finite sizes are refused with a warning.
  void SetSize(Vec2 size);
  Vec2 Centre() const { return centre_; }
  void SetCentre(Vec2 centre);

 protected:
  void BuildShape(FixtureBuilder& builder) const override;

 private:
  Vec2 size_{1.0f, 1.0f};
  Vec2 centre_{};
};

}  // namespace engine
