// FixtureBuilder: validates each piece the way Box2D would assert on it, then creates the fixture.
#include "engine/physics/FixtureBuilder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <deque>
#include <vector>

#include "engine/physics/ColliderBody.h"
#include "engine/physics/PlanarGeometry.h"

namespace engine {
namespace {

// Box2D welds polygon corners closer than half a slop and asserts when fewer than three remain
// or the area vanishes; staying a full slop apart keeps us clear of both.
constexpr float kWeld = b2_linearSlop;
constexpr float kMinArea = 1e-6f;
constexpr float kMinRadius = 1e-4f;

bool Finite(b2Vec2 p) { return std::isfinite(p.x) && std::isfinite(p.y); }

}  // namespace

FixtureBuilder::FixtureBuilder(b2Body& body, const b2FixtureDef& base, const b2Transform& toBody,
                               b2Vec2 scale, bool massive, Collider& owner, ColliderBody& target)
    : body_(body), base_(base), toBody_(toBody), scale_(scale), massive_(massive), owner_(owner), target_(target) {}

b2Vec2 FixtureBuilder::ToBody(Vec2 local) const {
  return b2Mul(toBody_, b2Vec2(local.x * scale_.x, local.y * scale_.y));
}

ChainInfo& FixtureBuilder::Chain() { return target_.chain; }

namespace {

void DestroyPiece(b2Body& body, FixturePiece& piece) {
  // Box2D finds a fixture by walking the body's list from the newest: newest first.
  for (auto it = piece.fixtures.rbegin(); it != piece.fixtures.rend(); ++it) body.DestroyFixture(*it);
  piece.fixtures.clear();
  piece.tags.clear();
}

}  // namespace

void FixtureBuilder::BeginPiece(int number) {
  FixturePiece& piece = target_.pieces[number];
  DestroyPiece(body_, piece);
  piece_ = &piece;
}

void FixtureBuilder::KeepPieces(int first, int end) {
  for (auto it = target_.pieces.begin(); it != target_.pieces.end();) {
    if (it->first >= first && it->first < end) {
      ++it;
      continue;
    }
    if (piece_ == &it->second) piece_ = nullptr;
    DestroyPiece(body_, it->second);
    it = target_.pieces.erase(it);
  }
}

bool FixtureBuilder::HasPiece(int number) const {
  const auto it = target_.pieces.find(number);
  return it != target_.pieces.end() && !it->second.fixtures.empty();
}

bool FixtureBuilder::AddCircle(Vec2 centre, float radius) {
  const float r = radius * std::max(std::fabs(scale_.x), std::fabs(scale_.y));
  const b2Vec2 c = ToBody(centre);
  if (!std::isfinite(r) || r < kMinRadius || !Finite(c)) return false;
  b2CircleShape shape;
  shape.m_p = c;
  shape.m_radius = r;
  Create(shape, -1);
  return true;
}

bool FixtureBuilder::AddConvex(std::span<const Vec2> points, int segment) {
  std::vector<b2Vec2> body;
  body.reserve(points.size());
  for (Vec2 p : points) body.push_back(ToBody(p));
  return AddBodyConvex(body, segment);
}

namespace {

// Narrower than one slop somewhere: Box2D would weld such a piece's corners together and abort
// on what is left, so the caller keeps it as an edge instead.
bool TooThin(std::span<const Vec2> outline) {
  float longest = 0.0f;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    longest = std::max(longest, Vec2::Distance(outline[i], outline[(i + 1) % outline.size()]));
  }
  const float area = 0.5f * planar::DoubleSignedArea(outline);
  return area < kMinArea || longest <= 0.0f || 2.0f * area / longest < kWeld;
}

}  // namespace

bool FixtureBuilder::AddBodyConvex(std::span<const b2Vec2> points, int segment) {
  if (FillConvex(points, segment)) return true;
  // Not already a clean convex outline: take its hull, the way Box2D would, but checked.
  std::vector<Vec2> plain;
  plain.reserve(points.size());
  for (b2Vec2 p : points) {
    if (!Finite(p)) return false;
    plain.emplace_back(p.x, p.y);
  }
  const std::vector<Vec2> hull = planar::ConvexHull(plain, kWeld);
  if (hull.size() < 3 || TooThin(hull)) return false;
  for (const auto& piece : planar::SplitConvex(hull, b2_maxPolygonVertices)) {
    b2Vec2 corners[b2_maxPolygonVertices];
    const int n = static_cast<int>(piece.size());
    for (int i = 0; i < n; ++i) corners[i] = b2Vec2(piece[static_cast<std::size_t>(i)].x, piece[static_cast<std::size_t>(i)].y);
    if (TooThin(piece)) continue;
    b2PolygonShape shape;
    shape.Set(corners, n);
    Create(shape, segment);
  }
  return true;
}

bool FixtureBuilder::FillConvex(std::span<const b2Vec2> points, int segment) {
  // The common case, a line's quad, already is a clean convex polygon: fill the shape directly
  // instead of paying for two hull computations (ours and Box2D's).
  const int n = static_cast<int>(points.size());
  if (n < 3 || n > b2_maxPolygonVertices) return false;
  b2Vec2 v[b2_maxPolygonVertices];
  float twiceArea = 0.0f;
  for (int i = 0; i < n; ++i) {
    v[i] = points[static_cast<std::size_t>(i)];
    if (!Finite(v[i])) return false;
  }
  for (int i = 1; i + 1 < n; ++i) twiceArea += b2Cross(v[i] - v[0], v[i + 1] - v[0]);
  if (twiceArea < 0.0f) std::reverse(v, v + n);
  if (0.5f * std::fabs(twiceArea) < kMinArea) return false;
  b2PolygonShape shape;
  for (int i = 0; i < n; ++i) {
    const b2Vec2 edge = v[(i + 1) % n] - v[i];
    const b2Vec2 next = v[(i + 2) % n] - v[(i + 1) % n];
    const float length = edge.Length();
    // Every corner must turn left by a clear margin, or the hull path sorts it out.
    if (length < kWeld || b2Cross(edge, next) <= 1e-4f * length * next.Length()) return false;
    shape.m_normals[i] = b2Vec2(edge.y / length, -edge.x / length);
  }
  // Area-weighted centroid of the fan from the first corner.
  b2Vec2 centroid(0.0f, 0.0f);
  float area = 0.0f;
  for (int i = 1; i + 1 < n; ++i) {
    const float a = 0.5f * b2Cross(v[i] - v[0], v[i + 1] - v[0]);
    centroid += (a / 3.0f) * (v[0] + v[i] + v[i + 1]);
    area += a;
  }
  shape.m_count = n;
  for (int i = 0; i < n; ++i) shape.m_vertices[i] = v[i];
  shape.m_centroid = (1.0f / area) * centroid;
  Create(shape, segment);
  return true;
}

std::vector<b2Vec2> FixtureBuilder::PathToBody(std::span<const Vec2> points) const {
  std::vector<b2Vec2> path;
  path.reserve(points.size());
  // Two slops: a segment shorter than that makes a polygon Box2D would weld away.
  constexpr float kMinSegmentSq = 4.0f * kWeld * kWeld;
  for (Vec2 p : points) {
    const b2Vec2 q = ToBody(p);
    if (!Finite(q)) continue;
    if (!path.empty() && b2DistanceSquared(q, path.back()) < kMinSegmentSq) continue;
    path.push_back(q);
  }
  return path;
}

bool FixtureBuilder::AddEdge(Vec2 a, Vec2 b, int segment) { return AddBodyEdge(ToBody(a), ToBody(b), segment); }

bool FixtureBuilder::AddBodyEdge(b2Vec2 pa, b2Vec2 pb, int segment) {
  if (!Finite(pa) || !Finite(pb) || b2DistanceSquared(pa, pb) < kWeld * kWeld) return false;
  b2EdgeShape shape;
  shape.SetTwoSided(pa, pb);
  Create(shape, segment);
  return true;
}

void FixtureBuilder::Create(const b2Shape& shape, int segment) {
  std::deque<FixtureTag>& tags = piece_ ? piece_->tags : target_.tags;
  tags.push_back(FixtureTag{&owner_, &target_.chain, segment});
  b2FixtureDef def = base_;
  def.shape = &shape;
  def.density = 0.0f;  // set afterwards: a non-zero density would recompute the body's mass per fixture
  def.userData.pointer = reinterpret_cast<std::uintptr_t>(&tags.back());
  b2Fixture* fixture = body_.CreateFixture(&def);
  if (massive_) fixture->SetDensity(1.0f);
  (piece_ ? piece_->fixtures : target_.fixtures).push_back(fixture);
  ++count_;
}

}  // namespace engine
