// Color: linear RGBA in 0..1, as materials, text and images take it.
#pragma once

#include <cstdint>

namespace engine {

// Holds four float channels, opaque white by default, with helpers that return new colours and
// never clamp.
struct Color {
  float r = 1.0f;
  float g = 1.0f;
  float b = 1.0f;
  float a = 1.0f;

  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;

  /// From 0xRRGGBB and an alpha in 0..1.
  static constexpr Color Hex(std::uint32_t rgb, float alpha = 1.0f) {
    // 0xFF8000 gives r = 255 / 255 = 1, g = 128 / 255, about 0.502, and b = 0.
    return {((rgb >> 16) & 0xFF) / 255.0f, ((rgb >> 8) & 0xFF) / 255.0f, (rgb & 0xFF) / 255.0f,
            alpha};
  }
  constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
  // A t outside 0..1 extrapolates past the two colours.
  static constexpr Color Lerp(Color a, Color b, float t) {
    return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t,
            a.a + (b.a - a.a) * t};
  }
  // Alpha multiplies too: 0.5 times 0.5 gives 0.25, while White changes nothing.
  constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }

  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
};

}  // namespace engine
