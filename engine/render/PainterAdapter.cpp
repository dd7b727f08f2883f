// PainterAdapter: gives any Painter the transform and tint stack of a ShapePainter.
#include "engine/render/PainterAdapter.h"

#include <algorithm>

namespace engine {

// Applies the current transform and tint here, then passes the result to the wrapped painter. Text
// and clip boxes go through TransformedBox, which spans the smallest upright box around the four
// mapped corners: a 10 by 10 box turned 45 degrees comes out about 14.1 by 14.1.
PixelRect PainterAdapter::TransformedBox(const PixelRect& r) const {
  const Affine2& t = CurrentTransform();
  const Vec2 c[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}), t.Apply({r.x, r.y + r.h}),
                     t.Apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  return {x0, y0, x1 - x0, y1 - y0};
}

void PainterAdapter::DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  TextStyle scaled = style;
  scaled.sizePx = style.sizePx * Scale();
  scaled.color = style.color * CurrentTint();
  inner_.DrawText(text, TransformedBox(box), scaled);
}

Vec2 PainterAdapter::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
  // The floor keeps the division below defined at zero scale. Dividing back returns the caller's
  // units: at scale 2 a wrap width of 100 is measured as 200.
  const float scale = std::max(Scale(), 1e-6f);
  TextStyle scaled = style;
  scaled.sizePx = style.sizePx * scale;
  return inner_.MeasureText(text, scaled, wrapWidth * scale) / scale;
}

void PainterAdapter::PushClip(const PixelRect& rect) { inner_.PushClip(TransformedBox(rect)); }

void PainterAdapter::Submit(const PaintVertex* vertices, int count, SDL_Texture* /*texture*/) {
  if (count <= 0) return;
  inner_.FillTriangles(std::vector<PaintVertex>(vertices, vertices + count));
}

}  // namespace engine
