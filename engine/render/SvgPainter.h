// SvgPainter: a Painter that writes what is drawn as SVG shapes, so a sprite made in code becomes a scalable picture.
#pragma once

#include <string>
#include <vector>

#include "engine/render/ShapePainter.h"
#include "engine/render/Sprite.h"

namespace engine {

/// Each shape call becomes one SVG element in the current transform and tint: circles,
/// rectangles (rounded or not), pies, polygons and polylines (round joins and caps, as the
/// tessellated ones) keep their exact shape, gradients become linear gradients and clips clip
/// paths. Triangle lists come out as one polygon a triangle in the first vertex's colour, and
/// text as a single unwrapped line with an estimated width, so art made of shapes is what
/// this suits.
class SvgPainter final : public ShapePainter {
 public:
  /// The picture's size, its view box from (0, 0).
  explicit SvgPainter(Vec2 size);

  /// The sprite filling a picture of `size` (its natural frame keeps numbers readable).
  static std::string Render(const Sprite& sprite, Vec2 size);

  /// The whole document so far, with any clip still open closed.
  std::string Document() const;

  Vec2 ViewSize() const override { return size_; }
  void FillRect(const PixelRect& rect, Color color) override;
  void FillRoundedRect(const PixelRect& rect, float radius, Color color) override;
  void StrokeRoundedRect(const PixelRect& rect, float radius, float width, Color color) override;
  void FillGradient(const PixelRect& rect, Color top, Color bottom) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
  void FillPie(Vec2 center, float radius, float startDeg, float sweepDeg, Color color) override;
  void FillPolygon(const std::vector<Vec2>& points, Color color) override;
  void StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) override;
  void DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) override;
  void PushClip(const PixelRect& rect) override;
  void PopClip() override;
  void Submit(const PaintVertex* vertices, int count, SDL_Texture* texture) override;

 private:
  /// ` fill="#rrggbb"` (and its opacity) after the tint; "none" for a clear colour.
  std::string Paint(const char* attribute, Color color) const;
  /// ` transform="matrix(...)"` unless the current transform is the identity.
  std::string Transform() const;
  void Element(const std::string& text);

  Vec2 size_;
  std::string defs_;
  std::string body_;
  int nextId_ = 0;
  int openClips_ = 0;
};

}  // namespace engine
