// NullPainter: a Painter that draws nothing, for the NONE target and for measuring without a renderer.
#pragma once

#include "engine/render/Painter.h"

namespace engine {

/// Keeps a view size so layout code still works. Text measures 0.6 em a character on a single
/// line 1.2 em high: a rough stand-in, good enough for fast simulation.
class NullPainter final : public Painter {
 public:
  explicit NullPainter(Vec2 viewSize = {1080.0f, 1920.0f}) : viewSize_(viewSize) {}
  void SetViewSize(Vec2 size) { viewSize_ = size; }
  Vec2 ViewSize() const override { return viewSize_; }

  void FillRect(const PixelRect&, Color) override {}
  void FillRoundedRect(const PixelRect&, float, Color) override {}
  void StrokeRoundedRect(const PixelRect&, float, float, Color) override {}
  void FillGradient(const PixelRect&, Color, Color) override {}
  void FillCircle(Vec2, float, Color) override {}
  void StrokeCircle(Vec2, float, float, Color) override {}
  void FillPie(Vec2, float, float, float, Color) override {}
  void FillPolygon(const std::vector<Vec2>&, Color) override {}
  void StrokePolyline(const std::vector<Vec2>&, float, Color, bool) override {}
  void FillTriangles(const std::vector<PaintVertex>&) override {}
  void DrawText(std::string_view, const PixelRect&, const TextStyle&) override {}
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float /*wrapWidth*/) override {
    std::size_t glyphs = 0;
    for (unsigned char ch : text) glyphs += (ch & 0xC0) != 0x80 ? 1 : 0;  // UTF-8 lead bytes
    return {static_cast<float>(glyphs) * style.sizePx * 0.6f, style.sizePx * 1.2f};
  }
  void PushClip(const PixelRect&) override {}
  void PopClip() override {}

 private:
  Vec2 viewSize_;
};

}  // namespace engine
