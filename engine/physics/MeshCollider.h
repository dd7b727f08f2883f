// MeshCollider: the solid of a drawn line, given as the planar profile the line's mesh is built from.
#pragma once

#include <vector>

#include "engine/physics/Collider.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// The physics world is planar, so a line's 3D mesh (a box per segment, reaching from the curve
/// down by the line's thickness and some depth in z) collides as its outline in the xy plane:
/// the band between the curve and the same curve lowered by `thickness`. The collider therefore
/// takes the same data the mesh is built from, the curve's points (z ignored) and the
/// thickness, rather than a mesh: the line code feeds both from one point list, and the drawable
/// mesh stays with the renderer.
///
/// The band is solid from every side, whichever way the curve was drawn: each segment is its
/// own convex quad (an upright segment, which has no width, becomes a wall edge). A ball
/// rolling along it does not catch where segments meet. Point queries hit the band's inside.
///
/// SetBand replaces the whole shape; lines call it on every drag event. The fixtures are kept
/// in pieces of consecutive segments, and the world replaces only the pieces whose segments
/// changed (found by comparing the new curve with the one built; points dropped from the start
/// leave the later pieces as they are), so an event that appends points costs about the same
/// however long the line is. The fixtures in the world are always those a build from scratch
/// would make.
class MeshCollider final : public Collider {
 public:
  /// The curve in the object's local units, oldest point first, and the band's thickness below
  /// it (local units; 0 makes the curve a bare polyline). Fewer than two usable points, or a
  /// negative or non-finite thickness, leave no shape.
  void SetBand(const std::vector<Vec2>& curve, float thickness);
  void SetBand(const std::vector<Vec3>& curve, float thickness);
  /// No shape at all.
  void Clear();

  const std::vector<Vec2>& Curve() const { return curve_; }
  float Thickness() const { return thickness_; }

 protected:
  void BuildShape(FixtureBuilder& builder) const override;
  bool UpdateShape(FixtureBuilder& builder) const override;

 private:
  std::vector<Vec2> curve_;
  float thickness_ = 0.0f;
};

}  // namespace engine
