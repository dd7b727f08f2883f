// Letterbox: fits the game's fixed portrait view into any window shape and maps window points into it.
#pragma once

#include <optional>

#include "engine/render/RenderTarget.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// The largest rectangle of the view's aspect centred in the drawing area; what is left over
/// on the two long sides are the bars. Two sizes are kept because on high-DPI screens SDL
/// reports pointer positions in window points while drawing happens in pixels.
class Letterbox {
 public:
  /// The game's view, width over height.
  static constexpr float kViewAspect = 9.0f / 16.0f;

  Letterbox() = default;
  /// `outputW` x `outputH`: the renderer's output in pixels; `windowW` x `windowH`: the window in
  /// the points that mouse events use (equal to the output without high DPI).
  Letterbox(int outputW, int outputH, int windowW, int windowH, float aspect = kViewAspect);
  /// Same sizes for pixels and points.
  Letterbox(int outputW, int outputH, float aspect = kViewAspect)
      : Letterbox(outputW, outputH, outputW, outputH, aspect) {}

  /// The view inside the output, in output pixels. Empty for an empty output.
  ViewRect View() const { return view_; }
  int OutputWidth() const { return outputW_; }
  int OutputHeight() const { return outputH_; }

  /// A point in window points to fractions of the view ((0, 0) top left, (1, 1) bottom right);
  /// nothing when it falls in a bar or outside the window.
  std::optional<Vec2> WindowToView(float x, float y) const;
  /// The same for a point given as fractions of the whole window (as touch events come).
  std::optional<Vec2> WindowFractionToView(float fx, float fy) const;
  /// Like WindowToView but a point in the bars or beyond is pulled to the nearest view edge
  /// (a drag that started inside keeps following the pointer along the border).
  Vec2 WindowToViewClamped(float x, float y) const;
  Vec2 WindowFractionToViewClamped(float fx, float fy) const;

 private:
  Vec2 Unclamped(float outputX, float outputY) const;

  int outputW_ = 0;
  int outputH_ = 0;
  float pointsToPixelsX_ = 1.0f;
  float pointsToPixelsY_ = 1.0f;
  ViewRect view_;
};

}  // namespace engine
