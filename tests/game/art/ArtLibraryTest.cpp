// ArtLibrary tests: every picture draws inside its rectangle at any size, and the faces differ.
#include "game/art/ArtLibrary.h"

#include <gtest/gtest.h>

#include "engine/runtime/Log.h"
#include "tests/engine/render/RenderFixture.h"

namespace engine {
namespace {

using testing::Close;
using testing::Near;
using testing::RenderFixture;
using game::ArtLibrary;

// Renders the library's sprites into small pictures and judges them by their pixels. DrawSprite
// paints one sprite through the render fixture, and Count sorts the pixels that differ from the
// clear colour into those inside and outside the target rectangle. The other tests compare whole
// pictures, read one pixel or look up a name.
class ArtLibraryTest : public RenderFixture {
 protected:
  RgbPicture DrawSprite(const SpritePtr& sprite, const PixelRect& rect, Color tint = Color::White()) {
    return DrawPainted([&](Painter& p) { sprite->Draw(p, rect, tint); });
  }
  struct Ink {
    int inside = 0;
    int outside = 0;
  };
  Ink Count(const RgbPicture& p, const PixelRect& r) {
    Ink ink;
    for (int y = 0; y < p.h; ++y) {
      for (int x = 0; x < p.w; ++x) {
        // Ink within 3 of the clear colour counts as not drawn.
        const bool drawn = !Close(p.At(x, y), Rgb(kClear), 3);
        // One pixel of slack on each side lets a soft or fractional edge count as inside.
        const bool in = x >= r.x - 1 && x <= r.x + r.w + 1 && y >= r.y - 1 && y <= r.y + r.h + 1;
        (in ? ink.inside : ink.outside) += drawn ? 1 : 0;
      }
    }
    return ink;
  }
  ArtLibrary art;
};

TEST_F(ArtLibraryTest, EverySpriteDrawsInsideItsRectangleAtSmallAndLargeSizes) {
  const auto all = art.All();
  ASSERT_GE(all.size(), 20u);
  for (const SpritePtr& sprite : all) {
    SCOPED_TRACE(sprite->Name());
    // The backdrop layers fill the view; their stars are specks that vanish at token sizes.
    const bool backdrop = sprite->Name().rfind("backdrop", 0) == 0;
    for (float height : {backdrop ? 240.0f : 24.0f, backdrop ? 470.0f : 200.0f}) {
      const float width = height * sprite->Aspect();
      // Centred on (135, 240): height 200 at aspect 1 gives x 35 to 235 and y 140 to 340.
      const PixelRect rect{135 - width * 0.5f, 240 - height * 0.5f, width, height};
      const Ink ink = Count(DrawSprite(sprite, rect), rect);
      EXPECT_GT(ink.inside, 0) << "nothing drawn at height " << height;
      EXPECT_EQ(ink.outside, 0) << "drawn outside at height " << height;
    }
  }
}

TEST_F(ArtLibraryTest, HeroExpressionsAreDistinctPictures) {
  const PixelRect rect{35, 140, 200, 200};
  // All faces share one rectangle, so differing bytes can only come from the drawing.
  const RgbPicture normal = DrawSprite(art.Hero(ArtLibrary::HeroExpression::NORMAL), rect);
  for (auto e : {ArtLibrary::HeroExpression::HAPPY, ArtLibrary::HeroExpression::SURPRISED,
                 ArtLibrary::HeroExpression::DEAD}) {
    EXPECT_NE(DrawSprite(art.Hero(e), rect).bytes, normal.bytes);
  }
}

TEST_F(ArtLibraryTest, TintMultipliesEveryColour) {
  const PixelRect rect{35, 140, 200, 200};
  // The tint has no red or blue, so pure green at the rectangle's centre needs the sprite to be
  // full in green there.
  const RgbPicture p = DrawSprite(art.Find(ArtLibrary::kParticle), rect, Color::Hex(0x00FF00));
  EXPECT_TRUE(Near(p.At(135, 240), {0, 255, 0}));
}

TEST_F(ArtLibraryTest, UnknownNamesAnswerNothingWithAWarning) {
  ScopedLogCapture log;
  EXPECT_EQ(art.Find("no.such.sprite"), nullptr);
  EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
}  // namespace engine
