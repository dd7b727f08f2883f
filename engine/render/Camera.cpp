// Camera: a view of the world from its object's pose, orthographic or perspective, mapped to view pixels.
#include "engine/render/Camera.h"

#include <cmath>

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Converts points between world space and view pixels using the object's pose and the projection
// settings, and finds the main camera. World to pixels goes through ViewMatrix(),
// ProjectionMatrix() and a divide by w. The way back inverts no matrix: it builds an offset or ray
// from the orthographic size, or from the tangent of half the field of view, and turns it by the
// camera's rotation. Both directions read ViewSize() and Aspect(), so a round trip holds only
// while those stay the same.
Camera* Camera::Main() {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (!runtime) return nullptr;
  for (Camera* camera : runtime->FindObjectsOfType<Camera>()) {
    if (camera->main_ && camera->IsActiveAndEnabled()) return camera;
  }
  return nullptr;
}

void Camera::SetFieldOfView(float degrees) {
  // Out-of-range angles, NaN included, leave the old value; near 180 degrees the tangent of the
  // half angle blows up.
  if (degrees > 0.5f && degrees < 179.5f) fieldOfView_ = degrees;
}

void Camera::SetClipPlanes(float nearClip, float farClip) {
  if (nearClip > 0.0f && farClip > nearClip) {
    near_ = nearClip;
    far_ = farClip;
  }
}

Vec2 Camera::ViewSize() const {
  if (const RenderSystem* system = GetRuntime().GetService<RenderSystem>()) {
    const Vec2 size = system->ViewSize();
    if (size.x > 0.0f && size.y > 0.0f) return size;
  }
  return fallbackViewSize_;
}

float Camera::Aspect() const {
  if (aspect_ > 0.0f) return aspect_;
  const Vec2 size = ViewSize();
  return size.y > 0.0f ? size.x / size.y : 9.0f / 16.0f;
}

Mat4 Camera::ViewMatrix() const {
  const Transform& t = GetTransform();
  // The inverse of the pose: the camera is moved to the origin first, then its rotation is undone.
  // The transform's scale plays no part.
  return Mat4::Rotation(t.Rotation().Inverse()) * Mat4::Translation(-t.Position());
}

Mat4 Camera::ProjectionMatrix() const {
  if (Orthographic()) return Mat4::Orthographic(orthographicSize_ * Aspect(), orthographicSize_, near_, far_);
  return Mat4::Perspective(fieldOfView_, Aspect(), near_, far_);
}

Vec3 Camera::WorldToScreen(Vec3 world) const {
  const Vec2 size = ViewSize();
  const Vec3 view = ViewMatrix().TransformPoint(world);
  const Vec4 clip = ProjectionMatrix() * Vec4{view.x, view.y, view.z, 1.0f};
  // Keeps a point level with the camera from dividing by zero. A negative w stays negative, so
  // callers must check the returned z before trusting x and y.
  const float w = std::fabs(clip.w) > 1e-12f ? clip.w : 1e-12f;
  return {(clip.x / w + 1.0f) * 0.5f * size.x, (1.0f - clip.y / w) * 0.5f * size.y, view.z};
}

Vec3 Camera::ScreenToWorld(Vec2 pixel, float distance) const {
  const Vec2 size = ViewSize();
  const float nx = size.x > 0.0f ? pixel.x / size.x * 2.0f - 1.0f : 0.0f;
  const float ny = size.y > 0.0f ? 1.0f - pixel.y / size.y * 2.0f : 0.0f;
  Vec3 local;
  if (Orthographic()) {
    local = {nx * orthographicSize_ * Aspect(), ny * orthographicSize_, distance};
  } else {
    // At 60 degrees tanY is about 0.577, so 10 units ahead the view's top edge is 5.77 units above
    // its centre.
    const float tanY = std::tan(fieldOfView_ * 0.5f * Quat::kDegToRad);
    local = {nx * tanY * Aspect() * distance, ny * tanY * distance, distance};
  }
  const Transform& t = GetTransform();
  return t.Position() + t.Rotation() * local;
}

Vec3 Camera::ScreenToWorldOnPlane(Vec2 pixel, float planeZ) const {
  const Vec2 size = ViewSize();
  const float nx = size.x > 0.0f ? pixel.x / size.x * 2.0f - 1.0f : 0.0f;
  const float ny = size.y > 0.0f ? 1.0f - pixel.y / size.y * 2.0f : 0.0f;
  const Transform& t = GetTransform();
  const Quat rotation = t.Rotation();
  Vec3 origin = t.Position();
  Vec3 direction;
  if (Orthographic()) {
    origin += rotation * Vec3{nx * orthographicSize_ * Aspect(), ny * orthographicSize_, 0.0f};
    direction = rotation * Vec3::Forward();
  } else {
    const float tanY = std::tan(fieldOfView_ * 0.5f * Quat::kDegToRad);
    direction = rotation * Vec3{nx * tanY * Aspect(), ny * tanY, 1.0f};
  }
  if (std::fabs(direction.z) < 1e-6f) return ScreenToWorld(pixel, near_);
  // The direction is not normalised, so this counts multiples of it. From z = -10 with direction.z
  // = 1, plane 0 gives 10; a plane behind the camera gives a negative value and a point behind it.
  const float along = (planeZ - origin.z) / direction.z;
  return origin + direction * along;
}

}  // namespace engine
