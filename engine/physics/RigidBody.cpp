// RigidBody: settings mirrored onto its Box2D body, and pushes gathered until the next step.
#include "engine/physics/RigidBody.h"

#include <box2d/box2d.h>

#include <cmath>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Leaves z out: only x and y reach the body, so a vector with a NaN z is still accepted.
bool Finite(Vec3 v) { return std::isfinite(v.x) && std::isfinite(v.y); }

constexpr float kRadPerDeg = Quat::kDegToRad;

}  // namespace

// OnDisable nulls world_, so a body already taken out of the world is not unregistered a second
// time here.
RigidBody::~RigidBody() {
  if (world_) world_->Unregister(*this);
}

void RigidBody::OnEnable() {
  world_ = &PhysicsWorld::Get(GetRuntime());
  world_->Register(*this);
}

void RigidBody::OnDisable() {
  if (world_) world_->Unregister(*this);
  world_ = nullptr;
  // A velocity set after this, while disabled, is stored again and OnEnable does not clear it.
  velocity_ = {};
  angularVelocity_ = 0.0f;
  pendingForce_ = {};
  pendingVelocityChange_ = {};
}

void RigidBody::SetType(BodyType type) {
  if (type_ == type) return;
  type_ = type;
  ApplySettings();
}

void RigidBody::SetKinematic(bool kinematic) {
  if (kinematic_ == kinematic) return;
  kinematic_ = kinematic;
  ApplySettings();
}

void RigidBody::SetMass(float mass) {
  // The isfinite test is needed because NaN <= 0 is false. Keeping mass_ above zero also protects
  // the division in AddForce.
  if (!std::isfinite(mass) || mass <= 0.0f) {
    Log::Warning("RigidBody mass must be positive; keeping the old one");
    return;
  }
  mass_ = mass;
  ApplyMass();
}

void RigidBody::SetUseGravity(bool useGravity) {
  useGravity_ = useGravity;
  // gravityScale_ is left alone while gravity is off, so turning it back on restores the old
  // scale.
  if (body_) body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
}

void RigidBody::SetGravityScale(float scale) {
  if (!std::isfinite(scale)) return;
  gravityScale_ = scale;
  if (body_) body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
}

void RigidBody::SetLinearDamping(float damping) {
  if (!std::isfinite(damping) || damping < 0.0f) {
    Log::Warning("RigidBody damping must be zero or more; keeping the old one");
    return;
  }
  linearDamping_ = damping;
  if (body_) body_->SetLinearDamping(damping);
}

void RigidBody::SetAngularDamping(float damping) {
  if (!std::isfinite(damping) || damping < 0.0f) {
    Log::Warning("RigidBody damping must be zero or more; keeping the old one");
    return;
  }
  angularDamping_ = damping;
  if (body_) body_->SetAngularDamping(damping);
}

void RigidBody::SetFreezeRotation(bool freeze) {
  if (freezeRotation_ == freeze) return;
  freezeRotation_ = freeze;
  if (body_) {
    body_->SetFixedRotation(freeze);  // resets the mass data
    // Without this the body would keep the mass of its fixtures' area instead of mass_.
    ApplyMass();
  }
}

void RigidBody::SetContinuous(bool continuous) {
  continuous_ = continuous;
  if (body_) body_->SetBullet(continuous);
}

Vec3 RigidBody::Velocity() const {
  if (!body_) return Vec3(velocity_);
  const b2Vec2 v = body_->GetLinearVelocity();
  return {v.x, v.y, 0.0f};
}

void RigidBody::SetVelocity(Vec3 velocity) {
  if (!Finite(velocity)) return;
  // With no body the value is stored whatever the type; with one, a kinematic or static body drops
  // it silently.
  if (!body_) {
    velocity_ = velocity.XY();
  } else if (Moves()) {
    body_->SetLinearVelocity(b2Vec2(velocity.x, velocity.y));
  }
}

float RigidBody::AngularVelocity() const {
  return (body_ ? body_->GetAngularVelocity() : angularVelocity_) / kRadPerDeg;
}

void RigidBody::SetAngularVelocity(float degreesPerSecond) {
  if (!std::isfinite(degreesPerSecond)) return;
  if (!body_) {
    angularVelocity_ = degreesPerSecond * kRadPerDeg;
  } else if (Moves()) {
    body_->SetAngularVelocity(degreesPerSecond * kRadPerDeg);
  }
}

void RigidBody::AddForce(Vec3 force, ForceMode mode) {
  if (!Finite(force) || !Moves()) return;
  const Vec2 f = force.XY();
  switch (mode) {
    case ForceMode::FORCE: pendingForce_ += f; break;
    // Converted with the mass at the time of the call: at mass 2, an acceleration of 3 adds a
    // force of 6, while an impulse of 6 adds a velocity change of 3. A later SetMass does not
    // rework what is gathered.
    case ForceMode::ACCELERATION: pendingForce_ += f * mass_; break;
    case ForceMode::IMPULSE: pendingVelocityChange_ += f / mass_; break;
    case ForceMode::VELOCITY_CHANGE: pendingVelocityChange_ += f; break;
  }
}

void RigidBody::ApplySettings() {
  if (!body_) return;
  // Kinematic wins over the type, so SetType on a kinematic body leaves the Box2D type as it was
  // and the motion below is not reset.
  const b2BodyType type = kinematic_ ? b2_kinematicBody : type_ == BodyType::STATIC ? b2_staticBody : b2_dynamicBody;
  if (body_->GetType() != type) {
    body_->SetType(type);
    body_->SetLinearVelocity(b2Vec2_zero);
    body_->SetAngularVelocity(0.0f);
    pendingForce_ = {};
    pendingVelocityChange_ = {};
  }
  body_->SetGravityScale(useGravity_ ? gravityScale_ : 0.0f);
  body_->SetLinearDamping(linearDamping_);
  body_->SetAngularDamping(angularDamping_);
  body_->SetFixedRotation(freezeRotation_);
  body_->SetBullet(continuous_);
  // Last, because SetType and SetFixedRotation make Box2D recompute the mass from the fixtures.
  ApplyMass();
}

void RigidBody::ApplyMass() {
  massDirty_ = false;
  if (!body_ || body_->GetType() != b2_dynamicBody) return;
  // Box2D gives mass by area (every solid fixture has density 1); keep its distribution and
  // inertia, scaled to the mass asked for.
  body_->ResetMassData();
  b2MassData data;
  body_->GetMassData(&data);
  if (data.mass > 0.0f) {
    // With fixtures of mass 4 and mass_ 2, k is 0.5: the inertia halves and the centre stays put.
    const float k = mass_ / data.mass;
    data.mass = mass_;
    data.I *= k;
  } else {
    // No fixture mass to scale, and k would divide by zero. With zero inertia, torques do not turn
    // the body.
    data.mass = mass_;
    data.center = b2Vec2_zero;
    data.I = 0.0f;
  }
  body_->SetMassData(&data);
}

void RigidBody::ApplyPending() {
  if (body_ && Moves()) {
    // Zero pushes are skipped so that a sleeping body is not woken every step.
    if (pendingVelocityChange_ != Vec2{}) {
      body_->SetLinearVelocity(body_->GetLinearVelocity() + b2Vec2(pendingVelocityChange_.x, pendingVelocityChange_.y));
    }
    if (pendingForce_ != Vec2{}) body_->ApplyForceToCenter(b2Vec2(pendingForce_.x, pendingForce_.y), true);
  }
  // Cleared even when the body cannot move, so old pushes do not fire once it turns dynamic.
  pendingForce_ = {};
  pendingVelocityChange_ = {};
}

void RigidBody::RememberPose() {
  const Transform& t = GetTransform();
  syncedPosition_ = t.Position();
  syncedRotation_ = t.Rotation();
  syncedAngle_ = body_ ? body_->GetAngle() : 0.0f;
}

}  // namespace engine
