// DissolveSprite tests: the threshold hides more of the picture as it grows, always the same way.
#include "engine/render/DissolveSprite.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

using testing::Close;
using testing::Near;
using testing::RenderFixture;

// Draws a plain white sprite through the dissolve at several thresholds and studies which pixels
// stay visible. Shown sets the threshold on the material the sprite shares, draws, and compares
// each pixel with the sprite's own Shows rule. It returns the count and can hand back the mask, so
// the test can compare masks of different thresholds pixel by pixel.
class DissolveSpriteTest : public RenderFixture {
 protected:
  void SetUp() override {
    RenderFixture::SetUp();
    auto white = std::make_shared<VectorSprite>("white", Vec2{10, 10}, [](Painter& p) {
      p.FillRect({0, 0, 10, 10}, Color::White());
    });
    material = std::make_shared<Material>("Dissolve");
    sprite = std::make_shared<DissolveSprite>(white, material);
    sprite->SetEdge(Color::White(), 0.0f);
  }
  // Counts the shown pixels of the sprite drawn over a 200 x 200 square, and checks each
  // against the mask rule.
  int Shown(float threshold, std::vector<bool>* mask = nullptr) {
    material->SetFloat(DissolveSprite::kThreshold, threshold);
    const RgbPicture picture = DrawPainted([&](Painter& p) { sprite->Draw(p, {35, 140, 200, 200}, Color::White()); });
    int shown = 0, disagree = 0;
    for (int y = 0; y < 200; ++y) {
      for (int x = 0; x < 200; ++x) {
        const bool on = Close(picture.At(35 + x, 140 + y), {255, 255, 255}, 8);
        shown += on ? 1 : 0;
        // Shows takes positions from the corner of the drawn rectangle, so the offset 35, 140 is
        // left out here.
        disagree += on != sprite->Shows(static_cast<float>(x), static_cast<float>(y), threshold) ? 1 : 0;
        // Appended row by row without clearing, so a caller passes an empty vector; entry y * 200
        // + x is then one pixel.
        if (mask) mask->push_back(on);
      }
    }
    EXPECT_EQ(disagree, 0) << "at threshold " << threshold;
    return shown;
  }
  MaterialPtr material;
  std::shared_ptr<DissolveSprite> sprite;
};

TEST_F(DissolveSpriteTest, GrowingThresholdHidesMoreAndNeverBringsPixelsBack) {
  EXPECT_EQ(Shown(0.0f), 200 * 200);
  std::vector<bool> quarter, half, most;
  const int atQuarter = Shown(0.25f, &quarter);
  const int atHalf = Shown(0.5f, &half);
  const int atMost = Shown(0.75f, &most);
  EXPECT_GT(atQuarter, atHalf);
  EXPECT_GT(atHalf, atMost);
  // Only a loose range, 8000 to 32000 of 40000 pixels, since the pattern need not hide exactly
  // half.
  EXPECT_GT(atHalf, 200 * 200 / 5);
  EXPECT_LT(atHalf, 200 * 200 * 4 / 5);
  for (std::size_t i = 0; i < half.size(); ++i) {
    if (half[i]) {
      ASSERT_TRUE(quarter[i]) << "pixel " << i << " came back";
    }
    if (most[i]) {
      ASSERT_TRUE(half[i]) << "pixel " << i << " came back";
    }
  }
  EXPECT_EQ(Shown(1.0f), 0);
  std::vector<bool> again;
  // Drawn again after the sprite was fully hidden: the mask may depend on the threshold alone, not
  // on earlier draws.
  Shown(0.5f, &again);
  EXPECT_EQ(again, half);
}

}  // namespace
}  // namespace engine
