// PhysicsWorld: the one planar Box2D world of a runtime, stepped on the fixed physics step, with its queries.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "engine/runtime/Subsystem.h"
#include "engine/runtime/Vec2.h"

class b2ContactFilter;
class b2World;

namespace engine {

class Collider;
class ContactRecorder;
class GameObject;
class RigidBody;
class Runtime;

struct PhysicsWorldDef {
  Vec2 gravity{0.0f, -9.81f};  ///< metres per second squared
  int velocityIterations = 8;
  int positionIterations = 3;
};

/// Which colliders a query sees.
struct QueryFilter {
  bool hitTriggers = true;
  std::uint32_t layerMask = 0xffffffffu;  ///< bit n lets colliders of layer n through
};

struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;  ///< the collider's object
  Vec2 point;
  Vec2 normal;          ///< the surface normal at the point, facing the ray's origin
  float fraction = 0;   ///< of the cast length, 0 at the origin
  float distance = 0;   ///< world units from the origin
};

/// One fixture of a collider as it is in the world: what its contacts are made from.
struct FixtureOutline {
  /// In its body's coordinates: a polygon's corners or an edge's two ends, in Box2D's order;
  /// a disc's centre and the point its radius reaches to the right.
  std::vector<Vec2> points;
  int pathSegment = -1;  ///< for line-like colliders: the segment's index along the path, or -1
  bool pathSegmentSolid = false;  ///< a band's segment that is a quad, as the seam filter sees it
  float friction = 0.0f;
  float bounciness = 0.0f;
  bool trigger = false;

  friend bool operator==(const FixtureOutline&, const FixtureOutline&) = default;
};

/// Every loaded scene shares this one world; world units are metres, x right, y up. The game's
/// "3D" physics (the hero, the lines' mesh colliders, the tap ray along +z) and its 2D physics
/// (edge colliders, 2D ray casts) both live here, since play is planar.
///
/// The world is a runtime service and subsystem: components find it with
/// `PhysicsWorld::Get(runtime)`. Its OnPhysicsStep runs after every FixedUpdate: it brings
/// bodies and colliders up to date with their objects (moved, grown, added, disabled,
/// destroyed), applies the gathered forces, steps Box2D, writes the dynamic bodies' poses back
/// to their transforms, and then hands out the step's contact notifications (see Collider).
/// Nothing of the game runs inside Box2D's step.
///
/// Queries bring colliders up to date first too, so they see shapes set and objects moved or
/// destroyed since the last step.
class PhysicsWorld final : public Subsystem {
 public:
  /// Registers itself with the runtime (service and subsystem) until destroyed. Make it before
  /// the first physics component is enabled (which would otherwise make one through Get). May be
  /// destroyed before or after the runtime; physics components left behind go inert.
  explicit PhysicsWorld(Runtime& runtime, const PhysicsWorldDef& def = {});
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  /// The world registered with this runtime; when there is none, one is made and registered.
  /// A world made here lives until the process ends or a later runtime needs a new one; own a
  /// PhysicsWorld instead for a definite lifetime.
  static PhysicsWorld& Get(Runtime& runtime);

  Vec2 Gravity() const;
  void SetGravity(Vec2 gravity);

  /// Whether colliders of layers `a` and `b` (0..31) touch: the same answer both ways round,
  /// every pair touching until told otherwise. Layers that do not touch pass through each other
  /// and report no contacts, triggers included; queries still see every layer their filter lets
  /// through. A change takes effect from the next step, for touches already under way too.
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);

  /// Every collider the segment from `origin` along `direction` (any length) for `distance`
  /// crosses, once each at its nearest crossing, nearest first. A collider whose inside holds
  /// the origin is not reported. Nothing for a zero direction or a distance that is not positive;
  /// an infinite distance reaches as far as anything can be.
  std::vector<RaycastHit> RaycastAll(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter = {});
  /// RaycastAll for several rays from one origin, each for `distance`: `hits[i]` is what
  /// RaycastAll(origin, directions[i], distance) reports (a collider crossed at two points at
  /// exactly the same distance may report either's point). The world is searched once for the
  /// whole fan, which is what a piece probing around itself each step wants. `hits` is resized
  /// to the directions and its vectors reused.
  void RaycastAllFrom(Vec2 origin, std::span<const Vec2> directions, float distance,
                      std::vector<std::vector<RaycastHit>>& hits, const QueryFilter& filter = {});
  /// The nearest of RaycastAll, if any.
  std::optional<RaycastHit> Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter = {});
  /// Every collider whose inside holds the point, in the order the colliders were made. In the
  /// planar world this is what a ray along +z (a tap into the screen) hits: discs by distance
  /// from their centre, boxes, polygons and line bands by containment; edges have no inside.
  std::vector<Collider*> OverlapPoint(Vec2 point, const QueryFilter& filter = {});

  /// The collider's fixtures in the world after bringing it up to date, sorted: for checking
  /// that two ways of building a shape leave the same fixtures.
  std::vector<FixtureOutline> FixtureOutlines(Collider& collider);

  void OnPhysicsStep(float step) override;

 private:
  friend class Collider;
  friend class RigidBody;

  void Register(Collider& collider);
  void Unregister(Collider& collider);
  void Register(RigidBody& body);
  void Unregister(RigidBody& body);

  /// Brings Box2D up to date with the scene; `stepping` also applies the gathered pushes.
  void Sync(bool stepping);
  void SyncBody(RigidBody& body, bool stepping);
  void SyncCollider(Collider& collider);
  void RemoveFixtures(Collider& collider);
  void RemoveBody(RigidBody& body);
  void WriteBack();
  bool Accepts(const Collider& collider, const QueryFilter& filter) const;
  /// Gives the collider's fixtures in the world its layer's contact filter.
  void Refilter(Collider& collider);

  Runtime* runtime_;
  PhysicsWorldDef def_;
  std::unique_ptr<ContactRecorder> contacts_;
  /// Per layer, the bits of the layers its colliders touch.
  std::array<std::uint32_t, 32> touches_;
  std::unique_ptr<b2ContactFilter> filter_;
  std::unique_ptr<b2World> world_;
  std::vector<Collider*> colliders_;
  std::vector<RigidBody*> bodies_;
  bool bindingsDirty_ = false;
};

}  // namespace engine
