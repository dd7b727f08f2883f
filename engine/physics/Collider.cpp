// Collider: joins the physics world while enabled and asks it to rebuild when anything about it changes.
#include "engine/physics/Collider.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/ColliderBody.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

float NonNegative(float value, float fallback) {
  // Negatives clamp to zero, while NaN and infinities take the fallback: -2 gives 0, NaN gives
  // `fallback`.
  return std::isfinite(value) ? std::max(value, 0.0f) : fallback;
}

}  // namespace

Collider::Collider() : state_(std::make_unique<ColliderBody>()) {}

Collider::~Collider() {
  if (world_) world_->Unregister(*this);
}

void Collider::SetTrigger(bool trigger) {
  if (trigger_ == trigger) return;
  trigger_ = trigger;
  ShapeChanged();
}

void Collider::SetMaterial(const PhysicsMaterial& material) {
  // A non-finite field falls back to the default, not to its previous value: infinite friction
  // becomes 0.4.
  const PhysicsMaterial defaults;
  material_.friction = NonNegative(material.friction, defaults.friction);
  material_.bounciness = NonNegative(material.bounciness, defaults.bounciness);
  material_.bounceThreshold = NonNegative(material.bounceThreshold, defaults.bounceThreshold);
  ShapeChanged();
}

void Collider::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Warning("Collider layer must be 0 to 31; keeping the old one");
    return;
  }
  if (layer_ == layer) return;
  layer_ = layer;
  // A layer affects filtering alone, so the shape isn't marked dirty. Outside a world the number
  // is just stored.
  if (world_) world_->Refilter(*this);
}

RigidBody* Collider::AttachedRigidBody() const {
  // The nearest enabled body wins; a disabled one is passed over and the search goes on upward.
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    // A destroyed object ends the search, even if a parent further up has an enabled body.
    if (!o->IsAlive()) return nullptr;
    for (const auto& component : o->Components()) {
      auto* body = dynamic_cast<RigidBody*>(component.get());
      if (body && body->IsActiveAndEnabled()) return body;
    }
  }
  return nullptr;
}

void Collider::OnEnable() {
  world_ = &PhysicsWorld::Get(GetRuntime());
  world_->Register(*this);
}

void Collider::OnDisable() {
  if (world_) world_->Unregister(*this);
  // Cleared so that the destructor doesn't unregister a second time.
  world_ = nullptr;
}

void Collider::ShapeChanged() {
  state_->shapeDirty = true;
  // Makes the world build the shape whole instead of trying UpdateShape.
  state_->wholeDirty = true;
}

// Leaves wholeDirty untouched, so a whole rebuild already requested by ShapeChanged still happens.
void Collider::OutlineChanged() { state_->shapeDirty = true; }

bool Collider::UpdateShape(FixtureBuilder&) const { return false; }

}  // namespace engine
