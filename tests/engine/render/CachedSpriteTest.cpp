// CachedSprite tests: baked once per size, squeezed without a new bake, and drawn the same as the sprite it caches.
#include "engine/render/CachedSprite.h"

#include <gtest/gtest.h>

#include <cmath>
#include <utility>
#include <vector>

#include "RenderFixture.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteBaker.h"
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

// A play piece: baked only at a size it keeps, never while it grows a little every frame, and
// then copied looking like its source.
TEST_F(CachedSpriteTest, APieceIsBakedAtASizeItKeepsAndNotWhileItGrows) {
  auto source = std::make_shared<VectorSprite>("ball", Vec2{100, 100}, [](Painter& p) {
    p.FillCircle({50, 50}, 45, Color::Hex(0xE53935));
    p.FillCircle({40, 40}, 15, Color::Hex(0xFFFFFF, 0.6f));
  });
  CachedSprite piece(source, CachedSprite::Use::STEADY_SIZES);
  for (int frame = 0; frame < 20; ++frame) {
    const float size = 60.0f + 2.0f * static_cast<float>(frame);
    DrawSprite(piece, {100, 200, size, size}, Color::White());
  }
  EXPECT_EQ(piece.BakeCount(), 0);
  const PixelRect rect{100, 200, 80, 80};
  for (int frame = 0; frame < 10; ++frame) DrawSprite(piece, rect, Color::White());
  EXPECT_EQ(piece.BakeCount(), 1);
  const RgbPicture direct = DrawSprite(*source, rect, Color::White());
  const RgbPicture copied = DrawSprite(piece, rect, Color::White());
  int different = 0;
  for (int y = 200; y < 280; ++y) {
    for (int x = 100; x < 180; ++x) different += Close(copied.At(x, y), direct.At(x, y), 3) ? 0 : 1;
  }
  EXPECT_LT(different, 80);  // edge pixels may round differently
  // Faded, it is drawn as shapes: a group faded as one picture would look different.
  DrawSprite(piece, {100, 200, 50, 50}, Color::White().WithAlpha(0.5f));
  for (int frame = 0; frame < 10; ++frame) DrawSprite(piece, {100, 200, 50, 50}, Color::White().WithAlpha(0.5f));
  EXPECT_EQ(piece.BakeCount(), 1);
}

// A piece whose scale reaches the screen with rounding (a hair wider than tall) is still copied
// from one bake; one wholly off the view is neither drawn nor baked.
TEST_F(CachedSpriteTest, APieceWithRoundedScalesIsCopiedAndOneOffTheViewIsSkipped) {
  auto source = std::make_shared<VectorSprite>("tooth", Vec2{100, 100}, [](Painter& p) {
    p.FillPolygon({{10, 90}, {50, 10}, {90, 90}}, Color::Hex(0xB0BEC5));
  });
  CachedSprite piece(source, CachedSprite::Use::STEADY_SIZES);
  const auto draw = [&](const Affine2& t) {
    return DrawPainted([&](Painter& p) {
      auto& sdl = dynamic_cast<SdlPainter&>(p);
      sdl.PushTransform(t);
      piece.Draw(p, {0, 0, 1, 1}, Color::White());
      sdl.PopTransform();
    });
  };
  const RgbPicture blank = DrawPainted([](Painter&) {});
  for (int frame = 0; frame < 10; ++frame) draw(Affine2::Translate({500, 100}) * Affine2::Scale(59.99f, 60.02f));
  EXPECT_EQ(piece.BakeCount(), 0);
  EXPECT_EQ(DifferingPixels(draw(Affine2::Translate({290, -80}) * Affine2::Scale(60, 60)), blank), 0);
  for (int frame = 0; frame < 10; ++frame) draw(Affine2::Translate({100, 100}) * Affine2::Scale(59.99f, 60.02f));
  EXPECT_EQ(piece.BakeCount(), 1);
  EXPECT_GT(DifferingPixels(draw(Affine2::Translate({100, 100}) * Affine2::Scale(60.01f, 59.995f)), blank), 1000);
  EXPECT_EQ(piece.BakeCount(), 1);
}

// A swaying piece: a turn passed through once is drawn as shapes; one it comes back to is baked
// turned and copied, differing from the shapes only on the rim's pixels.
TEST_F(CachedSpriteTest, ASwayingPieceIsBakedTurnedAndLooksLikeItsShapes) {
  auto source = std::make_shared<VectorSprite>("spike", Vec2{100, 100}, [](Painter& p) {
    std::vector<Vec2> star;
    for (int i = 0; i < 16; ++i) {
      const float angle = static_cast<float>(i) * 3.14159265f / 8.0f, radius = i % 2 == 0 ? 48.0f : 32.0f;
      star.push_back({50 + radius * std::sin(angle), 50 - radius * std::cos(angle)});
    }
    p.FillPolygon(star, Color::Hex(0x7E3FBF));
    p.FillCircle({50, 50}, 30, Color::Hex(0xE53935));
    p.FillRect({35, 40, 30, 8}, Color::Hex(0xFFFFFF, 0.6f));
  });
  CachedSprite piece(source, CachedSprite::Use::STEADY_SIZES);
  const auto turned = [&](const Sprite& sprite, float degrees, float scale) {
    return DrawPainted([&](Painter& p) {
      auto& sdl = dynamic_cast<SdlPainter&>(p);
      sdl.PushTransform(Affine2::Translate({140.3f, 250.6f}) * Affine2::Rotate(degrees * 3.14159265f / 180.0f) *
                        Affine2::Scale(scale, scale));
      sprite.Draw(p, {-45, -45, 90, 90}, Color::White());
      sdl.PopTransform();
    });
  };
  for (float degrees = -8.0f; degrees <= 8.0f; degrees += 1.0f) turned(piece, degrees, 1.0f);
  EXPECT_EQ(piece.BakeCount(), 0) << "a sweep passed through once is not baked";
  int bakes = 0;
  for (const auto& [degrees, scale] : std::vector<std::pair<float, float>>{{3.3f, 1.0f}, {-7.8f, 1.04f}, {0.1f, 0.97f}}) {
    for (int frame = 0; frame < 4; ++frame) turned(piece, degrees, scale);
    EXPECT_EQ(piece.BakeCount(), ++bakes) << degrees;
    const RgbPicture direct = turned(*source, degrees, scale);
    const RgbPicture copied = turned(piece, degrees, scale);
    EXPECT_EQ(piece.BakeCount(), bakes) << degrees;
    int different = 0, inside = 0;
    for (int y = 180; y < 320; ++y) {
      for (int x = 70; x < 210; ++x) {
        if (Close(copied.At(x, y), direct.At(x, y), 6)) continue;
        ++different;
        bool edge = false;  // the shapes' own picture changes colour next to this pixel
        for (int dy = -1; dy <= 1; ++dy) {
          for (int dx = -1; dx <= 1; ++dx) edge |= !Close(direct.At(x + dx, y + dy), direct.At(x, y), 6);
        }
        inside += edge ? 0 : 1;
      }
    }
    EXPECT_EQ(inside, 0) << degrees << ": only the rim's pixels may differ";
    EXPECT_LT(different, 500) << degrees;
  }
  // Faded, it is drawn as shapes again.
  for (int frame = 0; frame < 6; ++frame) {
    DrawPainted([&](Painter& p) {
      auto& sdl = dynamic_cast<SdlPainter&>(p);
      sdl.PushTransform(Affine2::Translate({140, 250}) * Affine2::Rotate(0.05f));
      piece.Draw(p, {-45, -45, 90, 90}, Color::White().WithAlpha(0.5f));
      sdl.PopTransform();
    });
  }
  EXPECT_EQ(piece.BakeCount(), bakes);
}

// A backdrop whose drawn size wavers by a pixel (a camera turning) keeps its bake, stretched,
// and is baked afresh only once a new size holds.
TEST_F(CachedSpriteTest, ALargePictureWaveringByAPixelKeepsItsBake) {
  auto source = std::make_shared<VectorSprite>("hills", Vec2{100, 100}, [](Painter& p) {
    p.FillRect({0, 0, 100, 60}, Color::Hex(0x203060));
    p.FillCircle({50, 80}, 30, Color::Hex(0x40A060));
  });
  CachedSprite cached(source);
  DrawSprite(cached, {20, 100, 200, 200}, Color::White());
  ASSERT_EQ(cached.BakeCount(), 1);
  for (int frame = 0; frame < 12; ++frame) {
    const float size = frame % 2 == 0 ? 201.0f : 202.0f;
    const PixelRect rect{20, 100, size, size};
    const RgbPicture drawn = DrawSprite(cached, rect, Color::White());
    EXPECT_EQ(cached.BakeCount(), 1) << frame;
    if (frame > 0) continue;
    const RgbPicture direct = DrawSprite(*source, rect, Color::White());
    int different = 0;
    for (int y = 100; y < 300; ++y) {
      for (int x = 20; x < 220; ++x) different += Close(drawn.At(x, y), direct.At(x, y), 3) ? 0 : 1;
    }
    EXPECT_LT(different, 400);  // resampled: the edges may land a pixel apart, the colours not
  }
  for (int frame = 0; frame < 8; ++frame) DrawSprite(cached, {20, 100, 202, 202}, Color::White());
  EXPECT_EQ(cached.BakeCount(), 2) << "a size that holds is baked";

}

// Backdrops several times the view are baked a band of rows a frame, one picture at a time,
// drawn as shapes meanwhile; the bands add up to the picture baked in one go.
TEST_F(CachedSpriteTest, ALargePictureIsBakedInBandsOneAFrameAsIfInOneGo) {
  auto source = std::make_shared<VectorSprite>("sky", Vec2{100, 100}, [](Painter& p) {
    p.FillGradient({0, 0, 100, 100}, Color::Hex(0x070D24), Color::Hex(0x1C2B5E));
    p.FillCircle({50, 45}, 30, Color::Hex(0xDDE6FF, 0.5f));
    p.FillCircle({20, 80}, 12, Color::Hex(0xFFFFFF, 0.8f));
  });
  const PixelRect big{-300, -200, 1200, 1000};
  CachedSprite near(source), far(source);
  const auto frame = [&] {
    return DrawPainted([&](Painter& p) {
      near.Draw(p, big, Color::White());
      far.Draw(p, big, Color::White());
    });
  };
  frame();
  EXPECT_EQ(near.BakeCount() + far.BakeCount(), 0) << "a band a frame";
  frame();
  frame();
  EXPECT_EQ(near.BakeCount(), 1);
  EXPECT_EQ(far.BakeCount(), 0) << "one picture at a time";
  for (int i = 0; i < 3; ++i) frame();
  EXPECT_EQ(far.BakeCount(), 1);
  const RgbPicture banded = frame();

  const RgbPicture once = DrawPainted([&](Painter& p) {
    auto& sdl = dynamic_cast<SdlPainter&>(p);
    std::vector<std::uint32_t> pixels;
    ASSERT_TRUE(SpriteBaker::Bake(sdl, *source, 1200, 1000, pixels));
    SpriteBaker::Job job;
    ASSERT_TRUE(job.Begin(sdl, 1200, 1000));
    int calls = 1;
    while (!job.PaintRows(sdl, *source, 300)) ++calls;
    std::vector<std::uint32_t> bands;
    ASSERT_TRUE(job.Finish(sdl, bands));
    EXPECT_EQ(calls, 4);
    EXPECT_TRUE(bands == pixels) << "the bands are the picture baked in one go";
    near.Draw(p, big, Color::White());
    far.Draw(p, big, Color::White());
  });
  EXPECT_EQ(banded.bytes, once.bytes);
}

// The camera's clear is left out only under a bake known to be opaque that covers the view.
TEST_F(CachedSpriteTest, CoversTheViewOnlyWhenBakedOpaqueAndCoveringIt) {
  auto sky = std::make_shared<VectorSprite>("sky", Vec2{100, 100}, [](Painter& p) {
    p.FillRect({0, 0, 100, 100}, Color::Hex(0x102040));
  });
  auto stars = std::make_shared<VectorSprite>("stars", Vec2{100, 100}, [](Painter& p) {
    p.FillCircle({50, 50}, 10, Color::White());
  });
  CachedSprite cachedSky(sky), cachedStars(stars);
  const Vec2 view{static_cast<float>(kWidth), static_cast<float>(kHeight)};
  const PixelRect whole{-10, -10, view.x + 20, view.y + 20};
  const Affine2 identity;
  EXPECT_FALSE(cachedSky.CoversView(identity, whole, view, Color::White()));  // not baked yet
  DrawSprite(cachedSky, whole, Color::White());
  DrawSprite(cachedStars, whole, Color::White());
  EXPECT_TRUE(cachedSky.CoversView(identity, whole, view, Color::White()));
  EXPECT_FALSE(cachedSky.CoversView(identity, whole, view, Color::White().WithAlpha(0.9f)));
  EXPECT_FALSE(cachedSky.CoversView(Affine2::Translate({30, 0}), whole, view, Color::White()));
  EXPECT_FALSE(cachedStars.CoversView(identity, whole, view, Color::White()));
}

}  // namespace
}  // namespace engine
