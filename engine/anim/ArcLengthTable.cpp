// ArcLengthTable: cumulative chord lengths and a binary search over them.
#include "engine/anim/ArcLengthTable.h"

#include <algorithm>

namespace engine {

// Adds up the chord lengths between evenly spaced samples of a curve, then inverts that running
// total: ParameterAt finds the chord holding the wanted length and interpolates inside it. The
// curve is called only during construction and is not kept.
ArcLengthTable::ArcLengthTable(const std::function<Vec3(float)>& curve, int samples) {
  const int n = std::max(1, samples);
  cumulative_.reserve(static_cast<std::size_t>(n) + 1);
  cumulative_.push_back(0.0f);
  Vec3 previous = curve(0.0f);
  for (int i = 1; i <= n; ++i) {
    const Vec3 point = curve(static_cast<float>(i) / static_cast<float>(n));
    cumulative_.push_back(cumulative_.back() + Vec3::Distance(previous, point));
    previous = point;
  }
}

float ArcLengthTable::ParameterAt(float fraction) const {
  const float f = std::clamp(fraction, 0.0f, 1.0f);
  const float total = Length();
  if (cumulative_.size() < 2 || total <= 0.0f) return f;
  const float target = f * total;
  const auto upper = std::lower_bound(cumulative_.begin(), cumulative_.end(), target);
  // Reached when the target is 0, the first entry; without it `i - 1` below would wrap around.
  if (upper == cumulative_.begin()) return 0.0f;
  if (upper == cumulative_.end()) return 1.0f;
  const std::size_t i = static_cast<std::size_t>(upper - cumulative_.begin());
  const float a = cumulative_[i - 1];
  const float b = cumulative_[i];
  // With totals 0, 1, 4 and fraction 0.5 the target is 2, i is 2, within is 1/3 and the answer is
  // (1 + 1/3) / 2, about 0.667.
  const float within = b > a ? (target - a) / (b - a) : 0.0f;
  const float steps = static_cast<float>(cumulative_.size() - 1);
  return std::min(1.0f, (static_cast<float>(i - 1) + within) / steps);
}

}  // namespace engine
