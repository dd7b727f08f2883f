// ArcLengthTable: maps a fraction of a curve's length to the curve parameter that reaches it.
#pragma once

#include <functional>
#include <vector>

#include "engine/runtime/Vec3.h"

namespace engine {

/// Curves are easy to evaluate by parameter but move at uneven speed along it; sampling them by
/// a fraction of their length makes a hand or a hero travel a path at an even pace. The table
/// measures the curve as a polyline of `samples` even parameter steps and interpolates between
/// them, so its error shrinks with the square of the step.
class ArcLengthTable {
 public:
  ArcLengthTable() = default;
  /// `curve` is evaluated at parameters 0, 1/samples, ..., 1; samples below 1 count as 1.
  ArcLengthTable(const std::function<Vec3(float)>& curve, int samples);

  float Length() const { return cumulative_.empty() ? 0.0f : cumulative_.back(); }
  /// The parameter in 0..1 at which `fraction` (clamped to 0..1) of the length is reached. A
  /// curve of no length answers the fraction itself.
  float ParameterAt(float fraction) const;

 private:
  std::vector<float> cumulative_;  // length from the start up to sample i
};

}  // namespace engine
