// Letterbox: the view rectangle and the mapping of window points to view fractions.
#include "engine/platform/Letterbox.h"

#include <algorithm>
#include <cmath>

namespace engine {
namespace {

float Clamp01(float v) { return std::isfinite(v) ? std::clamp(v, 0.0f, 1.0f) : 0.0f; }

}  // namespace

Letterbox::Letterbox(int outputW, int outputH, int windowW, int windowH, float aspect)
    : outputW_(std::max(outputW, 0)), outputH_(std::max(outputH, 0)) {
  if (windowW > 0 && windowH > 0) {
    pointsToPixelsX_ = static_cast<float>(outputW_) / static_cast<float>(windowW);
    pointsToPixelsY_ = static_cast<float>(outputH_) / static_cast<float>(windowH);
  }
  if (outputW_ == 0 || outputH_ == 0 || !(aspect > 0.0f)) return;
  const float outputAspect = static_cast<float>(outputW_) / static_cast<float>(outputH_);
  if (outputAspect > aspect) {
    // Wider than the view: bars left and right.
    const int w = std::clamp(static_cast<int>(std::lround(outputH_ * aspect)), 1, outputW_);
    view_ = {(outputW_ - w) / 2, 0, w, outputH_};
  } else {
    // Taller (or exact): bars top and bottom.
    const int h = std::clamp(static_cast<int>(std::lround(outputW_ / aspect)), 1, outputH_);
    view_ = {0, (outputH_ - h) / 2, outputW_, h};
  }
}

Vec2 Letterbox::Unclamped(float outputX, float outputY) const {
  if (view_.w <= 0 || view_.h <= 0) return {};
  return {(outputX - static_cast<float>(view_.x)) / static_cast<float>(view_.w),
          (outputY - static_cast<float>(view_.y)) / static_cast<float>(view_.h)};
}

std::optional<Vec2> Letterbox::WindowToView(float x, float y) const {
  if (view_.w <= 0 || view_.h <= 0) return std::nullopt;
  const Vec2 f = Unclamped(x * pointsToPixelsX_, y * pointsToPixelsY_);
  // Both edges belong to the view: a press on the last pixel row must still count.
  if (!(f.x >= 0.0f && f.x <= 1.0f && f.y >= 0.0f && f.y <= 1.0f)) return std::nullopt;
  return f;
}

std::optional<Vec2> Letterbox::WindowFractionToView(float fx, float fy) const {
  if (view_.w <= 0 || view_.h <= 0) return std::nullopt;
  const Vec2 f = Unclamped(fx * static_cast<float>(outputW_), fy * static_cast<float>(outputH_));
  if (!(f.x >= 0.0f && f.x <= 1.0f && f.y >= 0.0f && f.y <= 1.0f)) return std::nullopt;
  return f;
}

Vec2 Letterbox::WindowToViewClamped(float x, float y) const {
  const Vec2 f = Unclamped(x * pointsToPixelsX_, y * pointsToPixelsY_);
  return {Clamp01(f.x), Clamp01(f.y)};
}

Vec2 Letterbox::WindowFractionToViewClamped(float fx, float fy) const {
  const Vec2 f = Unclamped(fx * static_cast<float>(outputW_), fy * static_cast<float>(outputH_));
  return {Clamp01(f.x), Clamp01(f.y)};
}

}  // namespace engine
