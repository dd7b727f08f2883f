// RigidBody: makes its object a body of the planar physics world, moved by gravity, forces and contacts.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Quat.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

class b2Body;

namespace engine {

class PhysicsWorld;

/// How AddForce treats its vector. All four are gathered and applied together at the next
/// physics step, so several calls within a frame add up.
enum class ForceMode {
  FORCE,            ///< newtons, acting during the next step
  ACCELERATION,     ///< metres per second squared during the next step, whatever the mass
  IMPULSE,          ///< newton seconds: a velocity change of impulse / mass
  VELOCITY_CHANGE,  ///< metres per second, whatever the mass
};

/// A body in the planar world (x right, y up; z of vectors is ignored and reads as 0). The
/// colliders of its object and of its children without a rigid body of their own hang on it.
///
/// The transform is kept in step with the body: after each physics step a dynamic body's
/// position and its turn about z are written to the object's transform (z and any tilt out of
/// the plane are kept), and a transform moved by code (the hero put back at the origin) moves
/// the body there before the next step or query, keeping its velocity.
///
/// A kinematic body is not moved by physics: gravity, forces and contacts leave it where it
/// is, and it follows its transform. Switching back to dynamic starts it at rest. A static body
/// never moves by physics either. Neither kind touches fixed colliders or each other (no
/// contacts, no notifications); dynamic bodies bounce off both.
///
/// A disabled rigid body, or one whose object is inactive, is out of the world with its
/// colliders; when it comes back it starts at rest.
class RigidBody final : public Component {
 public:
  enum class BodyType { DYNAMIC, STATIC };

  RigidBody() = default;
  ~RigidBody() override;

  BodyType Type() const { return type_; }
  void SetType(BodyType type);
  bool IsKinematic() const { return kinematic_; }
  void SetKinematic(bool kinematic);

  /// Kilograms, spread over the solid colliders by area. Refused unless positive.
  float Mass() const { return mass_; }
  void SetMass(float mass);

  bool UseGravity() const { return useGravity_; }
  void SetUseGravity(bool useGravity);
  /// Multiplies the world's gravity for this body (when gravity is used).
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);

  /// Per second; 0 lets the body move freely. Negative values are refused.
  float LinearDamping() const { return linearDamping_; }
  void SetLinearDamping(float damping);
  float AngularDamping() const { return angularDamping_; }
  void SetAngularDamping(float damping);

  /// A body that never turns (a ball that does not roll).
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  /// Sweeps against other moving bodies too (fixed shapes are always swept), for fast bodies.
  bool IsContinuous() const { return continuous_; }
  void SetContinuous(bool continuous);

  /// Metres per second. A velocity change added this frame shows only after the next step.
  Vec3 Velocity() const;
  void SetVelocity(Vec3 velocity);
  /// Degrees per second about z, counter-clockwise.
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);

  /// Gathers a push for the next physics step (see ForceMode). Ignored while kinematic or
  /// static, and non-finite vectors are ignored.
  void AddForce(Vec3 force, ForceMode mode = ForceMode::FORCE);
  /// Same as AddForce(change, ForceMode::VELOCITY_CHANGE).
  void AddVelocityChange(Vec3 change) { AddForce(change, ForceMode::VELOCITY_CHANGE); }

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  bool Moves() const { return type_ == BodyType::DYNAMIC && !kinematic_; }
  /// Pushes every setting to the body; after creation and type changes.
  void ApplySettings();
  /// Spreads Mass() over the fixtures; after they or the type change.
  void ApplyMass();
  /// Gathered pushes, applied at the start of a step.
  void ApplyPending();
  /// Remembers the transform pose the body was last put at or written to.
  void RememberPose();

  PhysicsWorld* world_ = nullptr;
  b2Body* body_ = nullptr;
  BodyType type_ = BodyType::DYNAMIC;
  bool kinematic_ = false;
  float mass_ = 1.0f;
  bool useGravity_ = true;
  float gravityScale_ = 1.0f;
  float linearDamping_ = 0.0f;
  float angularDamping_ = 0.05f;
  bool freezeRotation_ = false;
  bool continuous_ = false;

  Vec2 velocity_{};           // while there is no body
  float angularVelocity_ = 0.0f;
  Vec2 pendingForce_{};
  Vec2 pendingVelocityChange_{};
  bool massDirty_ = false;

  Vec3 syncedPosition_{};
  Quat syncedRotation_{};
  float syncedAngle_ = 0.0f;  // the body's angle, radians, when the pose was remembered
};

}  // namespace engine
