// Quat: a unit quaternion for object rotations.
#pragma once

#include <cmath>

#include "engine/runtime/Vec3.h"

namespace engine {

struct Quat {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;

  constexpr Quat() = default;
  constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
  constexpr bool operator==(const Quat&) const = default;

  static constexpr Quat Identity() { return {}; }

  static Quat AngleAxis(float degrees, Vec3 axis) {
    const Vec3 a = axis.Normalized();
    const float half = degrees * 0.5f * kDegToRad;
    const float s = std::sin(half);
    return {a.x * s, a.y * s, a.z * s, std::cos(half)};
  }

  /// Rotation by Euler angles in degrees, applied z first, then x, then y.
  static Quat Euler(float xDeg, float yDeg, float zDeg) {
    return AngleAxis(yDeg, Vec3::Up()) * AngleAxis(xDeg, Vec3::Right()) *
           AngleAxis(zDeg, Vec3::Forward());
  }

  constexpr Quat operator*(Quat o) const {
    return {w * o.x + x * o.w + y * o.z - z * o.y,
            w * o.y - x * o.z + y * o.w + z * o.x,
            w * o.z + x * o.y - y * o.x + z * o.w,
            w * o.w - x * o.x - y * o.y - z * o.z};
  }

  Vec3 operator*(Vec3 v) const {
    // v' = v + 2w(q x v) + 2 q x (q x v)
    const Vec3 q{x, y, z};
    const Vec3 t = Vec3::Cross(q, v) * 2.0f;
    return v + t * w + Vec3::Cross(q, t);
  }

  constexpr Quat Inverse() const { return {-x, -y, -z, w}; }

  Quat Normalized() const {
    const float len = std::sqrt(x * x + y * y + z * z + w * w);
    return len > 1e-12f ? Quat{x / len, y / len, z / len, w / len} : Quat{};
  }

  /// Rotation about z in degrees, for planar objects (in -180..180).
  float ZAngle() const {
    const Vec3 r = (*this) * Vec3::Right();
    return std::atan2(r.y, r.x) / kDegToRad;
  }

  static constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;
};

}  // namespace engine
