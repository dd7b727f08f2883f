// FixtureBuilder: turns a collider's outline, given in the object's local units, into Box2D fixtures on its body.
#pragma once

#include <box2d/box2d.h>

#include <span>
#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

class Collider;
struct ChainInfo;
struct ColliderBody;
struct FixturePiece;

/// Handed to Collider::BuildShape. Points are in the collider object's local units; the
/// builder applies the object's scale and its placement on the body, and rejects pieces that
/// Box2D cannot take (too small, too thin, not finite) instead of letting them reach it: a
/// rejected piece just is not there.
class FixtureBuilder {
 public:
  /// `toBody`: the collider's frame in body coordinates; `scale`: the object's planar scale;
  /// `massive`: the fixtures count toward the body's mass (solid colliders on a rigid body).
  FixtureBuilder(b2Body& body, const b2FixtureDef& base, const b2Transform& toBody, b2Vec2 scale,
                 bool massive, Collider& owner, ColliderBody& target);

  /// A local point in body coordinates.
  b2Vec2 ToBody(Vec2 local) const;

  /// A disc; the radius grows with the larger of the two scale factors.
  bool AddCircle(Vec2 centre, float radius);
  /// A convex piece: the hull of the points (pieces of more than Box2D's vertex limit are cut
  /// into fans). `segment` ties it to the collider's chain path.
  bool AddConvex(std::span<const Vec2> points, int segment = -1);
  /// A two-sided segment.
  bool AddEdge(Vec2 a, Vec2 b, int segment = -1);

  /// Line-like colliders work in body coordinates, where the chain path lives: the path in
  /// body coordinates without non-finite points and without points closer than a usable
  /// segment to the one before.
  std::vector<b2Vec2> PathToBody(std::span<const Vec2> points) const;
  bool AddBodyConvex(std::span<const b2Vec2> points, int segment = -1);
  bool AddBodyEdge(b2Vec2 a, b2Vec2 b, int segment = -1);

  /// The collider's chain path, to be filled in body coordinates by line-like colliders. On an
  /// update (see Collider::UpdateShape) it still holds the path the fixtures were built for.
  ChainInfo& Chain();

  /// Line-like colliders build in pieces: the fixtures added from here on belong to piece
  /// `number` (made empty first, its old fixtures destroyed), until the next BeginPiece.
  void BeginPiece(int number);
  /// Destroys the fixtures of every piece whose number is outside [first, end).
  void KeepPieces(int first, int end);
  /// Whether piece `number` has fixtures in the world.
  bool HasPiece(int number) const;

  int FixtureCount() const { return count_; }

 private:
  bool FillConvex(std::span<const b2Vec2> points, int segment);
  void Create(const b2Shape& shape, int segment);

  b2Body& body_;
  b2FixtureDef base_;
  b2Transform toBody_;
  b2Vec2 scale_;
  bool massive_;
  Collider& owner_;
  ColliderBody& target_;
  FixturePiece* piece_ = nullptr;
  int count_ = 0;
};

}  // namespace engine
