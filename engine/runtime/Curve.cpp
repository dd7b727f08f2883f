// Curve: keyframes kept sorted by time; evaluation finds the piece by binary search.
#include "engine/runtime/Curve.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace engine {

// Builds curves from keys, sorts them by time and evaluates them piece by piece. The constructor's
// sort is what Evaluate's binary search relies on, and it keeps keys of equal time in their given
// order. FromJson is stricter: it refuses keys out of order before it constructs a curve.
Curve::Curve(std::vector<CurveKey> keys) : keys_(std::move(keys)) {
  std::stable_sort(keys_.begin(), keys_.end(),
                   [](const CurveKey& a, const CurveKey& b) { return a.time < b.time; });
}

Curve Curve::Constant(float value) { return Curve({{0.0f, value, 0.0f, 0.0f}}); }

Curve Curve::Linear(float t0, float v0, float t1, float v1) {
  // Two keys at one time would divide by zero, so they get a flat slope. Otherwise both tangents
  // equal the line's slope, which makes the cubic a straight line.
  const float slope = t1 != t0 ? (v1 - v0) / (t1 - t0) : 0.0f;
  return Curve({{t0, v0, slope, slope}, {t1, v1, slope, slope}});
}

float Curve::Evaluate(float t) const {
  if (keys_.empty()) return 0.0f;
  if (t <= keys_.front().time) return keys_.front().value;
  if (t >= keys_.back().time) return keys_.back().value;
  // Finds the first key later than t. The two returns above rule out both ends, so a key exists on
  // each side.
  const auto upper = std::upper_bound(keys_.begin(), keys_.end(), t,
                                      [](float x, const CurveKey& k) { return x < k.time; });
  const CurveKey& k1 = *upper;
  const CurveKey& k0 = *(upper - 1);
  const float dt = k1.time - k0.time;
  if (dt <= 0.0f) return k1.value;
  const float s = (t - k0.time) / dt;
  const float s2 = s * s;
  const float s3 = s2 * s;
  const float h00 = 2 * s3 - 3 * s2 + 1;
  const float h10 = s3 - 2 * s2 + s;
  const float h01 = -2 * s3 + 3 * s2;
  const float h11 = s3 - s2;
  // Tangents are slopes per unit of time while s runs over 0..1, hence the factor dt. With flat
  // keys (0, 0) and (2, 4), t = 0.5 gives s = 0.25, h01 = 0.15625 and the value 0.625.
  return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

std::optional<Curve> Curve::FromJson(const Json& json, std::string* error) {
  auto fail = [&](std::string message) -> std::optional<Curve> {
    if (error) *error = std::move(message);
    return std::nullopt;
  };
  // Curves hold floats: a number beyond a float's range would turn into infinity.
  auto fits = [](const Json& n) { return std::fabs(n.AsNumber()) <= std::numeric_limits<float>::max(); };
  if (json.IsNumber()) {
    if (!fits(json)) return fail("a number within the range of a float");
    return Constant(static_cast<float>(json.AsNumber()));
  }
  const Json* keys = json.Find("keys");
  if (!keys || !keys->IsArray() || keys->Size() == 0) {
    return fail("a number or an object with a non-empty \"keys\" array");
  }
  std::vector<CurveKey> out;
  for (std::size_t i = 0; i < keys->Size(); ++i) {
    const Json& k = (*keys)[i];
    if (!k.IsArray() || (k.Size() != 2 && k.Size() != 4)) {
      return fail("key " + std::to_string(i) + ": [time, value] or [time, value, inTangent, outTangent]");
    }
    for (std::size_t j = 0; j < k.Size(); ++j) {
      if (!k[j].IsNumber()) return fail("key " + std::to_string(i) + ": numbers only");
      if (!fits(k[j])) return fail("key " + std::to_string(i) + ": a number beyond the range of a float");
    }
    CurveKey key{static_cast<float>(k[0].AsNumber()), static_cast<float>(k[1].AsNumber()), 0, 0};
    if (k.Size() == 4) {
      key.inTangent = static_cast<float>(k[2].AsNumber());
      key.outTangent = static_cast<float>(k[3].AsNumber());
    }
    // Times are compared after conversion to float, so two JSON numbers that round to the same
    // float are refused as well.
    if (!out.empty() && key.time <= out.back().time) {
      return fail("key " + std::to_string(i) + ": times must increase");
    }
    out.push_back(key);
  }
  return Curve(std::move(out));
}

}  // namespace engine
