// Mat4: a 4x4 float matrix for camera views and projections.
#pragma once

#include "engine/runtime/Quat.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// A homogeneous point after a projection: divide by w to reach normalised device space.
struct Vec4 {
  float x = 0.0f;
  float y = 0.0f;
  float z = 0.0f;
  float w = 1.0f;
};

/// Column-major (m[column * 4 + row]); points are columns multiplied from the right. The world is
/// left-handed like the scene: x right, y up, z away from the camera.
struct Mat4 {
  float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

  static Mat4 Identity() { return {}; }
  static Mat4 Translation(Vec3 t);
  static Mat4 Rotation(Quat q);
  static Mat4 Scale(Vec3 s);
  /// Translation * Rotation * Scale, the local-to-world matrix of a pose.
  static Mat4 TRS(Vec3 t, Quat q, Vec3 s);
  /// Maps view space (x right, y up, z forward) to clip space: x in [-halfW, halfW], y in
  /// [-halfH, halfH], z in [near, far] land in [-1, 1].
  static Mat4 Orthographic(float halfW, float halfH, float near, float far);
  /// Perspective with a vertical field of view in degrees; clip w is the view-space depth.
  static Mat4 Perspective(float fovYDeg, float aspect, float near, float far);

  float At(int row, int col) const { return m[col * 4 + row]; }
  float& At(int row, int col) { return m[col * 4 + row]; }

  Mat4 operator*(const Mat4& o) const;
  Vec4 operator*(Vec4 v) const;
  /// The point with w = 1, divided by the resulting w.
  Vec3 TransformPoint(Vec3 p) const;
  /// The direction (w = 0).
  Vec3 TransformVector(Vec3 v) const;
  /// The general inverse; identity when the matrix is singular.
  Mat4 Inverse() const;
};

}  // namespace engine
