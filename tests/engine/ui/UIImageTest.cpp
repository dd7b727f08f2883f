// Tests of image fills: the radial and horizontal geometry, and what a partly filled image paints.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIFillGeometry.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "tests/engine/ui/RecordingPainter.h"

namespace engine {
namespace {

using testing::RecordingPainter;

void ExpectPoints(const std::vector<Vec2>& got, const std::vector<Vec2>& want) {
  ASSERT_EQ(got.size(), want.size());
  for (std::size_t i = 0; i < got.size(); ++i) {
    EXPECT_NEAR(got[i].x, want[i].x, 1e-3f) << "point " << i;
    EXPECT_NEAR(got[i].y, want[i].y, 1e-3f) << "point " << i;
  }
}

TEST(UIFillGeometry, RadialFillOfARectangleSweepsClockwiseFromTheTop) {
  struct Case {
    PixelRect rect;
    float amount;
    bool clockwise;
    std::vector<Vec2> want;
  };
  const std::vector<Case> cases = {
      // A quarter: centre, top middle, top right corner, right middle.
      {{0, 0, 100, 100}, 0.25f, true, {{50, 50}, {50, 0}, {100, 0}, {100, 50}}},
      // Measured as if square: a quarter of a wide rectangle still ends at the right middle.
      {{10, 20, 200, 100}, 0.25f, true, {{110, 70}, {110, 20}, {210, 20}, {210, 70}}},
      {{0, 0, 100, 100}, 0.25f, false, {{50, 50}, {50, 0}, {0, 0}, {0, 50}}},
      // Ending exactly on a corner does not repeat it.
      {{0, 0, 100, 100}, 0.125f, true, {{50, 50}, {50, 0}, {100, 0}}},
      {{0, 0, 100, 100}, 0.5f, true, {{50, 50}, {50, 0}, {100, 0}, {100, 100}, {50, 100}}},
      {{0, 0, 100, 100}, 0.0f, true, {}},
      {{0, 0, 100, 100}, 1.0f, true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {{0, 0, 100, 100}, 7.0f, true, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},  // clamped
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "amount " << c.amount << (c.clockwise ? " cw" : " ccw"));
    ExpectPoints(UIFillGeometry::RadialRect(c.rect, c.amount, c.clockwise), c.want);
  }
}

TEST(UIFillGeometry, RadialEllipseAndRingCoverTheSweptQuarterOnly) {
  const PixelRect rect{0, 0, 100, 100};
  const std::vector<Vec2> pie = UIFillGeometry::RadialEllipse(rect, 0.25f);
  ASSERT_GE(pie.size(), 4u);
  EXPECT_EQ(pie.front(), Vec2(50, 50));
  EXPECT_NEAR(pie[1].x, 50, 1e-3f);
  EXPECT_NEAR(pie[1].y, 0, 1e-3f);
  EXPECT_NEAR(pie.back().x, 100, 1e-3f);
  EXPECT_NEAR(pie.back().y, 50, 1e-3f);
  for (std::size_t i = 1; i < pie.size(); ++i) {
    EXPECT_NEAR(Vec2::Distance(pie[i], {50, 50}), 50.0f, 1e-3f);
    EXPECT_GE(pie[i].x, 50 - 1e-3f);  // the top right quadrant
    EXPECT_LE(pie[i].y, 50 + 1e-3f);
  }

  const std::vector<Vec2> ring = UIFillGeometry::RadialRing(rect, 10.0f, 0.25f);
  ASSERT_EQ(ring.size() % 2, 0u);
  const std::size_t half = ring.size() / 2;
  for (std::size_t i = 0; i < ring.size(); ++i) {
    EXPECT_NEAR(Vec2::Distance(ring[i], {50, 50}), i < half ? 50.0f : 40.0f, 1e-3f) << i;
  }
  EXPECT_NEAR(ring[half].x, 90, 1e-3f);  // the inner arc runs back from the right
  EXPECT_NEAR(ring.back().y, 10, 1e-3f);  // to the top

  const PixelRect part = UIFillGeometry::Horizontal({10, 0, 200, 50}, 0.25f, true);
  EXPECT_EQ(part.x, 160);
  EXPECT_EQ(part.w, 50);
}

class UIImagePaint : public ::testing::Test {
 protected:
  UIImagePaint() {
    GameObject* root = runtime.CreateObject("canvas");
    canvas = root->AddComponent<UICanvas>();
    auto* rect = runtime.CreateObject("image", root)->AddComponent<UIRect>();
    rect->Pin({0, 0}, {400, 200}, {100, 100}, {0, 0});
    image = rect->GetGameObject().AddComponent<UIImage>();
  }
  const std::vector<testing::PaintCall>& Paint() {
    painter.calls.clear();
    canvas->Paint(painter);
    return painter.calls;
  }

  Runtime runtime;
  UICanvas* canvas = nullptr;
  UIImage* image = nullptr;
  RecordingPainter painter{{540, 960}};  // half the reference: the image is (50, 50, 200, 100)
};

TEST_F(UIImagePaint, PartialFillsClipOrCutTheShape) {
  image->SetColor(Color(1, 0.5f, 0, 1));
  image->SetFillMethod(UIImage::FillMethod::HORIZONTAL);
  image->SetFillAmount(0.25f);
  auto calls = Paint();
  ASSERT_EQ(calls.size(), 3u);
  EXPECT_EQ(calls[0].kind, "PushClip");
  EXPECT_EQ(calls[0].rect.x, 50);
  EXPECT_EQ(calls[0].rect.w, 50);
  EXPECT_EQ(calls[1].kind, "FillRect");
  EXPECT_EQ(calls[1].rect.w, 200);
  EXPECT_EQ(calls[2].kind, "PopClip");

  image->SetFillMethod(UIImage::FillMethod::RADIAL_360);
  calls = Paint();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, "FillPolygon");
  ExpectPoints(calls[0].points, {{150, 100}, {150, 50}, {250, 50}, {250, 100}});

  // A ring's band is given in reference pixels and scales with the canvas.
  image->SetShape(UIImage::Shape::RING);
  image->SetRingWidth(40);
  calls = Paint();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_NEAR(calls[0].points.back().y, 50 + 20, 1e-3f);

  image->SetFillAmount(0.0f);
  EXPECT_TRUE(Paint().empty());
  image->SetFillAmount(std::nanf(""));
  EXPECT_EQ(image->FillAmount(), 0.0f);
}

TEST_F(UIImagePaint, ASpriteIsDrawnInTheRectTintedByColourLookAndGroupAlpha) {
  image->SetSprite(std::make_shared<testing::MarkerSprite>());
  image->SetColor(Color(1, 1, 1, 0.5f));
  image->SetStateTint(Color(0.5f, 0.5f, 0.5f, 1));
  auto calls = Paint();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, "FillGradient");
  EXPECT_EQ(calls[0].color, Color(0.5f, 0.5f, 0.5f, 0.5f));
  EXPECT_EQ(calls[0].rect.w, 200);

  image->SetPreserveAspect(true);  // the sprite is 2:1, the rect 2:1 as well
  image->GetComponent<UIRect>()->SetSizeDelta({400, 400});
  calls = Paint();
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].rect.h, 100);
  EXPECT_EQ(calls[0].rect.y, 100);  // centred in the 200 pixel tall rect
}

}  // namespace
}  // namespace engine
