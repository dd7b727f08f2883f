// KnobPercent: the four sign cases of the marker span.
#include "game/intro/KnobPercent.h"

#include <cmath>

namespace game {

float KnobPercent(float s, float e, float p) {
  if (s >= 0.0f && e >= 0.0f) {
    // Markers at the same place give 0 and not a division by zero.
    const float span = std::fabs(e - s);
    return span > 0.0f ? std::fabs(p * 100.0f / span) : 0.0f;
  }
  if (s < 0.0f && e >= 0.0f) return std::fabs((p + std::fabs(s)) * 100.0f / (e - s));
  if (e < 0.0f && s >= 0.0f) return std::fabs((p + std::fabs(e)) * 100.0f / (s - e));
  return std::fabs(std::fabs(p) * 100.0f / (std::fabs(s) + std::fabs(e)));
}

int KnobIndex(float percent, int count) {
  // With 101 points, 50 percent gives 5050 / 100 = 50. At 100 percent the answer is count itself,
  // one past the last point.
  return static_cast<int>(std::floor(percent * static_cast<float>(count))) / 100;
}

}  // namespace game
