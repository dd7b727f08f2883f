// CachedSprite tests: baked once per size, squeezed without a new bake, and drawn the same as the sprite it caches.
#include "engine/render/CachedSprite.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/VectorSprite.h"

namespace engine {
namespace {

using testing::Close;
using testing::Near;
using testing::RenderFixture;

class CachedSpriteTest : public RenderFixture {
 protected:
  RgbPicture DrawSprite(const Sprite& sprite, const PixelRect& rect, Color tint) {
    return DrawPainted([&](Painter& p) { sprite.Draw(p, rect, tint); });
  }
};

TEST_F(CachedSpriteTest, BakesOncePerSizeAndLooksLikeItsSource) {
  // Translucent shapes over each other: the case where a careless bake darkens colours.
  auto source = std::make_shared<VectorSprite>("blobs", Vec2{100, 100}, [](Painter& p) {
    p.FillCircle({40, 50}, 35, Color::Hex(0xFF8800, 0.6f));
    p.FillCircle({60, 50}, 35, Color::Hex(0x0088FF, 0.5f));
    p.FillRect({10, 80, 80, 10}, Color::White());
  });
  CachedSprite cached(source);
  const PixelRect rect{35, 140, 200, 200};
  const Color tint = Color::Hex(0xFFE0C0);  // opaque: a faded group and faded shapes differ by design
  const RgbPicture direct = DrawSprite(*source, rect, tint);
  const RgbPicture first = DrawSprite(cached, rect, tint);
  const RgbPicture second = DrawSprite(cached, rect, tint);
  EXPECT_EQ(cached.BakeCount(), 1);
  EXPECT_EQ(first.bytes, second.bytes);
  int different = 0;
  for (int y = 140; y < 340; ++y) {
    for (int x = 35; x < 235; ++x) different += Close(first.At(x, y), direct.At(x, y), 3) ? 0 : 1;
  }
  EXPECT_LT(different, 200);  // edge pixels may round differently; the colours must not
  DrawSprite(cached, {35, 140, 100, 100}, tint);
  EXPECT_EQ(cached.BakeCount(), 2);
}

// A token turned about its vertical axis: each frame a different width, some mirrored. The full
// bake serves them all, and each still looks like the source drawn at that width.
TEST_F(CachedSpriteTest, ASqueezeOrMirrorAcrossKeepsItsBakeAndLooksLikeItsSource) {
  auto source = std::make_shared<VectorSprite>("flag", Vec2{100, 100}, [](Painter& p) {
    p.FillRect({0, 0, 50, 100}, Color::Hex(0xFF3030));
    p.FillRect({50, 0, 50, 100}, Color::Hex(0x30A0FF));
  });
  CachedSprite cached(source);
  const PixelRect rect{-60, -60, 120, 120};
  const auto squeezed = [&](const Sprite& sprite, float across) {
    return DrawPainted([&](Painter& p) {
      auto& sdl = dynamic_cast<SdlPainter&>(p);
      sdl.PushTransform(Affine2::Translate({135, 240}) * Affine2::Scale(across, 1.0f));
      sprite.Draw(p, rect, Color::White());
      sdl.PopTransform();
    });
  };
  squeezed(cached, 1.0f);
  ASSERT_EQ(cached.BakeCount(), 1);
  for (float across : {0.8f, 0.35f, 0.02f, -0.5f, -1.0f}) {
    const RgbPicture direct = squeezed(*source, across);
    const RgbPicture drawn = squeezed(cached, across);
    EXPECT_EQ(cached.BakeCount(), 1) << across;
    int different = 0;
    for (int y = 190; y < 290; ++y) {
      for (int x = 60; x < 210; ++x) different += Close(drawn.At(x, y), direct.At(x, y), 8) ? 0 : 1;
    }
    EXPECT_LT(different, 300) << across;  // the seams and the edges may round differently
  }
  // Mirrored, the blue half is on the left.
  const RgbPicture mirrored = squeezed(cached, -1.0f);
  EXPECT_TRUE(Close(mirrored.At(105, 240), Rgb(Color::Hex(0x30A0FF)), 3));
  EXPECT_TRUE(Close(mirrored.At(165, 240), Rgb(Color::Hex(0xFF3030)), 3));
}

}  // namespace
}  // namespace engine
