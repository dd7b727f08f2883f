// DiamondWobble: a diamond's probes of its neighbours and its back-and-forth drift, shared by the live and the scripted diamonds.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace engine {
class Component;
class GameObject;
}  // namespace engine

namespace game {

/// Owned by a diamond component, which hands itself in: probes start at the diamond's own
/// object and the drift moves its root (the parent, or the object itself without one).
///
/// A probe is *blocked* when anything along it, not counting objects at exactly the diamond's
/// position, is a collider whose object is not tagged "Hero".
class DiamondWobble {
 public:
  /// Length of the neighbour probes, world units.
  float minAllowedDistanceFromNeighbour = 0.8f;
  /// The drift's step (world units per physics step) and range (world units from the origin).
  float currentMoveSpeed = 0.0f;
  float currentMaxDistance = 0.0f;
  engine::Vec2 originPoint{};
  bool canMoveUp = false, canMoveDown = false, canMoveLeft = false, canMoveRight = false;
  bool shouldMoveUp = false, shouldMoveDown = false, shouldMoveLeft = false, shouldMoveRight = false;
  bool moveVertical = false, moveHorizontal = false;

  /// Speed, range and directions cleared.
  void Reset();
  /// Remembers the root's position as the origin, probes the eight directions and picks the
  /// axis: both axes free -> a coin toss; else horizontal if left or right is free; else
  /// vertical if up or down is free; else none.
  void DecideMovementDirection(engine::Component& diamond);
  /// One drift step along the chosen axis at currentMoveSpeed, turning at the range's end or
  /// at a blocked side.
  void Step(engine::Component& diamond);

  /// Direction setters: each sets its flag and clears the opposite one; DoNotMove clears all.
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void DoNotMove();

  /// The object the drift moves.
  static engine::GameObject& Root(engine::Component& diamond);

 private:
  enum Probe { UP, DOWN, LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT, PROBE_COUNT };

  // Whether a probe's hits (nearest first) hold anything in the way: neither the diamond
  // itself (at `own`) nor the hero.
  static bool Blocked(const std::vector<engine::RaycastHit>& hits, engine::Vec3 own);
  void CastProbes(engine::Component& diamond, std::initializer_list<Probe> probes);
  void WobbleVertical(engine::Component& diamond);
  void WobbleHorizontal(engine::Component& diamond);
  /// Moves the root by `delta` and answers whether it is now farther than the range from the
  /// origin.
  bool MoveRootAndCheckRange(engine::Component& diamond, engine::Vec2 delta);

  /// Whether the latest probe of each direction was blocked.
  bool rayCastBlocked[PROBE_COUNT] = {};
};

}  // namespace game
