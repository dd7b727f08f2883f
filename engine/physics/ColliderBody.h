// ColliderBody: the Box2D side of one collider: its body and fixtures, and the path of line-like shapes.
#pragma once

#include <box2d/box2d.h>

#include <cstddef>
#include <deque>
#include <map>
#include <vector>

namespace engine {

class Collider;
class RigidBody;

/// The path of a line-like collider (a band's quads, an edge list's segments) in body
/// coordinates. Box2D collides a ball with each piece on its own, so where two pieces meet the
/// ball can touch the corner of the next piece while it rolls on the face of this one, and gets
/// kicked backwards. With the path at hand the contact filter can tell such a seam from a real
/// corner.
struct ChainInfo {
  enum class Kind { NONE, BAND, EDGES };

  Kind kind = Kind::NONE;
  std::vector<b2Vec2> top;     ///< the path (a band's upper edge)
  std::vector<b2Vec2> bottom;  ///< a band's lower edge, point for point; empty for edges
  std::vector<bool> solid;     ///< per segment of a band: a quad (false: a bare upright wall)
  b2Vec2 down{0.0f, 0.0f};     ///< a band's offset from its upper edge to its lower one
  /// The number of the path's first segment. Segments keep their numbers while the path loses
  /// points at its start, so the pieces after the first keep their fixtures.
  int firstSegment = 0;

  void Clear() {
    kind = Kind::NONE;
    top.clear();
    bottom.clear();
    solid.clear();
    down = b2Vec2(0.0f, 0.0f);
    firstSegment = 0;
  }

  /// True when a circle centred at `centre` (body coordinates) touching the segment numbered
  /// `segment` near one of its ends is really resting on the neighbouring segment's face, which
  /// then carries the contact alone.
  bool IsSeamContact(int segment, b2Vec2 centre) const;
};

/// What every fixture's user data points at.
struct FixtureTag {
  Collider* collider = nullptr;
  const ChainInfo* chain = nullptr;
  int segment = -1;  ///< the number of the chain segment this fixture is, or -1
};

/// The fixtures of one run of a line-like collider's segments, replaced together.
struct FixturePiece {
  std::vector<b2Fixture*> fixtures; ///< in creation order
  std::deque<FixtureTag> tags;      ///< a deque, so the fixtures' pointers stay valid as it grows
};

/// Kept by each collider, read and written by the physics world only.
struct ColliderBody {
  b2Body* body = nullptr;           ///< its own static body, or the attached rigid body's
  bool ownsBody = false;
  RigidBody* rigidBody = nullptr;   ///< the rigid body the fixtures hang on, if any
  std::vector<b2Fixture*> fixtures; ///< in creation order
  std::deque<FixtureTag> tags;      ///< a deque, so the fixtures' pointers stay valid as it grows
  std::map<int, FixturePiece> pieces; ///< line-like colliders' fixtures, by piece number
  ChainInfo chain;
  bool shapeDirty = true;
  /// With shapeDirty: more than a line's path changed (material, trigger, a new world), so
  /// the shape is built whole.
  bool wholeDirty = true;

  bool HasFixtures() const {
    if (!fixtures.empty()) return true;
    for (const auto& [number, piece] : pieces) {
      if (!piece.fixtures.empty()) return true;
    }
    return false;
  }

  /// Forgets every fixture (which the caller has destroyed, or which went with their body).
  void ForgetFixtures() {
    fixtures.clear();
    tags.clear();
    pieces.clear();
    chain.Clear();
  }

  // What the fixtures were built for, to notice when the object moved, turned or grew.
  bool stampValid = false;
  unsigned long long stampVersions = 0;
  std::size_t stampAncestry = 0;
  b2Transform builtRelative;  ///< collider frame in body frame
  b2Vec2 builtScale{1.0f, 1.0f};
  b2Transform ownPose;        ///< last pose given to its own body
};

}  // namespace engine
