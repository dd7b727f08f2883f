// ValueNoise: a smooth, deterministic noise field in 0..1 for dissolves and soft art.
#pragma once

#include <cstdint>

namespace engine {

/// Lattice values from an integer hash of the cell and the seed, blended with a smoothstep,
/// summed over a few octaves and normalised to 0..1. The same seed gives the same field on
/// every machine.
class ValueNoise {
 public:
  explicit ValueNoise(std::uint32_t seed = 1u, int octaves = 3) : seed_(seed), octaves_(octaves) {}
  /// The field at (x, y); one lattice cell is one unit.
  float At(float x, float y) const;

 private:
  float Lattice(int x, int y, std::uint32_t seed) const;
  std::uint32_t seed_;
  int octaves_;
};

}  // namespace engine
