// SdlPainter tests: pies, concave polygons, wide polylines, clipping, text ink and wrapping.
#include "engine/render/SdlPainter.h"

#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.h"
#include "engine/render/Painter.h"

namespace engine {
namespace {

using testing::Close;
using testing::Near;
using testing::RenderFixture;

class PainterTest : public RenderFixture {
 protected:
  RgbPicture Paint(std::function<void(Painter&)> paint) {
    return DrawPainted(std::move(paint));
  }
  static int Ink(const RgbPicture& p, int x0, int y0, int x1, int y1, RgbPicture::Pixel background) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
      for (int x = x0; x < x1; ++x) n += Close(p.At(x, y), background, 40) ? 0 : 1;
    }
    return n;
  }
  const RgbPicture::Pixel bg = Rgb(kClear);
};

TEST_F(PainterTest, PieAtAQuarterFillsOnlyTheFirstQuadrantClockwiseFromUp) {
  const RgbPicture p = Paint([](Painter& painter) { painter.FillPie({135, 240}, 100, 0, 90, Color::Hex(0x00FF00)); });
  EXPECT_TRUE(Near(p.At(170, 200), {0, 255, 0}));  // up and right
  EXPECT_TRUE(Near(p.At(100, 200), bg));           // up and left
  EXPECT_TRUE(Near(p.At(170, 280), bg));           // down and right
  EXPECT_TRUE(Near(p.At(100, 280), bg));
  EXPECT_TRUE(Near(p.At(135 + 95, 235), {0, 255, 0}));  // just under the radius at the 90 degree edge
  EXPECT_TRUE(Near(p.At(135 + 105, 235), bg));
}

TEST_F(PainterTest, ConcavePolygonLeavesItsNotchEmpty) {
  // An L: the top-right square of a 100 x 100 box is cut out.
  const RgbPicture p = Paint([](Painter& painter) {
    painter.FillPolygon({{50, 100}, {100, 100}, {100, 150}, {150, 150}, {150, 200}, {50, 200}}, Color::White());
  });
  EXPECT_TRUE(Near(p.At(75, 125), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(125, 175), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(125, 125), bg));
}

TEST_F(PainterTest, PolylineHasItsWidthAndRoundJoins) {
  const RgbPicture p = Paint([](Painter& painter) {
    painter.StrokePolyline({{40, 100}, {200, 100}, {200, 300}}, 20, Color::White());
  });
  EXPECT_TRUE(Near(p.At(120, 92), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(120, 108), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(120, 113), bg));
  EXPECT_TRUE(Near(p.At(206, 94), {255, 255, 255}));  // the outer corner is filled round
  EXPECT_TRUE(Near(p.At(209, 91), bg));               // ...not square
  EXPECT_TRUE(Near(p.At(33, 100), {255, 255, 255}));  // round cap past the start
}

TEST_F(PainterTest, BentPolylineLeavesNoPinholesAtItsJoins) {
  // A ring of short segments: every join is a seam the software rasteriser must close.
  std::vector<Vec2> ring;
  for (int i = 0; i <= 40; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 40.0f;
    ring.push_back({135 + 60 * std::cos(a), 240 + 60 * std::sin(a)});
  }
  const RgbPicture p = Paint([&](Painter& painter) { painter.StrokePolyline(ring, 16, Color::White()); });
  int holes = 0;
  for (int y = 170; y < 310; ++y) {
    for (int x = 65; x < 205; ++x) {
      const float d = std::hypot(x + 0.5f - 135, y + 0.5f - 240);
      if (d > 55 && d < 65 && !Close(p.At(x, y), {255, 255, 255})) ++holes;
    }
  }
  EXPECT_EQ(holes, 0);
}

TEST_F(PainterTest, ClipRestrictsDrawingUntilPopped) {
  const RgbPicture p = Paint([](Painter& painter) {
    painter.PushClip({0, 0, 100, 480});
    painter.FillRect({0, 0, 270, 100}, Color::White());
    painter.PopClip();
    painter.FillRect({0, 200, 270, 100}, Color::White());
  });
  EXPECT_TRUE(Near(p.At(50, 50), {255, 255, 255}));
  EXPECT_TRUE(Near(p.At(150, 50), bg));
  EXPECT_TRUE(Near(p.At(150, 250), {255, 255, 255}));
}

TEST_F(PainterTest, TextLeavesInkInsideItsAlignedBox) {
  TextStyle style;
  style.sizePx = 28;
  style.align = TextAlign::RIGHT;
  const RgbPicture p = Paint([&](Painter& painter) {
    painter.DrawText("\xE2\x80\x9CHi\xE2\x80\x9D", {20, 50, 230, 40}, style);  // curly quotes
  });
  EXPECT_GT(Ink(p, 150, 50, 250, 90, bg), 40);  // right-aligned: the ink is at the right
  EXPECT_EQ(Ink(p, 0, 50, 120, 90, bg), 0);
  EXPECT_EQ(Ink(p, 0, 95, 270, 480, bg), 0);
}

TEST_F(PainterTest, WrappingBreaksAtSpacesToTheBoxWidth) {
  Painter& painter = render->GetPainter();
  TextStyle style;
  style.sizePx = 20;
  const Vec2 one = painter.MeasureText("alpha beta gamma delta", style);
  const Vec2 word = painter.MeasureText("gamma", style);
  ASSERT_GT(one.x, 0.0f);
  const Vec2 wrapped = painter.MeasureText("alpha beta gamma delta", style, one.x * 0.55f);
  EXPECT_LE(wrapped.x, one.x * 0.55f);
  EXPECT_NEAR(wrapped.y, one.y * 2.0f, 1.0f);
  // A word wider than the box stands alone rather than being cut.
  const Vec2 narrow = painter.MeasureText("alpha beta gamma delta", style, word.x * 0.5f);
  EXPECT_NEAR(narrow.y, one.y * 4.0f, 1.0f);
  EXPECT_NEAR(painter.MeasureText("a\nb", style).y, one.y * 2.0f, 1.0f);
}

}  // namespace
}  // namespace engine
