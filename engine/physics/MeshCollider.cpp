// MeshCollider: one quad per segment of the band, tied together as a chain path for the seam filter.
#include "engine/physics/MeshCollider.h"

#include <cmath>

#include "engine/physics/ColliderBody.h"
#include "engine/physics/FixtureBuilder.h"

namespace engine {

void MeshCollider::SetBand(const std::vector<Vec2>& curve, float thickness) {
  curve_ = curve;
  thickness_ = thickness;
  ShapeChanged();
}

void MeshCollider::SetBand(const std::vector<Vec3>& curve, float thickness) {
  curve_.clear();
  curve_.reserve(curve.size());
  for (const Vec3& p : curve) curve_.push_back(p.XY());
  thickness_ = thickness;
  ShapeChanged();
}

void MeshCollider::Clear() {
  curve_.clear();
  thickness_ = 0.0f;
  ShapeChanged();
}

void MeshCollider::BuildShape(FixtureBuilder& builder) const {
  if (!std::isfinite(thickness_) || thickness_ < 0.0f) return;
  std::vector<b2Vec2> top = builder.PathToBody(curve_);
  if (top.size() < 2) return;
  const std::size_t segments = top.size() - 1;
  ChainInfo& chain = builder.Chain();

  // "Down" in body coordinates carries the object's rotation and scale. A band thinner than
  // Box2D's polygons can be is just its curve.
  const b2Vec2 down = builder.ToBody(Vec2{0.0f, -thickness_}) - builder.ToBody(Vec2{});
  if (down.Length() < 2.0f * b2_linearSlop) {
    chain.kind = ChainInfo::Kind::EDGES;
    chain.top = std::move(top);
    for (std::size_t i = 0; i < segments; ++i) {
      builder.AddBodyEdge(chain.top[i], chain.top[i + 1], static_cast<int>(i));
    }
    return;
  }

  chain.kind = ChainInfo::Kind::BAND;
  chain.top = std::move(top);
  chain.bottom.resize(chain.top.size());
  for (std::size_t i = 0; i < chain.top.size(); ++i) chain.bottom[i] = chain.top[i] + down;
  chain.solid.assign(segments, true);
  for (std::size_t i = 0; i < segments; ++i) {
    const b2Vec2 quad[] = {chain.top[i], chain.top[i + 1], chain.bottom[i + 1], chain.bottom[i]};
    const int segment = static_cast<int>(i);
    if (!builder.AddBodyConvex(quad, segment)) {
      chain.solid[i] = false;
      builder.AddBodyEdge(chain.top[i], chain.top[i + 1], segment);
    }
  }
}

}  // namespace engine
