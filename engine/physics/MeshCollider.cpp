// MeshCollider: one quad per segment of the band, built in pieces and tied together as a chain path for the seam filter.
#include "engine/physics/MeshCollider.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/physics/ColliderBody.h"
#include "engine/physics/FixtureBuilder.h"

namespace engine {

void MeshCollider::SetBand(const std::vector<Vec2>& curve, float thickness) {
  curve_ = curve;
  thickness_ = thickness;
  OutlineChanged();
}

void MeshCollider::SetBand(const std::vector<Vec3>& curve, float thickness) {
  curve_.clear();
  curve_.reserve(curve.size());
  for (const Vec3& p : curve) curve_.push_back(p.XY());
  thickness_ = thickness;
  OutlineChanged();
}

void MeshCollider::Clear() {
  curve_.clear();
  thickness_ = 0.0f;
  OutlineChanged();
}

namespace {

// Segments per piece: a drag event replaces the fixtures of the pieces it changed, typically the
// last one (points appended) and the first one (the line collapsing from its start).
constexpr int kSegmentsPerPiece = 128;

bool SamePoint(b2Vec2 a, b2Vec2 b) { return a.x == b.x && a.y == b.y; }

// "Down" in body coordinates carries the object's rotation and scale.
b2Vec2 DownOf(const FixtureBuilder& builder, float thickness) {
  return builder.ToBody(Vec2{0.0f, -thickness}) - builder.ToBody(Vec2{});
}

// A band thinner than Box2D's polygons can be is just its curve.
ChainInfo::Kind KindOf(b2Vec2 down) {
  return down.Length() < 2.0f * b2_linearSlop ? ChainInfo::Kind::EDGES : ChainInfo::Kind::BAND;
}

// Fills the chain with a new path whose first segment is numbered `firstSegment`; every band
// segment counts as solid until its piece is built.
void SetPath(ChainInfo& chain, std::vector<b2Vec2> top, b2Vec2 down, int firstSegment) {
  const std::size_t segments = top.size() - 1;
  chain.kind = KindOf(down);
  chain.top = std::move(top);
  chain.firstSegment = firstSegment;
  chain.down = down;
  chain.bottom.clear();
  chain.solid.clear();
  if (chain.kind != ChainInfo::Kind::BAND) return;
  chain.bottom.resize(chain.top.size());
  for (std::size_t i = 0; i < chain.top.size(); ++i) chain.bottom[i] = chain.top[i] + down;
  chain.solid.assign(segments, true);
}

// The segment numbers [from, to) of piece `number` on a path of `segments` segments from `first`.
std::pair<int, int> PieceRange(int number, int first, int segments) {
  return {std::max(number * kSegmentsPerPiece, first), std::min((number + 1) * kSegmentsPerPiece, first + segments)};
}

int FirstPiece(int first) { return first / kSegmentsPerPiece; }
int EndPiece(int first, int segments) { return (first + segments - 1) / kSegmentsPerPiece + 1; }

// Makes piece `number` afresh: one quad per segment (an upright one, which has no width, is a
// wall edge), or one edge per segment of a bare curve.
void BuildPiece(FixtureBuilder& builder, ChainInfo& chain, int number) {
  builder.BeginPiece(number);
  const int segments = static_cast<int>(chain.top.size()) - 1;
  const auto [from, to] = PieceRange(number, chain.firstSegment, segments);
  for (int segment = from; segment < to; ++segment) {
    const auto i = static_cast<std::size_t>(segment - chain.firstSegment);
    if (chain.kind == ChainInfo::Kind::EDGES) {
      builder.AddBodyEdge(chain.top[i], chain.top[i + 1], segment);
      continue;
    }
    const b2Vec2 quad[] = {chain.top[i], chain.top[i + 1], chain.bottom[i + 1], chain.bottom[i]};
    chain.solid[i] = true;
    if (!builder.AddBodyConvex(quad, segment)) {
      chain.solid[i] = false;
      builder.AddBodyEdge(chain.top[i], chain.top[i + 1], segment);
    }
  }
}

// How many points the new path has lost at its start: the old index of the new path's middle
// point, less its new index (0 when the start is kept, or when no such point is found).
std::size_t DroppedAtStart(const std::vector<b2Vec2>& before, const std::vector<b2Vec2>& after) {
  const std::size_t middle = after.size() / 2;
  if (middle < before.size() && SamePoint(before[middle], after[middle])) return 0;
  for (std::size_t j = middle + 1; j < before.size(); ++j) {
    if (!SamePoint(before[j], after[middle])) continue;
    if (middle + 1 < after.size() && j + 1 < before.size() && !SamePoint(before[j + 1], after[middle + 1])) continue;
    return j - middle;
  }
  return 0;
}

}  // namespace

void MeshCollider::BuildShape(FixtureBuilder& builder) const {
  if (!std::isfinite(thickness_) || thickness_ < 0.0f) return;
  std::vector<b2Vec2> top = builder.PathToBody(curve_);
  if (top.size() < 2) return;
  const int segments = static_cast<int>(top.size()) - 1;
  ChainInfo& chain = builder.Chain();
  SetPath(chain, std::move(top), DownOf(builder, thickness_), 0);
  for (int number = FirstPiece(0); number < EndPiece(0, segments); ++number) BuildPiece(builder, chain, number);
}

bool MeshCollider::UpdateShape(FixtureBuilder& builder) const {
  ChainInfo& chain = builder.Chain();
  if (chain.kind == ChainInfo::Kind::NONE || chain.top.size() < 2) return false;
  if (!std::isfinite(thickness_) || thickness_ < 0.0f) return false;
  std::vector<b2Vec2> top = builder.PathToBody(curve_);
  if (top.size() < 2) return false;
  const b2Vec2 down = DownOf(builder, thickness_);
  if (KindOf(down) != chain.kind || (chain.kind == ChainInfo::Kind::BAND && !SamePoint(down, chain.down))) return false;

  // Segments keep their numbers where the path lost points at its start. The new points that
  // may differ from the old ones at the same numbers are [same, top.size() - sameAtEnd).
  const std::size_t dropped = DroppedAtStart(chain.top, top);
  const std::vector<b2Vec2>& old = chain.top;
  const std::size_t kept = old.size() > dropped ? old.size() - dropped : 0;
  const std::size_t common = std::min(kept, top.size());
  std::size_t same = 0;
  while (same < common && SamePoint(top[same], old[same + dropped])) ++same;
  std::size_t sameAtEnd = 0;
  if (kept == top.size()) {
    while (sameAtEnd < common - same && SamePoint(top[top.size() - 1 - sameAtEnd], old[old.size() - 1 - sameAtEnd])) ++sameAtEnd;
  }
  const std::size_t changedEnd = top.size() - sameAtEnd;

  const int oldFirst = chain.firstSegment;
  const int oldSegments = static_cast<int>(old.size()) - 1;
  const int first = oldFirst + static_cast<int>(dropped);
  const int segments = static_cast<int>(top.size()) - 1;

  // The kept points' lower edge and solidity move along with them; the rest is made anew.
  const auto shift = static_cast<std::ptrdiff_t>(std::min(dropped, old.size()));
  chain.top = std::move(top);
  chain.firstSegment = first;
  if (chain.kind == ChainInfo::Kind::BAND) {
    chain.bottom.erase(chain.bottom.begin(), chain.bottom.begin() + shift);
    chain.bottom.resize(chain.top.size());
    for (std::size_t i = same; i < changedEnd; ++i) chain.bottom[i] = chain.top[i] + down;
    chain.solid.erase(chain.solid.begin(), chain.solid.begin() + std::min<std::ptrdiff_t>(shift, static_cast<std::ptrdiff_t>(chain.solid.size())));
    chain.solid.resize(static_cast<std::size_t>(segments), true);
  }

  // A piece keeps its fixtures when it covers the same numbers as before, none of them touching
  // a changed point.
  const int firstPiece = FirstPiece(first);
  const int endPiece = EndPiece(first, segments);
  builder.KeepPieces(firstPiece, endPiece);
  for (int number = firstPiece; number < endPiece; ++number) {
    const auto [from, to] = PieceRange(number, first, segments);
    const auto lastPoint = static_cast<std::size_t>(to - first);
    const auto firstPoint = static_cast<std::size_t>(from - first);
    const bool untouched = lastPoint < same || firstPoint >= changedEnd;
    if (untouched && builder.HasPiece(number) && PieceRange(number, oldFirst, oldSegments) == std::pair{from, to}) continue;
    BuildPiece(builder, chain, number);
  }
  return true;
}

}  // namespace engine
