// DiamondWobble: the neighbour probes, the choice of axis and the drift along it.
#include "game/play/diamonds/DiamondWobble.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"

namespace game {
namespace {

// Probe directions, in the order of DiamondWobble::Probe. The diagonals are not normalised:
// a cast's length does not depend on its direction's.
constexpr engine::Vec2 kProbeDirections[] = {
    {0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f},
    {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f},
};

}  // namespace

void DiamondWobble::Reset() {
  currentMoveSpeed = 0.0f;
  currentMaxDistance = 0.0f;
  DoNotMove();
}

engine::GameObject& DiamondWobble::Root(engine::Component& diamond) {
  engine::GameObject* parent = diamond.GetGameObject().Parent();
  return parent ? *parent : diamond.GetGameObject();
}

bool DiamondWobble::Blocked(const std::vector<engine::RaycastHit>& hits, engine::Vec3 own) {
  // Every hit along the ray counts, not only the nearest: a hero in front of a wall leaves the
  // wall in the way.
  for (const engine::RaycastHit& hit : hits) {
    if (!hit.gameObject) continue;
    // The diamond's own collider never counts.
    if (hit.gameObject->GetTransform().Position() == own) continue;
    if (!hit.gameObject->CompareTag(MyConstants::TAG_HERO)) return true;
  }
  return false;
}

void DiamondWobble::CastProbes(engine::Component& diamond, std::initializer_list<Probe> probes) {
  const engine::Vec3 own = diamond.GetTransform().Position();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get(diamond.GetRuntime());
  // One search of the world for the whole fan: nothing moves between the probes.
  engine::Vec2 directions[PROBE_COUNT];
  std::size_t n = 0;
  for (Probe probe : probes) directions[n++] = kProbeDirections[probe];
  static thread_local std::vector<std::vector<engine::RaycastHit>> hits;
  world.RaycastAllFrom(own.XY(), std::span<const engine::Vec2>(directions, n), minAllowedDistanceFromNeighbour, hits);
  n = 0;
  for (Probe probe : probes) rayCastBlocked[probe] = Blocked(hits[n++], own);
}

void DiamondWobble::DecideMovementDirection(engine::Component& diamond) {
  originPoint = Root(diamond).GetTransform().Position().XY();
  CastProbes(diamond, {UP, DOWN, LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  canMoveUp = !rayCastBlocked[UP];
  canMoveDown = !rayCastBlocked[DOWN];
  canMoveLeft = !rayCastBlocked[LEFT];
  canMoveRight = !rayCastBlocked[RIGHT];
  if (rayCastBlocked[UP_RIGHT]) canMoveUp = canMoveRight = false;
  if (rayCastBlocked[DOWN_RIGHT]) canMoveRight = canMoveDown = false;
  if (rayCastBlocked[UP_LEFT]) canMoveUp = canMoveLeft = false;
  if (rayCastBlocked[DOWN_LEFT]) canMoveDown = canMoveLeft = false;

  if (canMoveDown && canMoveUp && canMoveRight) {
    if (diamond.GetRandom().Range(0, 2) == 1) {
      shouldMoveUp = moveVertical = true;
    } else {
      shouldMoveRight = moveHorizontal = true;
    }
  } else if (canMoveLeft || canMoveRight) {
    shouldMoveRight = moveHorizontal = true;
  } else if (canMoveUp || canMoveDown) {
    shouldMoveUp = moveVertical = true;
  }
}

void DiamondWobble::Step(engine::Component& diamond) {
  if (moveVertical) {
    WobbleVertical(diamond);
  } else {
    WobbleHorizontal(diamond);
  }
}

void DiamondWobble::WobbleVertical(engine::Component& diamond) {
  CastProbes(diamond, {UP, DOWN, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  canMoveUp = !rayCastBlocked[UP] && !rayCastBlocked[UP_RIGHT] && !rayCastBlocked[UP_LEFT];
  canMoveDown = !rayCastBlocked[DOWN] && !rayCastBlocked[DOWN_RIGHT] && !rayCastBlocked[DOWN_LEFT];
  if (shouldMoveDown && !canMoveDown) MoveUp();
  if (shouldMoveUp) {
    if (canMoveUp) {
      if (MoveRootAndCheckRange(diamond, {0.0f, currentMoveSpeed})) MoveDown();
      return;
    }
    MoveDown();
  } else if (!shouldMoveDown) {
    return;
  }
  // Moving down does not look at canMoveDown: a diamond boxed in on both sides jitters.
  if (MoveRootAndCheckRange(diamond, {0.0f, -currentMoveSpeed})) MoveUp();
}

void DiamondWobble::WobbleHorizontal(engine::Component& diamond) {
  CastProbes(diamond, {LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  // Sideways freedom only ever shrinks: a side found blocked once stays blocked.
  if (rayCastBlocked[LEFT] || rayCastBlocked[UP_LEFT] || rayCastBlocked[DOWN_LEFT]) canMoveLeft = false;
  if (rayCastBlocked[RIGHT] || rayCastBlocked[UP_RIGHT] || rayCastBlocked[DOWN_RIGHT]) canMoveRight = false;
  if (shouldMoveRight && !canMoveRight) MoveLeft();
  if (shouldMoveLeft) {
    if (canMoveLeft) {
      if (MoveRootAndCheckRange(diamond, {-currentMoveSpeed, 0.0f})) MoveRight();
      return;
    }
    MoveRight();
  } else if (!shouldMoveRight) {
    return;
  }
  if (MoveRootAndCheckRange(diamond, {currentMoveSpeed, 0.0f})) MoveLeft();
}

bool DiamondWobble::MoveRootAndCheckRange(engine::Component& diamond, engine::Vec2 delta) {
  engine::Transform& root = Root(diamond).GetTransform();
  root.SetPosition(root.Position() + engine::Vec3(delta));
  return engine::Vec2::Distance(root.Position().XY(), originPoint) > currentMaxDistance;
}

void DiamondWobble::MoveUp() {
  shouldMoveUp = true;
  shouldMoveDown = false;
}
void DiamondWobble::MoveDown() {
  shouldMoveDown = true;
  shouldMoveUp = false;
}
void DiamondWobble::MoveLeft() {
  shouldMoveLeft = true;
  shouldMoveRight = false;
}
void DiamondWobble::MoveRight() {
  shouldMoveRight = true;
  shouldMoveLeft = false;
}
void DiamondWobble::DoNotMove() { shouldMoveUp = shouldMoveDown = shouldMoveLeft = shouldMoveRight = false; }

}  // namespace game
