// Curve: a designer curve of keyframes, evaluated with cubic Hermite pieces and clamped outside.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/runtime/Json.h"

namespace engine {

struct CurveKey {
  float time = 0.0f;
  float value = 0.0f;
  float inTangent = 0.0f;   ///< slope arriving at the key
  float outTangent = 0.0f;  ///< slope leaving the key
};

class Curve {
 public:
  Curve() = default;
  explicit Curve(std::vector<CurveKey> keys);

  /// A flat curve.
  static Curve Constant(float value);
  /// A straight line from (t0, v0) to (t1, v1).
  static Curve Linear(float t0, float v0, float t1, float v1);

  /// Value at t: Hermite between the surrounding keys, the first or last key's value outside.
  /// An empty curve answers 0.
  float Evaluate(float t) const;

  const std::vector<CurveKey>& Keys() const { return keys_; }
  bool Empty() const { return keys_.empty(); }

  /// Reads either a number (a flat curve) or {"keys": [[time, value, inTangent, outTangent], ...]}
  /// with keys in increasing time; tangents may be left out (flat). On failure answers nullopt
  /// and says what was wrong in `error`.
  static std::optional<Curve> FromJson(const Json& json, std::string* error = nullptr);

 private:
  std::vector<CurveKey> keys_;
};

}  // namespace engine
