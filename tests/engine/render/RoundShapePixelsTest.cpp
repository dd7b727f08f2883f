// See-through discs and rings on the software target: the same pixels as their triangles drawn
// one by one by the renderer.
#include <gtest/gtest.h>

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
  Vec2 center;
  float radius;
  float width;  // 0 for a disc
  Color color;
};

// Whole and fractional centres, tiny to large radii, rings thin and thicker than their radius,
// opaque and see-through colours over a gradient (a pixel blended twice or missed shows), some
// overlapping each other, some off the edges.
std::vector<Case> Table() {
  return {
      {{40, 40}, 30, 0, Color(1.0f, 1.0f, 1.0f, 0.5f)},
      {{60.5f, 55.5f}, 25, 0, Color(0.2f, 0.6f, 1.0f, 0.7f)},
      {{150.3f, 60.7f}, 40.4f, 3.5f, Color(1.0f, 0.9f, 0.1f, 0.35f)},
      {{150.3f, 60.7f}, 20.2f, 50, Color(0.9f, 0.2f, 0.5f, 0.45f)},  // ring past its centre
      {{230.9f, 40.1f}, 1.4f, 0, Color(0.0f, 1.0f, 1.0f, 0.6f)},
      {{240.2f, 70.6f}, 6.3f, 1.2f, Color(1.0f, 0.5f, 0.0f, 0.8f)},
      {{100.1f, 180.4f}, 80.6f, 0, Color(0.1f, 0.1f, 0.1f, 0.25f)},
      {{110.7f, 170.2f}, 55.5f, 9.9f, Color(0.5f, 0.3f, 0.9f, 0.55f)},
      {{-10.4f, 300.3f}, 45.1f, 0, Color(0.3f, 1.0f, 0.3f, 0.65f)},  // off the left edge
      {{260.6f, 320.5f}, 30, 6, Color(1.0f, 1.0f, 1.0f, 0.4f)},  // off the right edge
      {{140, 470}, 35.7f, 0, Color(0.9f, 0.4f, 0.2f, 0.3f)},  // off the bottom edge
      {{140, 400}, 20, 4, Color::Hex(0xFF8040)},  // opaque
      {{180.5f, 380.5f}, 12.5f, 0, Color::Hex(0x40FF80)},
  };
}

class RoundShapePixelsTest : public RenderFixture {
 protected:
  // The table over a gradient, each case by the painter or by handing its triangles to the
  // renderer as they are, under `transform`, optionally inside a clip.
  RgbPicture DrawTable(bool reference, const Affine2& transform, bool clipped) {
    return DrawPainted([&](Painter& painter) {
      auto& shapes = dynamic_cast<ShapePainter&>(painter);
      FillTestGradient(shapes);
      if (clipped) shapes.PushClip({20.5f, 30.2f, 200.3f, 390.6f});
      shapes.PushTransform(transform);
      for (const Case& c : Table()) {
        if (!reference) {
          if (c.width > 0.0f) shapes.StrokeCircle(c.center, c.radius, c.width, c.color);
          else shapes.FillCircle(c.center, c.radius, c.color);
          continue;
        }
        const float scale = shapes.CurrentTransform().UniformScale();
        std::vector<Vec2> triangles;
        if (c.width > 0.0f) {
          Tessellator::Ring(triangles, c.center, c.radius, c.width, Tessellator::SegmentsFor((c.radius + c.width) * scale));
        } else {
          Tessellator::Circle(triangles, c.center, c.radius, Tessellator::SegmentsFor(c.radius * scale));
        }
        std::vector<PaintVertex> vertices;
        for (const Vec2& p : triangles) vertices.push_back({shapes.CurrentTransform().Apply(p), c.color, {}});
        shapes.Submit(vertices.data(), static_cast<int>(vertices.size()), nullptr);
      }
      shapes.PopTransform();
      if (clipped) shapes.PopClip();
    });
  }

  void ExpectSamePixels(const Affine2& transform, bool clipped = false) {
    const RgbPicture expected = DrawTable(true, transform, clipped);
    const RgbPicture actual = DrawTable(false, transform, clipped);
    ExpectSameOverGradient(actual, expected, kWidth * kHeight / 8);
  }
};

TEST_F(RoundShapePixelsTest, MatchTheirTrianglesPixelForPixel) { ExpectSamePixels(Affine2::Identity()); }

TEST_F(RoundShapePixelsTest, MatchTheirTrianglesUnderAFractionalScaleAndAClip) {
  ExpectSamePixels(Affine2::Translate({3.3f, -7.6f}) * Affine2::Scale(0.83f, 0.83f), true);
}

TEST_F(RoundShapePixelsTest, MatchTheirTrianglesWhenRotated) {
  ExpectSamePixels(Affine2::Translate({135, 240}) * Affine2::Rotate(0.3f) * Affine2::Translate({-135, -240}));
}

}  // namespace
}  // namespace engine
