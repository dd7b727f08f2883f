// ContactRecorder: contact records taken inside the step, notifications given outside it.
#include "engine/physics/ContactRecorder.h"

#include <algorithm>

#include "engine/physics/Collider.h"
#include "engine/physics/ColliderBody.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace engine {
namespace {

// Buffers what Box2D reports during a step, then works out which collider pairs are new and tells
// both sides. BeginContact copies each contact into begun_, while PreSolve switches off seam
// contacts. DeliverAfterStep compares begun_ with touching_, merges the records of one pair and
// calls components through NotifyReceiver. It has to follow each step, because it empties begun_
// and renews touching_ for the next comparison. The recorded colliders are raw pointers, so they
// must stay alive until it has wrapped them in Refs.
const FixtureTag* TagOf(b2Fixture* fixture) {
  return reinterpret_cast<const FixtureTag*>(fixture->GetUserData().pointer);
}

// Whether `piece` is a line piece that `round`, a circle, only touches at a seam.
bool IsSeam(b2Fixture* piece, b2Fixture* round) {
  if (round->GetType() != b2Shape::e_circle) return false;
  const FixtureTag* tag = TagOf(piece);
  if (!tag || !tag->chain || tag->segment < 0) return false;
  const auto* circle = static_cast<const b2CircleShape*>(round->GetShape());
  // The circle's centre goes through world space into the piece's body frame, because the chain
  // path is kept in body coordinates.
  const b2Vec2 centre = b2MulT(piece->GetBody()->GetTransform(), b2Mul(round->GetBody()->GetTransform(), circle->m_p));
  return tag->chain->IsSeamContact(tag->segment, centre);
}

// Calls `notify` on every live component of the receiver's object, and of its rigid body's
// object when that is another one, for as long as both colliders stay in the world.
template <class Notify>
void NotifyReceiver(Collider& receiver, Collider& other, Notify&& notify) {
  GameObject* targets[2] = {&receiver.GetGameObject(), nullptr};
  if (RigidBody* body = receiver.AttachedRigidBody(); body && &body->GetGameObject() != targets[0]) {
    targets[1] = &body->GetGameObject();
  }
  for (GameObject* target : targets) {
    if (!target || !target->IsAlive() || !target->ActiveInHierarchy()) continue;
    // Handlers may add or remove components, so the loop walks a copy of Refs; a component that
    // has gone by its turn yields null and is skipped.
    std::vector<Ref<Component>> components;
    components.reserve(target->Components().size());
    for (const auto& c : target->Components()) components.emplace_back(c.get());
    for (const auto& ref : components) {
      // Returning, not continuing, also drops the rigid body's object once a handler has disabled
      // either collider.
      if (!receiver.IsActiveAndEnabled() || !other.IsActiveAndEnabled()) return;
      if (Component* c = ref.Get()) notify(*c);
    }
  }
}

Collision CollisionFor(Collider& other, const std::vector<b2Vec2>& points, b2Vec2 normalTowardReceiver,
                       b2Vec2 otherMinusReceiver, float receiverZ) {
  Collision collision;
  collision.collider = &other;
  collision.gameObject = &other.GetGameObject();
  for (const b2Vec2& p : points) {
    collision.contacts.push_back(
        ContactPoint{Vec3{p.x, p.y, receiverZ}, Vec3{normalTowardReceiver.x, normalTowardReceiver.y, 0.0f}});
  }
  collision.relativeVelocity = Vec3{otherMinusReceiver.x, otherMinusReceiver.y, 0.0f};
  return collision;
}

}  // namespace

ContactRecorder::PairKey ContactRecorder::KeyOf(const Collider& a, const Collider& b) {
  // The smaller id goes first, so ids 7 and 3 give (3, 7) whichever fixture Box2D calls A.
  return std::minmax(a.Id(), b.Id());
}

void ContactRecorder::BeginContact(b2Contact* contact) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  const FixtureTag* ta = TagOf(fa);
  const FixtureTag* tb = TagOf(fb);
  if (!ta || !tb || !ta->collider || !tb->collider) return;
  Begun begun;
  begun.a = ta->collider;
  begun.b = tb->collider;
  begun.trigger = fa->IsSensor() || fb->IsSensor();
  if (!begun.trigger) {
    b2WorldManifold world;
    contact->GetWorldManifold(&world);
    begun.pointCount = contact->GetManifold()->pointCount;
    for (int i = 0; i < begun.pointCount; ++i) begun.points[i] = world.points[i];
    begun.normal = world.normal;
  }
  const b2Body* bodyA = fa->GetBody();
  const b2Body* bodyB = fb->GetBody();
  const b2Vec2 at = begun.pointCount > 0 ? begun.points[0] : 0.5f * (bodyA->GetPosition() + bodyB->GetPosition());
  // Read before the solver has answered this contact; after the step it would already include the
  // bounce.
  begun.relativeVelocity = bodyB->GetLinearVelocityFromWorldPoint(at) - bodyA->GetLinearVelocityFromWorldPoint(at);
  begun_.push_back(begun);
}

void ContactRecorder::PreSolve(b2Contact* contact, const b2Manifold* /*oldManifold*/) {
  b2Fixture* fa = contact->GetFixtureA();
  b2Fixture* fb = contact->GetFixtureB();
  // Box2D enables a contact again at its next update, so this is decided anew every step. A
  // disabled contact still counts as touching in DeliverAfterStep.
  if (IsSeam(fa, fb) || IsSeam(fb, fa)) contact->SetEnabled(false);
}

void ContactRecorder::DeliverAfterStep(b2World& world) {
  std::vector<PairKey> now;
  for (b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    // The world's list also holds pairs whose bounding boxes merely overlap.
    if (!c->IsTouching()) continue;
    const FixtureTag* ta = TagOf(c->GetFixtureA());
    const FixtureTag* tb = TagOf(c->GetFixtureB());
    if (ta && tb && ta->collider && tb->collider) now.push_back(KeyOf(*ta->collider, *tb->collider));
  }
  std::sort(now.begin(), now.end());
  now.erase(std::unique(now.begin(), now.end()), now.end());

  struct Enter {
    PairKey key;
    Ref<Collider> a;
    Ref<Collider> b;
    bool trigger = false;
    std::vector<b2Vec2> points;
    b2Vec2 normal;
    b2Vec2 relativeVelocity;
  };
  std::vector<Enter> enters;
  for (const Begun& begun : begun_) {
    const PairKey key = KeyOf(*begun.a, *begun.b);
    // touching_ still describes the previous step here, so a ball moving from segment 4 to 5 of
    // one line is no new pair. A touch that began and ended within this step still enters, though
    // it is missing from now.
    if (std::binary_search(touching_.begin(), touching_.end(), key)) continue;
    auto same = std::find_if(enters.begin(), enters.end(), [&](const Enter& e) { return e.key == key; });
    if (same != enters.end()) {
      // Another piece of the same pair: one notification with every point.
      for (int i = 0; i < begun.pointCount; ++i) same->points.push_back(begun.points[i]);
      continue;
    }
    // The normal and velocity stay those of the pair's first record; later pieces add only points.
    Enter enter{key, Ref<Collider>(begun.a), Ref<Collider>(begun.b), begun.trigger, {}, begun.normal, begun.relativeVelocity};
    enter.points.assign(begun.points, begun.points + begun.pointCount);
    enters.push_back(std::move(enter));
  }
  begun_.clear();
  touching_ = std::move(now);

  for (const Enter& e : enters) {
    Collider* a = e.a.Get();
    Collider* b = e.b.Get();
    if (!a || !b) continue;
    if (e.trigger) {
      NotifyReceiver(*a, *b, [b](Component& c) { c.OnTriggerEnter(*b); });
      NotifyReceiver(*b, *a, [a](Component& c) { c.OnTriggerEnter(*a); });
      continue;
    }
    // The stored normal runs from a to b and the velocity is b's minus a's. If a falls at (0, -5)
    // onto a resting b, they are (0, -1) and (0, 5): a receives normal (0, 1) with velocity (0,
    // 5), and b receives both negated.
    const Collision forA = CollisionFor(*b, e.points, -e.normal, e.relativeVelocity, a->GetTransform().Position().z);
    NotifyReceiver(*a, *b, [&forA](Component& c) { c.OnCollisionEnter(forA); });
    // The handlers just called may have destroyed either collider, and forB reads both.
    if (!e.b.Get() || !e.a.Get()) continue;
    const Collision forB = CollisionFor(*a, e.points, e.normal, -e.relativeVelocity, b->GetTransform().Position().z);
    NotifyReceiver(*b, *a, [&forB](Component& c) { c.OnCollisionEnter(forB); });
  }
}

}  // namespace engine
