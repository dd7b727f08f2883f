// Tests of painting a sprite into a picture of its own: smooth edges, straight alpha, and the PNG keeping it.
#include "engine/render/SpriteRaster.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>

#include "engine/render/VectorSprite.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

struct Rgba {
  int r, g, b, a;
};

Rgba At(const RgbaPicture& p, int x, int y) {
  const std::size_t i = (static_cast<std::size_t>(y) * static_cast<std::size_t>(p.w) + static_cast<std::size_t>(x)) * 4;
  return {p.bytes[i], p.bytes[i + 1], p.bytes[i + 2], p.bytes[i + 3]};
}

const VectorSprite kDisc("disc", {64, 64}, [](Painter& p) { p.FillCircle({32, 32}, 32, Color::Hex(0x3366CC)); });

TEST(SpriteRaster, ADiscAtIconSizeHasSmoothEdgesInItsOwnColour) {
  const auto picture = SpriteRaster::Render(kDisc, 16, 16);
  ASSERT_TRUE(picture);
  ASSERT_EQ(picture->w, 16);
  ASSERT_EQ(picture->bytes.size(), 16u * 16u * 4u);
  EXPECT_EQ(At(*picture, 0, 0).a, 0);  // the corner is outside the disc
  const Rgba centre = At(*picture, 8, 8);
  EXPECT_EQ(centre.a, 255);
  EXPECT_NEAR(centre.r, 0x33, 2);
  EXPECT_NEAR(centre.b, 0xCC, 2);
  // Along the rim some pixels are partly covered: neither clear nor solid, and not darkened
  // towards black (the alpha is straight).
  int partial = 0;
  for (int y = 0; y < 16; ++y) {
    for (int x = 0; x < 16; ++x) {
      const Rgba p = At(*picture, x, y);
      if (p.a <= 0 || p.a >= 255) continue;
      ++partial;
      EXPECT_NEAR(p.b, 0xCC, 8) << x << "," << y;
    }
  }
  EXPECT_GT(partial, 8);
}

TEST(SpriteRaster, APngKeepsTheTransparency) {
  const auto picture = SpriteRaster::Render(kDisc, 32, 32);
  ASSERT_TRUE(picture);
  char pattern[] = "/tmp/sprite-raster-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string path = std::string(pattern) + "/disc.png";
  ASSERT_TRUE(Screenshot::SavePng(*picture, path));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(rgba, nullptr);
  const auto* pixels = static_cast<const std::uint8_t*>(rgba->pixels);
  EXPECT_EQ(pixels[3], 0);  // the corner
  const std::uint8_t* centre = pixels + 16 * rgba->pitch + 16 * 4;
  EXPECT_EQ(centre[3], 255);
  EXPECT_EQ(centre[2], At(*picture, 16, 16).b);
  SDL_FreeSurface(rgba);
  std::filesystem::remove_all(pattern);
}

TEST(SpriteRaster, NoSizeNoPictureAndAWarning) {
  ScopedLogCapture log;
  EXPECT_FALSE(SpriteRaster::Render(kDisc, 0, 16));
  EXPECT_EQ(log.Warnings(), 1);
}

}  // namespace
}  // namespace engine
