// Tests of the letterbox: where the portrait view sits in any window and how presses map into it.
#include <gtest/gtest.h>

#include "engine/platform/Letterbox.h"

namespace engine {
namespace {

TEST(Letterbox, ViewIsCentredAtTheGameAspectForAnyWindowShape) {
  struct Case {
    int w, h;
    ViewRect view;
  };
  for (const Case& c : {
           Case{540, 960, {0, 0, 540, 960}},      // exact
           Case{1920, 1080, {656, 0, 608, 1080}},  // wide: bars left and right
           Case{540, 1200, {0, 120, 540, 960}},    // tall: bars top and bottom
           Case{1, 1, {0, 0, 1, 1}},               // tiny, never empty
           Case{0, 500, {0, 0, 0, 0}},             // minimised
       }) {
    EXPECT_EQ(Letterbox(c.w, c.h).View(), c.view) << c.w << "x" << c.h;
  }
}

TEST(Letterbox, PressesMapToViewFractionsAndBarsAreIgnored) {
  // Wide window: view spans x 656..1264.
  const Letterbox wide(1920, 1080);
  EXPECT_FALSE(wide.WindowToView(100, 540));
  EXPECT_FALSE(wide.WindowToView(1800, 540));
  const auto centre = wide.WindowToView(960, 540);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre->y, 0.5f, 1e-4f);
  const auto corner = wide.WindowToView(656, 0);
  ASSERT_TRUE(corner);
  EXPECT_EQ(*corner, Vec2(0, 0));

  // Tall window: view spans y 120..1080.
  const Letterbox tall(540, 1200);
  EXPECT_FALSE(tall.WindowToView(270, 60));
  EXPECT_FALSE(tall.WindowToView(270, 1150));
  const auto low = tall.WindowToView(135, 120 + 720);
  ASSERT_TRUE(low);
  EXPECT_NEAR(low->x, 0.25f, 1e-4f);
  EXPECT_NEAR(low->y, 0.75f, 1e-4f);

  // Touches come as fractions of the whole window.
  EXPECT_FALSE(tall.WindowFractionToView(0.5f, 0.05f));
  const auto touch = tall.WindowFractionToView(0.5f, 0.5f);
  ASSERT_TRUE(touch);
  EXPECT_NEAR(touch->y, 0.5f, 1e-4f);

  EXPECT_FALSE(Letterbox(0, 0).WindowToView(0, 0));
}

TEST(Letterbox, HighDpiScalesWindowPointsToPixels) {
  // A 2x screen: the window is 960x540 points, drawn into 1920x1080 pixels.
  const Letterbox hidpi(1920, 1080, 960, 540);
  EXPECT_EQ(hidpi.View(), (ViewRect{656, 0, 608, 1080}));
  const auto centre = hidpi.WindowToView(480, 270);
  ASSERT_TRUE(centre);
  EXPECT_NEAR(centre->x, 0.5f, 1e-4f);
  EXPECT_NEAR(centre->y, 0.5f, 1e-4f);
  EXPECT_FALSE(hidpi.WindowToView(100, 270));
}

TEST(Letterbox, ClampedMappingPullsPointsToTheViewEdge) {
  const Letterbox wide(1920, 1080);
  EXPECT_EQ(wide.WindowToViewClamped(0, 540).x, 0.0f);
  EXPECT_EQ(wide.WindowToViewClamped(1920, -50), Vec2(1, 0));
  EXPECT_EQ(wide.WindowFractionToViewClamped(0.5f, 2.0f).y, 1.0f);
}

}  // namespace
}  // namespace engine
