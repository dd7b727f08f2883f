// ColliderBody: the seam test that keeps a rolling ball from catching where two line pieces meet.
#include "engine/physics/ColliderBody.h"

namespace engine {
namespace {

// Where `p` projects on the line a-b: 0 at a, 1 at b.
float Along(b2Vec2 p, b2Vec2 a, b2Vec2 b) {
  const b2Vec2 d = b - a;
  const float lengthSq = b2Dot(d, d);
  return lengthSq > 0.0f ? b2Dot(p - a, d) / lengthSq : 0.0f;
}

bool Within(float u) { return u >= 0.0f && u <= 1.0f; }

// Positive when `p` lies on the side of line a-b that `away` points to.
float SideOf(b2Vec2 p, b2Vec2 a, b2Vec2 b, b2Vec2 away) {
  const b2Vec2 d = b - a;
  b2Vec2 n(-d.y, d.x);
  if (b2Dot(n, away) < 0.0f) n = -n;
  return b2Dot(n, p - a);
}

}  // namespace

bool ChainInfo::IsSeamContact(int number, b2Vec2 centre) const {
  const int segment = number - firstSegment;
  const int segments = static_cast<int>(top.size()) - 1;
  if (segment < 0 || segment >= segments) return false;
  const auto s = static_cast<std::size_t>(segment);

  if (kind == Kind::EDGES) {
    // Two-sided: any side of the neighbour is outside.
    const float u = Along(centre, top[s], top[s + 1]);
    if (u <= 0.0f && segment > 0) return Within(Along(centre, top[s - 1], top[s]));
    if (u >= 1.0f && segment + 1 < segments) return Within(Along(centre, top[s + 1], top[s + 2]));
    return false;
  }
  if (kind != Kind::BAND || !solid[s]) return false;

  // A band's outside is above its upper edge and below its lower edge; `down` points from the
  // upper edge into the band.
  const b2Vec2 down = bottom[s] - top[s];
  auto seamAt = [&](const std::vector<b2Vec2>& edge, b2Vec2 outward) {
    const float u = Along(centre, edge[s], edge[s + 1]);
    if (u <= 0.0f && segment > 0 && solid[s - 1]) {
      return Within(Along(centre, edge[s - 1], edge[s])) && SideOf(centre, edge[s - 1], edge[s], outward) > 0.0f;
    }
    if (u >= 1.0f && segment + 1 < segments && solid[s + 1]) {
      return Within(Along(centre, edge[s + 1], edge[s + 2])) &&
             SideOf(centre, edge[s + 1], edge[s + 2], outward) > 0.0f;
    }
    return false;
  };
  return seamAt(top, -down) || seamAt(bottom, down);
}

}  // namespace engine
