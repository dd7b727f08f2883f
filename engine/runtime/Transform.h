// Transform: an object's local pose (position, rotation, scale) and the world pose derived from its parents.
#pragma once

#include "engine/runtime/Quat.h"
#include "engine/runtime/Vec3.h"

namespace engine {

class GameObject;

/// Part of every GameObject. World values are derived from the parent chain on each read, so
/// moving a parent moves its children at once.
class Transform {
 public:
  explicit Transform(GameObject& owner) : owner_(owner) {}

  GameObject& GetGameObject() const { return owner_; }
  /// The parent's transform, or nullptr at the root.
  Transform* Parent() const;

  Vec3 LocalPosition() const { return localPosition_; }
  void SetLocalPosition(Vec3 p) { localPosition_ = p; ++version_; }
  Quat LocalRotation() const { return localRotation_; }
  void SetLocalRotation(Quat q) { localRotation_ = q.Normalized(); ++version_; }
  Vec3 LocalScale() const { return localScale_; }
  void SetLocalScale(Vec3 s) { localScale_ = s; ++version_; }

  Vec3 Position() const;
  void SetPosition(Vec3 world);
  Quat Rotation() const;
  void SetRotation(Quat world);
  /// The product of the scales up the chain (exact without rotated non-uniform parents).
  Vec3 LossyScale() const;

  void Translate(Vec3 worldDelta) { SetPosition(Position() + worldDelta); }

  /// Local point to world, and back.
  Vec3 TransformPoint(Vec3 local) const;
  Vec3 InverseTransformPoint(Vec3 world) const;
  /// Local direction to world (rotation only).
  Vec3 TransformDirection(Vec3 local) const { return Rotation() * local; }

  Vec3 Right() const { return Rotation() * Vec3::Right(); }
  Vec3 Up() const { return Rotation() * Vec3::Up(); }
  Vec3 Forward() const { return Rotation() * Vec3::Forward(); }

  /// Counts local changes of this transform only; cheap change detection for followers.
  unsigned Version() const { return version_; }

 private:
  GameObject& owner_;
  Vec3 localPosition_{};
  Quat localRotation_{};
  Vec3 localScale_{1, 1, 1};
  unsigned version_ = 0;
};

}  // namespace engine
