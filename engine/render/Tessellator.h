// Tessellator: turns circles, pies, rounded rectangles, polygons and wide polylines into triangles.
#pragma once

#include <vector>

#include "engine/runtime/Vec2.h"

namespace engine {

/// Every function appends triangles (three points each) to `out` and leaves what was there.
/// Angles are degrees clockwise from up on a y-down screen, as the Painter's pies take them.
class Tessellator {
 public:
  /// Segments for a full circle of this radius (in output pixels) so the edge stays smooth.
  static int SegmentsFor(float radiusPx);

  /// A circle's rim polygon as slices from its top down (see Polygon).
  static void Circle(std::vector<Vec2>& out, Vec2 center, float radius, int segments);
  /// The rim polygon Circle slices, its points appended to `rim` clockwise on screen from the
  /// right; nothing for a radius that is not positive.
  static void CircleRim(std::vector<Vec2>& rim, Vec2 center, float radius, int segments);
  /// A convex polygon's points cut into slices from its top down, as Circle and Polygon do.
  static void Slices(std::vector<Vec2>& out, const std::vector<Vec2>& convex);
  /// A ring from radius - width / 2 to radius + width / 2.
  static void Ring(std::vector<Vec2>& out, Vec2 center, float radius, float width, int segments);
  /// The inner and outer rims whose points Ring joins (the inner one all at the centre for a
  /// ring wider than twice its radius); nothing for a width or radius that is not positive.
  static void RingRims(std::vector<Vec2>& inner, std::vector<Vec2>& outer, Vec2 center, float radius, float width,
                       int segments);
  /// The triangles joining two rims point by point, as Ring lays them (the rims of one size).
  static void RingBetween(std::vector<Vec2>& out, const std::vector<Vec2>& inner, const std::vector<Vec2>& outer);
  /// A slice from `startDeg` sweeping `sweepDeg` (clockwise; negative sweeps anticlockwise).
  static void Pie(std::vector<Vec2>& out, Vec2 center, float radius, float startDeg, float sweepDeg,
                  int segments);
  /// The outline of a rounded rectangle, clockwise on screen; the radius is clamped to half the
  /// shorter side.
  static std::vector<Vec2> RoundedRectOutline(float x, float y, float w, float h, float radius,
                                              int cornerSegments);
  /// A filled rounded rectangle as small pieces: the middle band and the two side bands as
  /// quads and each corner as a fan from its own centre, so no triangle spans the whole shape
  /// (a software rasteriser walks every triangle's bounding box). The pieces cover exactly the
  /// polygon of RoundedRectOutline with the same corner points. A band's two triangles are
  /// never submitted back to back, so SDL's software renderer keeps rasterising them as
  /// triangles rather than turning them into a rectangle fill with other edge rounding.
  static void RoundedRect(std::vector<Vec2>& out, float x, float y, float w, float h, float radius,
                          int cornerSegments);
  /// Any simple polygon, either winding: a convex one as slices from its top down (no long
  /// slivers for a software rasteriser to walk), any other by ear clipping. Degenerate input
  /// yields nothing.
  static void Polygon(std::vector<Vec2>& out, const std::vector<Vec2>& points);
  /// A polyline `width` wide with round joins and round caps (none on a closed line).
  static void Polyline(std::vector<Vec2>& out, const std::vector<Vec2>& points, float width,
                       bool closed, int roundSegments);
  /// The triangle indices ear clipping gives for `points` (used by Polygon).
  static std::vector<int> EarClip(const std::vector<Vec2>& points);
};

}  // namespace engine
