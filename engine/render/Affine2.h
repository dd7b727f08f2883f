// Affine2: a 2D affine map (rotation, scale, shear, translation) for placing painted shapes.
#pragma once

#include <cmath>

#include "engine/runtime/Vec2.h"

namespace engine {

/// Maps (x, y) to (a x + c y + tx, b x + d y + ty).
struct Affine2 {
  float a = 1.0f;
  float b = 0.0f;
  float c = 0.0f;
  float d = 1.0f;
  float tx = 0.0f;
  float ty = 0.0f;

  static constexpr Affine2 Identity() { return {}; }
  static constexpr Affine2 Translate(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
  static constexpr Affine2 Scale(float sx, float sy) { return {sx, 0, 0, sy, 0, 0}; }
  static Affine2 Rotate(float radians) {
    const float s = std::sin(radians), k = std::cos(radians);
    return {k, s, -s, k, 0, 0};
  }
  /// Maps the rectangle (x0, y0, w0, h0) onto (x1, y1, w1, h1), axis-aligned.
  static constexpr Affine2 RectToRect(float x0, float y0, float w0, float h0, float x1, float y1,
                                      float w1, float h1) {
    const float sx = w0 != 0.0f ? w1 / w0 : 0.0f;
    const float sy = h0 != 0.0f ? h1 / h0 : 0.0f;
    return {sx, 0, 0, sy, x1 - x0 * sx, y1 - y0 * sy};
  }

  /// This after `o`: (this * o)(p) = this(o(p)).
  constexpr Affine2 operator*(const Affine2& o) const {
    return {a * o.a + c * o.b, b * o.a + d * o.b, a * o.c + c * o.d, b * o.c + d * o.d,
            a * o.tx + c * o.ty + tx, b * o.tx + d * o.ty + ty};
  }
  constexpr Vec2 Apply(Vec2 p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  constexpr Vec2 ApplyVector(Vec2 v) const { return {a * v.x + c * v.y, b * v.x + d * v.y}; }
  /// The factor lengths grow by on average (square root of the area factor), for widths and radii.
  float UniformScale() const { return std::sqrt(std::fabs(a * d - b * c)); }
  /// Only translation and a positive axis-aligned scale: circles stay circles, text stays upright.
  constexpr bool IsAxisAligned() const { return b == 0.0f && c == 0.0f && a > 0.0f && d > 0.0f; }
};

}  // namespace engine
