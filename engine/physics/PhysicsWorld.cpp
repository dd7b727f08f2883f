// PhysicsWorld: keeps Box2D in step with the scene, steps it, and answers ray and point queries.
#include "engine/physics/PhysicsWorld.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <tuple>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/ContactRecorder.h"
#include "engine/physics/FixtureBuilder.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Longer casts lose float precision at their far end; nothing in a portrait field is that far.
constexpr float kLongestRay = 1e5f;
// Half the side of the box a point query asks the broad phase about.
constexpr float kPointProbe = 1e-4f;

std::unique_ptr<PhysicsWorld>& OwnedWorld() {
  static std::unique_ptr<PhysicsWorld> world;
  return world;
}

bool ValidLayer(int layer) { return layer >= 0 && layer < 32; }

bool Finite(Vec2 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

b2Transform WorldPose(const Transform& t) {
  const Vec3 p = t.Position();
  return b2Transform(b2Vec2(p.x, p.y), b2Rot(t.Rotation().ZAngle() * Quat::kDegToRad));
}

b2Vec2 PlanarScale(const Transform& t) {
  const Vec3 s = t.LossyScale();
  return b2Vec2(s.x, s.y);
}

// Whether the collider's pose could have changed since it was last looked at, without the
// arithmetic of the world pose: transforms count their own changes, and a change anywhere up
// the chain, or a new chain (reparenting), changes the stamp.
struct Stamp {
  unsigned long long versions = 0;
  std::size_t ancestry = 0;
};

Stamp StampOf(const GameObject& object) {
  Stamp stamp;
  for (const GameObject* o = &object; o; o = o->Parent()) {
    stamp.versions += o->GetTransform().Version();
    stamp.ancestry = stamp.ancestry * 1000003u + reinterpret_cast<std::uintptr_t>(o);
  }
  return stamp;
}

// World poses read back through parent transforms carry rounding noise; a child collider on a
// rigid body must not be rebuilt every step for it.
bool Near(const b2Transform& a, const b2Transform& b) {
  return std::fabs(a.p.x - b.p.x) <= 1e-5f && std::fabs(a.p.y - b.p.y) <= 1e-5f &&
         std::fabs(a.q.s - b.q.s) <= 1e-6f && std::fabs(a.q.c - b.q.c) <= 1e-6f;
}

bool Near(b2Vec2 a, b2Vec2 b) {
  auto close = [](float x, float y) { return std::fabs(x - y) <= 1e-6f * std::max(1.0f, std::fabs(x)); };
  return close(a.x, b.x) && close(a.y, b.y);
}

bool Finite(const b2Transform& t) {
  return std::isfinite(t.p.x) && std::isfinite(t.p.y) && std::isfinite(t.q.s) && std::isfinite(t.q.c);
}

bool Same(const b2Transform& a, const b2Transform& b) {
  return a.p.x == b.p.x && a.p.y == b.p.y && a.q.s == b.q.s && a.q.c == b.q.c;
}

Collider* ColliderOf(b2Fixture* fixture) {
  const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
  return tag ? tag->collider : nullptr;
}

// Every live collider whose inside holds the point.
std::vector<Collider*> Holding(const b2World& world, b2Vec2 point) {
  struct Query final : b2QueryCallback {
    b2Vec2 point;
    std::vector<Collider*> found;
    bool ReportFixture(b2Fixture* fixture) override {
      Collider* c = ColliderOf(fixture);
      if (c && c->IsAlive() && fixture->TestPoint(point) && std::find(found.begin(), found.end(), c) == found.end()) {
        found.push_back(c);
      }
      return true;
    }
  } query;
  query.point = point;
  b2AABB box;
  box.lowerBound = point - b2Vec2(kPointProbe, kPointProbe);
  box.upperBound = point + b2Vec2(kPointProbe, kPointProbe);
  world.QueryAABB(&query, box);
  return query.found;
}

// Box2D's own category bits are 16 wide, too few for 32 layers: the filter reads the layers of
// the colliders themselves.
class LayerFilter final : public b2ContactFilter {
 public:
  explicit LayerFilter(const std::array<std::uint32_t, 32>& touches) : touches_(touches) {}

  bool ShouldCollide(b2Fixture* a, b2Fixture* b) override {
    const Collider* ca = ColliderOf(a);
    const Collider* cb = ColliderOf(b);
    if (!ca || !cb) return true;
    return ((touches_[static_cast<std::size_t>(ca->Layer())] >> cb->Layer()) & 1u) != 0;
  }

 private:
  const std::array<std::uint32_t, 32>& touches_;
};

}  // namespace

PhysicsWorld::PhysicsWorld(Runtime& runtime, const PhysicsWorldDef& def)
    : runtime_(&runtime), def_(def), contacts_(std::make_unique<ContactRecorder>()) {
  touches_.fill(0xffffffffu);
  filter_ = std::make_unique<LayerFilter>(touches_);
  if (!Finite(def_.gravity)) def_.gravity = PhysicsWorldDef{}.gravity;
  def_.velocityIterations = std::max(1, def_.velocityIterations);
  def_.positionIterations = std::max(1, def_.positionIterations);
  world_ = std::make_unique<b2World>(b2Vec2(def_.gravity.x, def_.gravity.y));
  world_->SetContactListener(contacts_.get());
  world_->SetContactFilter(filter_.get());
  // Box2D only updates the contacts of awake bodies, so a ball asleep on a line would float on
  // when the line under it is replaced or collapses. The game has a handful of bodies: keep
  // them all awake.
  world_->SetAllowSleeping(false);
  if (runtime.GetService<PhysicsWorld>()) Log::Warning("A second physics world replaces the first");
  runtime.SetService<PhysicsWorld>(this);
  runtime.AddSubsystem(this);
}

PhysicsWorld::~PhysicsWorld() {
  for (Collider* c : colliders_) {
    ColliderBody& s = *c->state_;
    s.body = nullptr;
    s.ownsBody = false;
    s.rigidBody = nullptr;
    s.ForgetFixtures();
    s.shapeDirty = true;
    s.wholeDirty = true;
    s.stampValid = false;
    c->world_ = nullptr;
  }
  for (RigidBody* b : bodies_) {
    b->body_ = nullptr;
    b->world_ = nullptr;
  }
  world_.reset();
  // The runtime may already be gone (and another made at its address): only a runtime that is
  // current is still ours to leave.
  if (Runtime* current = Runtime::CurrentOrNull(); current && current == runtime_) {
    current->RemoveSubsystem(this);
    if (current->GetService<PhysicsWorld>() == this) current->SetService<PhysicsWorld>(nullptr);
  }
}

PhysicsWorld& PhysicsWorld::Get(Runtime& runtime) {
  if (PhysicsWorld* world = runtime.GetService<PhysicsWorld>()) return *world;
  std::unique_ptr<PhysicsWorld>& owned = OwnedWorld();
  owned.reset();  // made for an earlier runtime: nothing can reach it any more
  owned = std::make_unique<PhysicsWorld>(runtime);
  return *owned;
}

Vec2 PhysicsWorld::Gravity() const {
  const b2Vec2 g = world_->GetGravity();
  return {g.x, g.y};
}

void PhysicsWorld::SetGravity(Vec2 gravity) {
  if (Finite(gravity)) world_->SetGravity(b2Vec2(gravity.x, gravity.y));
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (!ValidLayer(a) || !ValidLayer(b)) return false;
  return ((touches_[static_cast<std::size_t>(a)] >> b) & 1u) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (!ValidLayer(a) || !ValidLayer(b)) {
    Log::Warning("Physics layers must be 0 to 31; the layers' contacts are left as they were");
    return;
  }
  if (LayersCollide(a, b) == collide) return;
  auto set = [collide](std::uint32_t& row, int layer) {
    if (collide) row |= 1u << layer;
    else row &= ~(1u << layer);
  };
  set(touches_[static_cast<std::size_t>(a)], b);
  set(touches_[static_cast<std::size_t>(b)], a);
  for (Collider* c : colliders_) {
    if (c->Layer() == a || c->Layer() == b) Refilter(*c);
  }
}

void PhysicsWorld::Refilter(Collider& collider) {
  // Box2D asks the contact filter again about the fixtures' contacts in the next step, and
  // looks for pairs the filter turned away before.
  ColliderBody& s = *collider.state_;
  for (b2Fixture* fixture : s.fixtures) fixture->Refilter();
  for (auto& [number, piece] : s.pieces) {
    for (b2Fixture* fixture : piece.fixtures) fixture->Refilter();
  }
}

// ---------------------------------------------------------------------------------------------
// Membership

void PhysicsWorld::Register(Collider& collider) {
  if (std::find(colliders_.begin(), colliders_.end(), &collider) != colliders_.end()) return;
  colliders_.push_back(&collider);
  collider.state_->shapeDirty = true;
  collider.state_->wholeDirty = true;
  collider.state_->stampValid = false;
}

void PhysicsWorld::Unregister(Collider& collider) {
  RemoveFixtures(collider);
  collider.state_->rigidBody = nullptr;
  collider.state_->stampValid = false;
  std::erase(colliders_, &collider);
}

void PhysicsWorld::Register(RigidBody& body) {
  if (body.body_) return;
  const Transform& t = body.GetTransform();
  const b2Transform pose = WorldPose(t);
  b2BodyDef def;
  def.type = b2_dynamicBody;  // ApplySettings sets the real type
  // A body made at a pose that is not a number starts at the origin instead.
  def.position = Finite(pose) ? pose.p : b2Vec2_zero;
  def.angle = Finite(pose) ? pose.q.GetAngle() : 0.0f;
  def.linearVelocity = b2Vec2(body.velocity_.x, body.velocity_.y);
  def.angularVelocity = body.angularVelocity_;
  def.allowSleep = false;
  body.body_ = world_->CreateBody(&def);
  body.ApplySettings();
  body.RememberPose();
  bodies_.push_back(&body);
  bindingsDirty_ = true;
}

void PhysicsWorld::Unregister(RigidBody& body) {
  RemoveBody(body);
  std::erase(bodies_, &body);
}

void PhysicsWorld::RemoveFixtures(Collider& collider) {
  ColliderBody& s = *collider.state_;
  if (s.body) {
    if (s.ownsBody) {
      world_->DestroyBody(s.body);  // one pass over its fixtures, however many
    } else {
      // Box2D finds a fixture by walking the body's list from the newest; newest first keeps
      // each removal at the head of the list.
      for (auto it = s.fixtures.rbegin(); it != s.fixtures.rend(); ++it) s.body->DestroyFixture(*it);
      for (auto piece = s.pieces.rbegin(); piece != s.pieces.rend(); ++piece) {
        auto& fixtures = piece->second.fixtures;
        for (auto it = fixtures.rbegin(); it != fixtures.rend(); ++it) s.body->DestroyFixture(*it);
      }
      if (s.rigidBody) s.rigidBody->massDirty_ = true;
    }
  }
  s.body = nullptr;
  s.ownsBody = false;
  s.ForgetFixtures();
  s.shapeDirty = true;
  s.wholeDirty = true;
}

void PhysicsWorld::RemoveBody(RigidBody& body) {
  if (!body.body_) return;
  for (Collider* c : colliders_) {
    ColliderBody& s = *c->state_;
    if (s.rigidBody != &body) continue;
    // Their fixtures go with the body.
    s.body = nullptr;
    s.ownsBody = false;
    s.ForgetFixtures();
    s.rigidBody = nullptr;
    s.shapeDirty = true;
    s.wholeDirty = true;
  }
  world_->DestroyBody(body.body_);
  body.body_ = nullptr;
  bindingsDirty_ = true;
}

// ---------------------------------------------------------------------------------------------
// Keeping Box2D in step with the scene

void PhysicsWorld::Sync(bool stepping) {
  for (RigidBody* body : bodies_) SyncBody(*body, stepping);
  for (Collider* collider : colliders_) SyncCollider(*collider);
  bindingsDirty_ = false;
  for (RigidBody* body : bodies_) {
    if (body->massDirty_) body->ApplyMass();
  }
}

void PhysicsWorld::SyncBody(RigidBody& body, bool stepping) {
  if (!body.body_) return;
  if (!body.IsAlive()) {
    RemoveBody(body);  // destroyed this frame: out of the world before the next step
    return;
  }
  const Transform& t = body.GetTransform();
  const Vec3 position = t.Position();
  const Quat rotation = t.Rotation();
  if (!(position == body.syncedPosition_) || !(rotation == body.syncedRotation_)) {
    // Moved by code: put the body there.
    const float angle = rotation == body.syncedRotation_ ? body.body_->GetAngle() : rotation.ZAngle() * Quat::kDegToRad;
    if (std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle)) {
      body.body_->SetTransform(b2Vec2(position.x, position.y), angle);
    }
    body.RememberPose();
  }
  if (stepping) body.ApplyPending();
}

void PhysicsWorld::SyncCollider(Collider& collider) {
  ColliderBody& s = *collider.state_;
  if (!collider.IsAlive()) {
    if (s.body) RemoveFixtures(collider);  // destroyed this frame: stops colliding now
    return;
  }
  const GameObject& object = collider.GetGameObject();
  const Stamp stamp = StampOf(object);
  const bool ancestryChanged = !s.stampValid || stamp.ancestry != s.stampAncestry;
  if (bindingsDirty_ || ancestryChanged) {
    RigidBody* body = collider.AttachedRigidBody();
    if (body && (body->world_ != this || !body->body_)) body = nullptr;
    if (body != s.rigidBody) {
      RemoveFixtures(collider);
      s.rigidBody = body;
    }
  }
  if (!s.shapeDirty && !ancestryChanged && stamp.versions == s.stampVersions) return;
  s.stampValid = true;
  s.stampVersions = stamp.versions;
  s.stampAncestry = stamp.ancestry;

  const Transform& t = object.GetTransform();
  const b2Transform pose = WorldPose(t);
  const b2Vec2 scale = PlanarScale(t);
  if (!Finite(pose)) {
    RemoveFixtures(collider);  // nowhere to be until its object is somewhere again
    s.stampValid = false;
    return;
  }
  b2Transform toBody;
  toBody.SetIdentity();
  if (s.rigidBody) {
    toBody = b2MulT(WorldPose(s.rigidBody->GetTransform()), pose);
    if (!s.shapeDirty && Near(toBody, s.builtRelative) && Near(scale, s.builtScale)) return;
  } else if (!s.shapeDirty && Near(scale, s.builtScale)) {
    // Only moved or turned: carry the fixed body along.
    if (s.body && !Same(pose, s.ownPose)) {
      s.body->SetTransform(pose.p, pose.q.GetAngle());
      s.ownPose = pose;
    }
    return;
  }

  b2FixtureDef base;
  base.friction = collider.material_.friction;
  base.restitution = collider.material_.bounciness;
  base.restitutionThreshold = collider.material_.bounceThreshold;
  base.isSensor = collider.trigger_;

  // Only the outline changed, on a body and in a frame that are those it was built for: the
  // collider may replace just the fixtures that changed.
  if (!s.wholeDirty && s.body && Same(toBody, s.builtRelative) && scale.x == s.builtScale.x &&
      scale.y == s.builtScale.y) {
    if (!s.rigidBody && !Same(pose, s.ownPose)) {
      s.body->SetTransform(pose.p, pose.q.GetAngle());
      s.ownPose = pose;
    }
    FixtureBuilder builder(*s.body, base, toBody, scale, !collider.trigger_, collider, s);
    if (collider.UpdateShape(builder)) {
      if (s.ownsBody && !s.HasFixtures()) RemoveFixtures(collider);  // an empty line holds no body
      if (s.rigidBody) s.rigidBody->massDirty_ = true;
      s.shapeDirty = false;
      s.wholeDirty = false;
      return;
    }
  }

  RemoveFixtures(collider);
  b2Body* target = nullptr;
  if (s.rigidBody) {
    target = s.rigidBody->body_;
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = pose.p;
    def.angle = pose.q.GetAngle();
    target = world_->CreateBody(&def);
    s.ownsBody = true;
    s.ownPose = pose;
  }
  FixtureBuilder builder(*target, base, toBody, scale, !collider.trigger_, collider, s);
  collider.BuildShape(builder);
  s.body = target;
  if (s.ownsBody && builder.FixtureCount() == 0) {
    world_->DestroyBody(target);  // nothing to hold: grown from zero scale, or an empty line
    s.body = nullptr;
    s.ownsBody = false;
  }
  if (s.rigidBody) s.rigidBody->massDirty_ = true;
  s.builtRelative = toBody;
  s.builtScale = scale;
  s.shapeDirty = false;
  s.wholeDirty = false;
}

void PhysicsWorld::WriteBack() {
  for (RigidBody* body : bodies_) {
    if (!body->body_ || !body->IsAlive() || !body->Moves()) continue;
    const b2Vec2 p = body->body_->GetPosition();
    const float angle = body->body_->GetAngle();
    Transform& t = body->GetTransform();
    const Vec3 now = t.Position();
    if (p.x != now.x || p.y != now.y) t.SetPosition(Vec3{p.x, p.y, now.z});
    if (angle != body->syncedAngle_) {
      // Turn about z by what the body turned, keeping any tilt out of the plane.
      const float turned = (angle - body->syncedAngle_) / Quat::kDegToRad;
      t.SetRotation(Quat::AngleAxis(turned, Vec3::Forward()) * t.Rotation());
    }
    body->syncedPosition_ = t.Position();
    body->syncedRotation_ = t.Rotation();
    body->syncedAngle_ = angle;
  }
}

void PhysicsWorld::OnPhysicsStep(float step) {
  if (!std::isfinite(step) || step <= 0.0f) return;
  Sync(true);
  world_->Step(step, def_.velocityIterations, def_.positionIterations);
  WriteBack();
  contacts_->DeliverAfterStep(*world_);
}

std::vector<FixtureOutline> PhysicsWorld::FixtureOutlines(Collider& collider) {
  Sync(false);
  const ColliderBody& s = *collider.state_;
  std::vector<FixtureOutline> outlines;
  auto add = [&](b2Fixture* fixture) {
    FixtureOutline outline;
    const b2Shape* shape = fixture->GetShape();
    if (shape->GetType() == b2Shape::e_polygon) {
      const auto* polygon = static_cast<const b2PolygonShape*>(shape);
      for (int i = 0; i < polygon->m_count; ++i) outline.points.emplace_back(polygon->m_vertices[i].x, polygon->m_vertices[i].y);
    } else if (shape->GetType() == b2Shape::e_edge) {
      const auto* edge = static_cast<const b2EdgeShape*>(shape);
      outline.points = {Vec2{edge->m_vertex1.x, edge->m_vertex1.y}, Vec2{edge->m_vertex2.x, edge->m_vertex2.y}};
    } else if (shape->GetType() == b2Shape::e_circle) {
      const auto* circle = static_cast<const b2CircleShape*>(shape);
      outline.points = {Vec2{circle->m_p.x, circle->m_p.y}, Vec2{circle->m_p.x + circle->m_radius, circle->m_p.y}};
    }
    const auto* tag = reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
    if (tag && tag->chain && tag->segment >= 0) {
      const ChainInfo& chain = *tag->chain;
      outline.pathSegment = tag->segment - chain.firstSegment;
      const auto index = static_cast<std::size_t>(outline.pathSegment);
      outline.pathSegmentSolid = chain.kind == ChainInfo::Kind::BAND && index < chain.solid.size() && chain.solid[index];
    }
    outline.friction = fixture->GetFriction();
    outline.bounciness = fixture->GetRestitution();
    outline.trigger = fixture->IsSensor();
    outlines.push_back(std::move(outline));
  };
  for (b2Fixture* fixture : s.fixtures) add(fixture);
  for (const auto& [number, piece] : s.pieces) {
    for (b2Fixture* fixture : piece.fixtures) add(fixture);
  }
  std::sort(outlines.begin(), outlines.end(), [](const FixtureOutline& a, const FixtureOutline& b) {
    auto key = [](const FixtureOutline& o) { return std::tie(o.pathSegment, o.pathSegmentSolid, o.friction, o.bounciness, o.trigger); };
    if (key(a) != key(b)) return key(a) < key(b);
    return std::lexicographical_compare(a.points.begin(), a.points.end(), b.points.begin(), b.points.end(),
                                        [](Vec2 p, Vec2 q) { return p.x < q.x || (p.x == q.x && p.y < q.y); });
  });
  return outlines;
}

// ---------------------------------------------------------------------------------------------
// Queries

bool PhysicsWorld::Accepts(const Collider& collider, const QueryFilter& filter) const {
  return collider.IsActiveAndEnabled() && (filter.hitTriggers || !collider.IsTrigger()) &&
         ((filter.layerMask >> collider.Layer()) & 1u) != 0;
}

namespace {

// A ray's crossing of a collider, kept only where it is the collider's nearest so far.
void KeepNearest(std::vector<RaycastHit>& hits, Collider* c, const b2Vec2& point, const b2Vec2& normal, float fraction,
                 float cast) {
  auto same = std::find_if(hits.begin(), hits.end(), [c](const RaycastHit& h) { return h.collider == c; });
  if (same != hits.end() && same->fraction <= fraction) return;
  const RaycastHit hit{c, &c->GetGameObject(), Vec2{point.x, point.y}, Vec2{normal.x, normal.y}, fraction, fraction * cast};
  if (same != hits.end()) *same = hit;
  else hits.push_back(hit);
}

void NearestFirst(std::vector<RaycastHit>& hits) {
  std::sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
    return a.fraction < b.fraction || (a.fraction == b.fraction && a.collider->Id() < b.collider->Id());
  });
}

}  // namespace

std::vector<RaycastHit> PhysicsWorld::RaycastAll(Vec2 origin, Vec2 direction, float distance,
                                                 const QueryFilter& filter) {
  std::vector<RaycastHit> hits;
  const float length = direction.Length();
  if (!Finite(origin) || !std::isfinite(length) || length <= 1e-12f || std::isnan(distance) || distance <= 0.0f) {
    return hits;
  }
  Sync(false);
  const float cast = std::min(distance, kLongestRay);
  const Vec2 unit = direction / length;
  const b2Vec2 from(origin.x, origin.y);
  const b2Vec2 to(origin.x + unit.x * cast, origin.y + unit.y * cast);

  struct Cast final : b2RayCastCallback {
    const PhysicsWorld* world = nullptr;
    const QueryFilter* filter = nullptr;
    std::vector<Collider*> holdingOrigin;
    std::vector<RaycastHit>* hits = nullptr;
    float cast = 0.0f;
    float ReportFixture(b2Fixture* fixture, const b2Vec2& point, const b2Vec2& normal, float fraction) override {
      Collider* c = ColliderOf(fixture);
      if (!c || !world->Accepts(*c, *filter)) return -1.0f;
      if (std::find(holdingOrigin.begin(), holdingOrigin.end(), c) != holdingOrigin.end()) return -1.0f;
      KeepNearest(*hits, c, point, normal, fraction, cast);
      return 1.0f;  // keep going: every collider along the ray
    }
  } callback;
  callback.world = this;
  callback.filter = &filter;
  callback.holdingOrigin = Holding(*world_, from);
  callback.hits = &hits;
  callback.cast = cast;
  world_->RayCast(&callback, from, to);
  NearestFirst(hits);
  return hits;
}

void PhysicsWorld::RaycastAllFrom(Vec2 origin, std::span<const Vec2> directions, float distance,
                                  std::vector<std::vector<RaycastHit>>& hits, const QueryFilter& filter) {
  hits.resize(directions.size());
  for (auto& h : hits) h.clear();
  if (!Finite(origin) || std::isnan(distance) || distance <= 0.0f || directions.empty()) return;
  Sync(false);
  const float cast = std::min(distance, kLongestRay);
  const b2Vec2 from(origin.x, origin.y);
  // Every ray's far end, and the box holding the whole fan: a fixture any ray crosses has
  // its (fattened) box in the world overlapping it.
  struct Ray {
    bool valid = false;
    b2Vec2 to;
  };
  static thread_local std::vector<Ray> rays;
  rays.assign(directions.size(), Ray{});
  b2AABB box;
  box.lowerBound = from - b2Vec2(kPointProbe, kPointProbe);
  box.upperBound = from + b2Vec2(kPointProbe, kPointProbe);
  for (std::size_t i = 0; i < directions.size(); ++i) {
    const float length = directions[i].Length();
    if (!std::isfinite(length) || length <= 1e-12f) continue;
    const Vec2 unit = directions[i] / length;
    rays[i] = {true, b2Vec2(origin.x + unit.x * cast, origin.y + unit.y * cast)};
    box.lowerBound = b2Min(box.lowerBound, rays[i].to);
    box.upperBound = b2Max(box.upperBound, rays[i].to);
  }
  struct Gather final : b2QueryCallback {
    std::vector<b2Fixture*> fixtures;
    bool ReportFixture(b2Fixture* fixture) override {
      fixtures.push_back(fixture);  // a fixture of several children comes once per child
      return true;
    }
  };
  static thread_local Gather gather;
  gather.fixtures.clear();
  world_->QueryAABB(&gather, box);
  std::sort(gather.fixtures.begin(), gather.fixtures.end());
  gather.fixtures.erase(std::unique(gather.fixtures.begin(), gather.fixtures.end()), gather.fixtures.end());

  // As RaycastAll: colliders holding the origin, and those the filter turns away, are left out.
  static thread_local std::vector<Collider*> holding;
  holding.clear();
  for (b2Fixture* fixture : gather.fixtures) {
    Collider* c = ColliderOf(fixture);
    if (c && c->IsAlive() && fixture->TestPoint(from) && std::find(holding.begin(), holding.end(), c) == holding.end()) {
      holding.push_back(c);
    }
  }
  for (b2Fixture* fixture : gather.fixtures) {
    Collider* c = ColliderOf(fixture);
    if (!c || !Accepts(*c, filter) || std::find(holding.begin(), holding.end(), c) != holding.end()) continue;
    const int children = fixture->GetShape()->GetChildCount();
    for (std::size_t i = 0; i < directions.size(); ++i) {
      if (!rays[i].valid) continue;
      b2RayCastInput input;
      input.p1 = from;
      input.p2 = rays[i].to;
      input.maxFraction = 1.0f;
      for (int child = 0; child < children; ++child) {
        b2RayCastOutput output;
        if (!fixture->RayCast(&output, input, child)) continue;
        const float fraction = output.fraction;
        KeepNearest(hits[i], c, (1.0f - fraction) * input.p1 + fraction * input.p2, output.normal, fraction, cast);
      }
    }
  }
  for (auto& list : hits) NearestFirst(list);
}

std::optional<RaycastHit> PhysicsWorld::Raycast(Vec2 origin, Vec2 direction, float distance, const QueryFilter& filter) {
  std::vector<RaycastHit> hits = RaycastAll(origin, direction, distance, filter);
  if (hits.empty()) return std::nullopt;
  return hits.front();
}

std::vector<Collider*> PhysicsWorld::OverlapPoint(Vec2 point, const QueryFilter& filter) {
  if (!Finite(point)) return {};
  Sync(false);
  std::vector<Collider*> found = Holding(*world_, b2Vec2(point.x, point.y));
  std::erase_if(found, [&](const Collider* c) { return !Accepts(*c, filter); });
  std::sort(found.begin(), found.end(), [](const Collider* a, const Collider* b) { return a->Id() < b->Id(); });
  return found;
}

}  // namespace engine
