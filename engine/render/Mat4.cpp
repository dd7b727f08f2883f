// Mat4: a 4x4 float matrix for camera views and projections.
#include "engine/render/Mat4.h"

#include <cmath>

namespace engine {

// Builds pose and projection matrices, combines them, applies them to points and directions, and
// inverts them. The builders start from the identity a new Mat4 holds and overwrite the cells they
// need. Because vectors stand on the right, a product applies its right-hand factor first, so
// projection * view * model takes a local point to clip space.
Mat4 Mat4::Translation(Vec3 t) {
  Mat4 r;
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

// Each column is where the rotation sends one axis: multiplying the matrix by (1, 0, 0) picks out
// column 0, so that column must be q * Right.
Mat4 Mat4::Rotation(Quat q) {
  Mat4 r;
  const Vec3 x = q * Vec3::Right();
  const Vec3 y = q * Vec3::Up();
  const Vec3 z = q * Vec3::Forward();
  r.At(0, 0) = x.x; r.At(1, 0) = x.y; r.At(2, 0) = x.z;
  r.At(0, 1) = y.x; r.At(1, 1) = y.y; r.At(2, 1) = y.z;
  r.At(0, 2) = z.x; r.At(1, 2) = z.y; r.At(2, 2) = z.z;
  return r;
}

Mat4 Mat4::Scale(Vec3 s) {
  Mat4 r;
  r.At(0, 0) = s.x;
  r.At(1, 1) = s.y;
  r.At(2, 2) = s.z;
  return r;
}

// Scaling the rotation's columns equals Rotation * Scale without a full product; translation goes
// in afterwards, unscaled. With no rotation, s.x = 2 and t.x = 5, a local x of 3 lands at 3 * 2 +
// 5 = 11.
Mat4 Mat4::TRS(Vec3 t, Quat q, Vec3 s) {
  Mat4 r = Rotation(q);
  for (int row = 0; row < 3; ++row) {
    r.At(row, 0) *= s.x;
    r.At(row, 1) *= s.y;
    r.At(row, 2) *= s.z;
  }
  r.At(0, 3) = t.x;
  r.At(1, 3) = t.y;
  r.At(2, 3) = t.z;
  return r;
}

// With near 1 and far 11 the z row is 0.2 * z - 1.2, so 1 maps to -1 and 11 to 1. A zero extent
// flattens its axis to 0 instead of dividing by zero, and w stays 1.
Mat4 Mat4::Orthographic(float halfW, float halfH, float near, float far) {
  Mat4 r;
  r.At(0, 0) = halfW != 0.0f ? 1.0f / halfW : 0.0f;
  r.At(1, 1) = halfH != 0.0f ? 1.0f / halfH : 0.0f;
  const float depth = far - near;
  r.At(2, 2) = depth != 0.0f ? 2.0f / depth : 0.0f;
  r.At(2, 3) = depth != 0.0f ? -(far + near) / depth : 0.0f;
  return r;
}

// At 90 degrees f is 1, so a point as high as it is deep reaches the top edge. With near 1 and far
// 3, clip z is 2 * z - 3: depth 1 gives -1 / 1 and depth 3 gives 3 / 3, the ends of the range
// after the divide.
Mat4 Mat4::Perspective(float fovYDeg, float aspect, float near, float far) {
  Mat4 r;
  const float f = 1.0f / std::tan(fovYDeg * 0.5f * Quat::kDegToRad);
  const float depth = far - near;
  r.At(0, 0) = aspect > 0.0f ? f / aspect : 0.0f;
  r.At(1, 1) = f;
  r.At(2, 2) = depth != 0.0f ? (far + near) / depth : 0.0f;
  r.At(2, 3) = depth != 0.0f ? -2.0f * far * near / depth : 0.0f;
  r.At(3, 2) = 1.0f;  // clip w is the view depth: the camera looks along +z
  // Clears the identity's 1, which would otherwise make w the depth plus one.
  r.At(3, 3) = 0.0f;
  return r;
}

Mat4 Mat4::operator*(const Mat4& o) const {
  Mat4 r;
  for (int row = 0; row < 4; ++row) {
    for (int col = 0; col < 4; ++col) {
      float s = 0.0f;
      for (int k = 0; k < 4; ++k) s += At(row, k) * o.At(k, col);
      r.At(row, col) = s;
    }
  }
  return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
  return {At(0, 0) * v.x + At(0, 1) * v.y + At(0, 2) * v.z + At(0, 3) * v.w,
          At(1, 0) * v.x + At(1, 1) * v.y + At(1, 2) * v.z + At(1, 3) * v.w,
          At(2, 0) * v.x + At(2, 1) * v.y + At(2, 2) * v.z + At(2, 3) * v.w,
          At(3, 0) * v.x + At(3, 1) * v.y + At(3, 2) * v.z + At(3, 3) * v.w};
}

// A w of 0, as for a point on a perspective camera's own plane, has no finite image, so the point
// comes back undivided.
Vec3 Mat4::TransformPoint(Vec3 p) const {
  const Vec4 r = (*this) * Vec4{p.x, p.y, p.z, 1.0f};
  if (r.w == 0.0f) return {r.x, r.y, r.z};
  return {r.x / r.w, r.y / r.w, r.z / r.w};
}

// With w = 0 the translation column drops out, but scale still applies, so the length can change.
Vec3 Mat4::TransformVector(Vec3 v) const {
  const Vec4 r = (*this) * Vec4{v.x, v.y, v.z, 0.0f};
  return {r.x, r.y, r.z};
}

Mat4 Mat4::Inverse() const {
  // Cofactor expansion; the matrices here are small and few, so clarity wins over speed.
  const float* a = m;
  float inv[16];
  inv[0] = a[5] * a[10] * a[15] - a[5] * a[11] * a[14] - a[9] * a[6] * a[15] + a[9] * a[7] * a[14] +
           a[13] * a[6] * a[11] - a[13] * a[7] * a[10];
  inv[4] = -a[4] * a[10] * a[15] + a[4] * a[11] * a[14] + a[8] * a[6] * a[15] - a[8] * a[7] * a[14] -
           a[12] * a[6] * a[11] + a[12] * a[7] * a[10];
  inv[8] = a[4] * a[9] * a[15] - a[4] * a[11] * a[13] - a[8] * a[5] * a[15] + a[8] * a[7] * a[13] +
           a[12] * a[5] * a[11] - a[12] * a[7] * a[9];
  inv[12] = -a[4] * a[9] * a[14] + a[4] * a[10] * a[13] + a[8] * a[5] * a[14] - a[8] * a[6] * a[13] -
            a[12] * a[5] * a[10] + a[12] * a[6] * a[9];
  inv[1] = -a[1] * a[10] * a[15] + a[1] * a[11] * a[14] + a[9] * a[2] * a[15] - a[9] * a[3] * a[14] -
           a[13] * a[2] * a[11] + a[13] * a[3] * a[10];
  inv[5] = a[0] * a[10] * a[15] - a[0] * a[11] * a[14] - a[8] * a[2] * a[15] + a[8] * a[3] * a[14] +
           a[12] * a[2] * a[11] - a[12] * a[3] * a[10];
  inv[9] = -a[0] * a[9] * a[15] + a[0] * a[11] * a[13] + a[8] * a[1] * a[15] - a[8] * a[3] * a[13] -
           a[12] * a[1] * a[11] + a[12] * a[3] * a[9];
  inv[13] = a[0] * a[9] * a[14] - a[0] * a[10] * a[13] - a[8] * a[1] * a[14] + a[8] * a[2] * a[13] +
            a[12] * a[1] * a[10] - a[12] * a[2] * a[9];
  inv[2] = a[1] * a[6] * a[15] - a[1] * a[7] * a[14] - a[5] * a[2] * a[15] + a[5] * a[3] * a[14] +
           a[13] * a[2] * a[7] - a[13] * a[3] * a[6];
  inv[6] = -a[0] * a[6] * a[15] + a[0] * a[7] * a[14] + a[4] * a[2] * a[15] - a[4] * a[3] * a[14] -
           a[12] * a[2] * a[7] + a[12] * a[3] * a[6];
  inv[10] = a[0] * a[5] * a[15] - a[0] * a[7] * a[13] - a[4] * a[1] * a[15] + a[4] * a[3] * a[13] +
            a[12] * a[1] * a[7] - a[12] * a[3] * a[5];
  inv[14] = -a[0] * a[5] * a[14] + a[0] * a[6] * a[13] + a[4] * a[1] * a[14] - a[4] * a[2] * a[13] -
            a[12] * a[1] * a[6] + a[12] * a[2] * a[5];
  inv[3] = -a[1] * a[6] * a[11] + a[1] * a[7] * a[10] + a[5] * a[2] * a[11] - a[5] * a[3] * a[10] -
           a[9] * a[2] * a[7] + a[9] * a[3] * a[6];
  inv[7] = a[0] * a[6] * a[11] - a[0] * a[7] * a[10] - a[4] * a[2] * a[11] + a[4] * a[3] * a[10] +
           a[8] * a[2] * a[7] - a[8] * a[3] * a[6];
  inv[11] = -a[0] * a[5] * a[11] + a[0] * a[7] * a[9] + a[4] * a[1] * a[11] - a[4] * a[3] * a[9] -
            a[8] * a[1] * a[7] + a[8] * a[3] * a[5];
  inv[15] = a[0] * a[5] * a[10] - a[0] * a[6] * a[9] - a[4] * a[1] * a[10] + a[4] * a[2] * a[9] +
            a[8] * a[1] * a[6] - a[8] * a[2] * a[5];
  // Row 0 of inv times column 0 of this matrix gives the determinant, reusing cofactors already
  // worked out.
  const float det = a[0] * inv[0] + a[1] * inv[4] + a[2] * inv[8] + a[3] * inv[12];
  // The limit is absolute: a uniform scale of 1e-7 has determinant 1e-21 and counts as singular.
  if (std::fabs(det) < 1e-20f) return Identity();
  Mat4 r;
  for (int i = 0; i < 16; ++i) r.m[i] = inv[i] / det;
  return r;
}

}  // namespace engine
