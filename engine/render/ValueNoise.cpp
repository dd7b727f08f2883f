// ValueNoise: a smooth, deterministic noise field in 0..1 for dissolves and soft art.
#include "engine/render/ValueNoise.h"

#include <cmath>

namespace engine {

// Hashes lattice corners into repeatable values and blends them into a continuous field. At
// samples the four corners around the point for each octave, with a seed of its own, and divides
// the sum by the total weight.
float ValueNoise::Lattice(int x, int y, std::uint32_t seed) const {
  std::uint32_t h = static_cast<std::uint32_t>(x) * 374761393u + static_cast<std::uint32_t>(y) * 668265263u +
                    seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  // Only 24 bits are kept because a float holds them exactly, so the result stays below 1.
  return static_cast<float>(h & 0xFFFFFFu) / 16777216.0f;
}

float ValueNoise::At(float x, float y) const {
  float sum = 0.0f, amplitude = 1.0f, total = 0.0f, frequency = 1.0f;
  for (int o = 0; o < octaves_; ++o) {
    const float fx = x * frequency, fy = y * frequency;
    const float x0f = std::floor(fx), y0f = std::floor(fy);
    // Floor, not truncation, keeps negative cells continuous: -0.25 lies in cell -1 at fraction
    // 0.75.
    const int x0 = static_cast<int>(x0f), y0 = static_cast<int>(y0f);
    float tx = fx - x0f, ty = fy - y0f;
    tx = tx * tx * (3.0f - 2.0f * tx);
    ty = ty * ty * (3.0f - 2.0f * ty);
    const std::uint32_t s = seed_ + static_cast<std::uint32_t>(o) * 101u;
    const float a = Lattice(x0, y0, s), b = Lattice(x0 + 1, y0, s);
    const float c = Lattice(x0, y0 + 1, s), d = Lattice(x0 + 1, y0 + 1, s);
    const float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
    sum += (top + (bottom - top) * ty) * amplitude;
    total += amplitude;
    amplitude *= 0.5f;
    frequency *= 2.0f;
  }
  // Three octaves weigh 1 + 0.5 + 0.25 = 1.75; with no octaves the answer is 0.
  return total > 0.0f ? sum / total : 0.0f;
}

}  // namespace engine
