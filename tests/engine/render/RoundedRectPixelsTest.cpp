// Rounded rectangle fills on the software target: the same pixels as the old fan from the centre.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/Painter.h"
#include "engine/render/ShapePainter.h"
#include "engine/render/Tessellator.h"

namespace engine {
namespace {

using testing::RenderFixture;

struct Case {
  PixelRect rect;
  float radius;
  Color color;
};

// Sizes, radii from 0 past half the shorter side, whole and fractional positions, opaque and
// see-through colours (alpha blends over a gradient, so a pixel drawn twice or missed shows).
std::vector<Case> Table() {
  return {
      {{10, 10, 120, 60}, 12, Color::Hex(0xFF8040)},
      {{140, 10, 120, 60}, 0, Color::Hex(0x40FF80)},
      {{10.3f, 80.7f, 100.4f, 50.2f}, 9.6f, Color(1.0f, 1.0f, 1.0f, 0.5f)},
      {{120.5f, 80.5f, 60, 40}, 40, Color(0.2f, 0.6f, 1.0f, 0.7f)},  // radius past half the height
      {{190.25f, 75.75f, 70.5f, 70.5f}, 100, Color(1.0f, 0.9f, 0.1f, 0.35f)},  // a circle
      {{20.9f, 150.1f, 30, 140}, 15, Color(0.9f, 0.2f, 0.5f, 0.8f)},  // radius exactly half the width
      {{60.1f, 150.6f, 200.3f, 90.2f}, 24.4f, Color(0.1f, 0.1f, 0.1f, 0.6f)},
      {{60.6f, 250.4f, 3.3f, 2.2f}, 1.5f, Color::White()},  // tiny
      {{70.2f, 250.2f, 180.7f, 12.9f}, 6, Color(0.0f, 1.0f, 1.0f, 0.25f)},  // a thin bar
      {{-20.4f, 270.3f, 90.2f, 60.1f}, 18, Color(1.0f, 0.5f, 0.0f, 0.9f)},  // off the left edge
      {{100.7f, 280.9f, 140.1f, 170.6f}, 33.3f, Color(0.5f, 0.3f, 0.9f, 0.55f)},  // under the next ones
      {{120.4f, 300.2f, 100.5f, 60.7f}, 2.7f, Color(1.0f, 1.0f, 1.0f, 0.4f)},
      {{10.5f, 350.5f, 80, 150}, 30, Color(0.3f, 1.0f, 0.3f, 0.65f)},  // off the bottom edge
  };
}

// The old drawing: the outline as one fan of triangles from the rectangle's centre.
void FanReference(ShapePainter& painter, const PixelRect& r, float radius, Color color) {
  if (radius <= 0.0f) {
    painter.FillRect(r, color);
    return;
  }
  const float scale = painter.CurrentTransform().UniformScale();
  const int corner = std::max(2, Tessellator::SegmentsFor(radius * scale) / 4);
  const std::vector<Vec2> outline = Tessellator::RoundedRectOutline(r.x, r.y, r.w, r.h, radius, corner);
  if (outline.size() < 3) return;
  const Vec2 center{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  std::vector<PaintVertex> fan;
  for (std::size_t i = 0; i < outline.size(); ++i) {
    fan.push_back({center, color, {}});
    fan.push_back({outline[i], color, {}});
    fan.push_back({outline[(i + 1) % outline.size()], color, {}});
  }
  painter.FillTriangles(fan);
}

class RoundedRectPixelsTest : public RenderFixture {
 protected:
  // The table over a gradient, each case by the painter's fill or by the reference fan, under
  // `transform`.
  RgbPicture DrawTable(bool reference, const Affine2& transform) {
    return DrawPainted([&](Painter& painter) {
      auto& shapes = dynamic_cast<ShapePainter&>(painter);
      FillTestGradient(shapes);
      shapes.PushTransform(transform);
      for (const Case& c : Table()) {
        if (reference) FanReference(shapes, c.rect, c.radius, c.color);
        else shapes.FillRoundedRect(c.rect, c.radius, c.color);
      }
      shapes.PopTransform();
    });
  }

  void ExpectSamePixels(const Affine2& transform) {
    const RgbPicture expected = DrawTable(true, transform);
    const RgbPicture actual = DrawTable(false, transform);
    ExpectSameOverGradient(actual, expected, kWidth * kHeight / 4);
  }
};

TEST_F(RoundedRectPixelsTest, FillMatchesTheFanFromTheCentrePixelForPixel) { ExpectSamePixels(Affine2::Identity()); }

TEST_F(RoundedRectPixelsTest, FillMatchesTheFanUnderAFractionalScale) {
  ExpectSamePixels(Affine2::Translate({3.3f, -7.6f}) * Affine2::Scale(0.83f, 0.83f));
}

TEST_F(RoundedRectPixelsTest, FillMatchesTheFanWhenRotated) {
  ExpectSamePixels(Affine2::Translate({135, 240}) * Affine2::Rotate(0.3f) * Affine2::Translate({-135, -240}));
}

}  // namespace
}  // namespace engine
