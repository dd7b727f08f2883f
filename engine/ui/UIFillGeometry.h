// UIFillGeometry: the shapes that partly filled images cover, horizontal and radial.
#pragma once

#include <vector>

#include "engine/render/Painter.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// Amounts run from 0 (nothing) to 1 (all) and are clamped. Radial fills start at the top
/// (12 o'clock) and sweep clockwise on screen (y down) unless told otherwise.
class UIFillGeometry {
 public:
  /// The part of `rect` a horizontal fill covers, growing from the left edge (or the right).
  static PixelRect Horizontal(const PixelRect& rect, float amount, bool fromRight = false);

  /// The part of `rect` a radial fill covers, as a polygon: the centre, the top edge's
  /// middle, the corners passed, and the point where the sweep meets the border. The sweep is
  /// measured as if the rectangle were square, so a quarter always ends at the middle of the
  /// right edge and an eighth at the top right corner.
  static std::vector<Vec2> RadialRect(const PixelRect& rect, float amount, bool clockwise = true);

  /// The swept sector of the ellipse inscribed in `rect`: the centre then the arc.
  static std::vector<Vec2> RadialEllipse(const PixelRect& rect, float amount, bool clockwise = true);

  /// The swept part of a ring inscribed in `rect` whose band is `width` pixels wide: the outer
  /// arc, then the inner arc back.
  static std::vector<Vec2> RadialRing(const PixelRect& rect, float width, float amount,
                                      bool clockwise = true);

  /// Points along an ellipse arc, from the top, `amount` of a turn.
  static std::vector<Vec2> Arc(Vec2 center, Vec2 radii, float amount, bool clockwise);
};

}  // namespace engine
