// Transform: world pose = parent world pose applied to the local translate-rotate-scale.
#include "engine/runtime/Transform.h"

#include "engine/runtime/GameObject.h"

namespace engine {
namespace {

// Derives world poses by recursing up the parent chain to the root with nothing cached, so a read
// costs more the deeper the object sits. The world setters turn their value into the parent's
// space and go through the local setters, which also raise the version. SafeDivide gives 0 on an
// axis whose scale is 0, where no inverse exists.
Vec3 SafeDivide(Vec3 v, Vec3 s) {
  auto div = [](float a, float b) { return b != 0.0f ? a / b : 0.0f; };
  return {div(v.x, s.x), div(v.y, s.y), div(v.z, s.z)};
}

}  // namespace

Transform* Transform::Parent() const {
  GameObject* parent = owner_.Parent();
  return parent ? &parent->GetTransform() : nullptr;
}

Vec3 Transform::Position() const {
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(Vec3 world) {
  const Transform* parent = Parent();
  SetLocalPosition(parent ? parent->InverseTransformPoint(world) : world);
}

Quat Transform::Rotation() const {
  const Transform* parent = Parent();
  return parent ? parent->Rotation() * localRotation_ : localRotation_;
}

void Transform::SetRotation(Quat world) {
  const Transform* parent = Parent();
  SetLocalRotation(parent ? parent->Rotation().Inverse() * world : world);
}

Vec3 Transform::LossyScale() const {
  const Transform* parent = Parent();
  return parent ? Vec3::Scale(parent->LossyScale(), localScale_) : localScale_;
}

Vec3 Transform::TransformPoint(Vec3 local) const {
  const Vec3 inParent = localPosition_ + localRotation_ * Vec3::Scale(localScale_, local);
  const Transform* parent = Parent();
  return parent ? parent->TransformPoint(inParent) : inParent;
}

// Undoes TransformPoint in reverse order: parents first, then position, rotation and scale. With
// no parent or rotation, x position 10 and x scale 2, world x 14 gives (14 - 10) / 2 = 2.
Vec3 Transform::InverseTransformPoint(Vec3 world) const {
  const Transform* parent = Parent();
  const Vec3 inParent = parent ? parent->InverseTransformPoint(world) : world;
  return SafeDivide(localRotation_.Inverse() * (inParent - localPosition_), localScale_);
}

}  // namespace engine
