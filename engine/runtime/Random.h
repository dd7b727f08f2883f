// Random: the game's one seedable source of randomness.
#pragma once

#include <cstdint>

namespace engine {

/// A small, fast generator (xoshiro128**) whose sequence depends only on the seed, so a seeded
/// headless run repeats exactly on every machine.
class Random {
 public:
  explicit Random(std::uint64_t seed = 0x5EED);

  void Seed(std::uint64_t seed);

  /// Uniform float in the closed range [min, max] (either order).
  float Range(float min, float max);
  /// Uniform integer in the half-open range [min, max); answers min when max <= min.
  int Range(int min, int max);
  /// Uniform float in [0, 1].
  float Value();

  std::uint32_t NextU32();

 private:
  std::uint32_t s_[4];
};

}  // namespace engine
