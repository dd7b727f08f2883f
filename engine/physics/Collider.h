// Collider: the base of every shape that takes part in the planar physics world.
#pragma once

#include <memory>

#include "engine/runtime/Component.h"

namespace engine {

class FixtureBuilder;
class PhysicsWorld;
class RigidBody;
struct ColliderBody;

/// How a collider rubs and bounces. Box2D mixes a touching pair as the square root of the two
/// frictions' product and the larger of the two bouncinesses.
struct PhysicsMaterial {
  float friction = 0.4f;        ///< 0: ice
  float bounciness = 0.0f;      ///< restitution: 0 keeps no speed along the normal, 1 keeps all
  float bounceThreshold = 1.0f; ///< metres per second: slower impacts never bounce
};

/// A shape in the one planar world (x right, y up; z is ignored). It follows its object's world
/// position, rotation about z and scale, with or without a rigid body: moving, turning or
/// growing the object (or any parent) moves, turns or grows the shape before the next physics
/// step or query. Its fixtures hang on the nearest enabled RigidBody of its object or its
/// parents; without one it is a fixed (static) shape that other bodies bounce off.
///
/// A disabled collider, or one whose object is inactive, is out of the world until enabled
/// again. A destroyed one stops colliding and stops answering queries at once, before its
/// memory goes at the end of the frame.
///
/// Contacts are reported after the physics step to every live component of the collider's
/// object (and of its rigid body's object, when that is another one), disabled ones included:
/// OnCollisionEnter when two solid colliders start touching, OnTriggerEnter when either of them
/// is a trigger. A pair reports once per touch, however many pieces of the shapes touch and
/// even when a shape is rebuilt or grows while touching. In the Collision, contact points lie in
/// the receiver's z plane, normals point from the other collider toward the receiver, and
/// relativeVelocity is the other collider's velocity minus the receiver's at the first point,
/// as the touch began. Only pairs with at least one dynamic body touch at all.
class Collider : public Component {
 public:
  Collider();
  ~Collider() override;

  /// A trigger reports overlaps but nothing bounces off it.
  bool IsTrigger() const { return trigger_; }
  void SetTrigger(bool trigger);

  const PhysicsMaterial& Material() const { return material_; }
  void SetMaterial(const PhysicsMaterial& material);

  /// 0..31, matched against QueryFilter::layerMask by ray casts and point queries, and against
  /// PhysicsWorld::LayersCollide for contacts.
  int Layer() const { return layer_; }
  void SetLayer(int layer);

  /// The enabled rigid body this collider moves with (on its object or a parent), or nullptr.
  RigidBody* AttachedRigidBody() const;

  void OnEnable() final;
  void OnDisable() final;

 protected:
  /// Call whenever the outline changes; the world rebuilds the shape before the next physics
  /// step or query, so several changes in a frame cost one rebuild.
  void ShapeChanged();
  /// Like ShapeChanged, for a change of the outline alone (not of the material or the trigger):
  /// the world lets UpdateShape replace just the fixtures that changed.
  void OutlineChanged();

  /// Emits the outline in the object's local units, before scale.
  virtual void BuildShape(FixtureBuilder& builder) const = 0;
  /// Brings the fixtures built before (by BuildShape or UpdateShape, for the same frame, scale
  /// and material) up to date with the outline, leaving the same fixtures in the world as
  /// BuildShape would; false, having changed nothing, when it cannot, so the world builds the
  /// shape whole.
  virtual bool UpdateShape(FixtureBuilder& builder) const;

 private:
  friend class PhysicsWorld;

  PhysicsWorld* world_ = nullptr;
  std::unique_ptr<ColliderBody> state_;
  PhysicsMaterial material_;
  int layer_ = 0;
  bool trigger_ = false;
};

}  // namespace engine
