// CachedSprite tests: baked once per size, and drawn the same as the sprite it caches.
#include "engine/render/CachedSprite.h"

#include <gtest/gtest.h>

#include "RenderFixture.h"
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

}  // namespace
}  // namespace engine
