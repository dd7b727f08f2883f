// Painter: 2D drawing in pixels of the game's view, used by the canvas, the art and the splash.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Color.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// An axis-aligned rectangle in view pixels, y down.
struct PixelRect {
  float x = 0.0f;
  float y = 0.0f;
  float w = 0.0f;
  float h = 0.0f;
};

enum class TextAlign { LEFT, CENTER, RIGHT };
enum class TextVAlign { TOP, MIDDLE, BOTTOM };

struct TextStyle {
  std::string font = "DejaVu Sans";  ///< family name, found through fontconfig
  bool bold = false;
  float sizePx = 32.0f;
  Color color = Color::White();
  TextAlign align = TextAlign::LEFT;
  TextVAlign valign = TextVAlign::TOP;
  bool wrap = false;  ///< wrap at the box width on spaces
};

/// A vertex of a triangle list (positions in view pixels).
struct PaintVertex {
  Vec2 position;
  Color color;
  Vec2 uv;
};

/// Implemented by the render module over an SDL renderer (window or offscreen surface); the
/// null backend draws nothing. Coordinates are view pixels with (0, 0) at the top left of the
/// game's 9:16 view; the letterbox bars are outside it. Alpha blends.
class Painter {
 public:
  virtual ~Painter() = default;

  /// The view's size in pixels.
  virtual Vec2 ViewSize() const = 0;

  virtual void FillRect(const PixelRect& rect, Color color) = 0;
  virtual void FillRoundedRect(const PixelRect& rect, float radius, Color color) = 0;
  virtual void StrokeRoundedRect(const PixelRect& rect, float radius, float width, Color color) = 0;
  /// Vertical gradient from `top` to `bottom`.
  virtual void FillGradient(const PixelRect& rect, Color top, Color bottom) = 0;
  virtual void FillCircle(Vec2 center, float radius, Color color) = 0;
  virtual void StrokeCircle(Vec2 center, float radius, float width, Color color) = 0;
  /// A pie slice from `startDeg` sweeping `sweepDeg` clockwise (0 = up), for radial fills.
  virtual void FillPie(Vec2 center, float radius, float startDeg, float sweepDeg, Color color) = 0;
  /// Any simple polygon (convex or not), points in order.
  virtual void FillPolygon(const std::vector<Vec2>& points, Color color) = 0;
  /// A polyline of the given width with round joins.
  virtual void StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) = 0;
  /// A triangle list (three vertices a triangle), untextured.
  virtual void FillTriangles(const std::vector<PaintVertex>& vertices) = 0;

  /// Text in `box`, aligned and optionally wrapped; UTF-8.
  virtual void DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) = 0;
  /// The size the text would take on one line (or wrapped at `wrapWidth` when positive).
  virtual Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) = 0;

  /// Restricts drawing to `rect` until PopClip.
  virtual void PushClip(const PixelRect& rect) = 0;
  virtual void PopClip() = 0;
};

/// Something drawn after the world cameras, in increasing order (the UI canvases, overlays).
class PaintLayer {
 public:
  virtual ~PaintLayer() = default;
  virtual int PaintOrder() const { return 0; }
  virtual void Paint(Painter& painter) = 0;
};

}  // namespace engine
