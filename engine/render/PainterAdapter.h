// PainterAdapter: gives any Painter the transform and tint stack of a ShapePainter.
#pragma once

#include "engine/render/ShapePainter.h"

namespace engine {

/// Shapes are tessellated here and handed to the wrapped painter's FillTriangles; text and
/// clips are forwarded with their boxes transformed (text stays upright, its size scaled).
/// Used when a sprite is drawn into a painter that is not a ShapePainter.
class PainterAdapter final : public ShapePainter {
 public:
  explicit PainterAdapter(Painter& inner) : inner_(inner) {}

  Vec2 ViewSize() const override { return inner_.ViewSize(); }
  void DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) override;
  void PushClip(const PixelRect& rect) override;
  void PopClip() override { inner_.PopClip(); }
  void Submit(const PaintVertex* vertices, int count, SDL_Texture* texture) override;

 private:
  PixelRect TransformedBox(const PixelRect& rect) const;
  Painter& inner_;
};

}  // namespace engine
