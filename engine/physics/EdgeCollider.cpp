// EdgeCollider: one two-sided edge fixture per segment, tied together as a chain path.
#include "engine/physics/EdgeCollider.h"

#include "engine/physics/ColliderBody.h"
#include "engine/physics/FixtureBuilder.h"

namespace engine {

void EdgeCollider::SetPoints(std::vector<Vec2> points) {
  points_ = std::move(points);
  ShapeChanged();
}

void EdgeCollider::BuildShape(FixtureBuilder& builder) const {
  std::vector<b2Vec2> path = builder.PathToBody(points_);
  if (path.size() < 2) return;
  ChainInfo& chain = builder.Chain();
  chain.kind = ChainInfo::Kind::EDGES;
  chain.top = std::move(path);
  for (std::size_t i = 0; i + 1 < chain.top.size(); ++i) {
    builder.AddBodyEdge(chain.top[i], chain.top[i + 1], static_cast<int>(i));
  }
}

}  // namespace engine
