// SpriteRaster: the sprite baked on a software renderer of its own at a multiple of the size, then averaged down.
#include "engine/render/SpriteRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteBaker.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// The largest side painted before averaging: beyond it the surface only costs memory.
constexpr int kMaxPaintedSide = 8192;

}  // namespace

std::optional<RgbaPicture> SpriteRaster::Render(const Sprite& sprite, int w, int h, int supersample) {
  if (w < 1 || h < 1) {
    Log::Warning("Render: a picture needs a size of at least 1 x 1");
    return std::nullopt;
  }
  const int factor = std::clamp(supersample, 1, std::max(1, kMaxPaintedSide / std::max(w, h)));
  const int pw = w * factor;
  const int ph = h * factor;
  // The renderer draws into the baker's own texture; its surface is only somewhere to live.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1, 1, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  std::vector<std::uint32_t> painted;
  bool ok = false;
  if (renderer) {
    FontCache fonts;
    SdlPainter painter(renderer, fonts);
    ok = SpriteBaker::Bake(painter, sprite, pw, ph, painted);
  }
  if (!ok) Log::Warning(std::string("Render: cannot paint a picture: ") + SDL_GetError());
  if (renderer) SDL_DestroyRenderer(renderer);
  if (surface) SDL_FreeSurface(surface);
  if (!ok) return std::nullopt;

  // Each pixel is the coverage-weighted average of its samples: colours weighted by their
  // alpha, so a half-covered edge keeps the shape's colour instead of fading towards black.
  RgbaPicture picture;
  picture.w = w;
  picture.h = h;
  picture.bytes.resize(static_cast<std::size_t>(w) * static_cast<std::size_t>(h) * 4);
  const std::uint32_t samples = static_cast<std::uint32_t>(factor * factor);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      std::uint32_t a = 0, r = 0, g = 0, b = 0;
      for (int sy = 0; sy < factor; ++sy) {
        const std::uint32_t* row = painted.data() + static_cast<std::size_t>(y * factor + sy) * static_cast<std::size_t>(pw);
        for (int sx = 0; sx < factor; ++sx) {
          const std::uint32_t p = row[x * factor + sx];
          const std::uint32_t pa = p >> 24;
          a += pa;
          r += ((p >> 16) & 0xFF) * pa;
          g += ((p >> 8) & 0xFF) * pa;
          b += (p & 0xFF) * pa;
        }
      }
      std::uint8_t* out = picture.bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      const auto weighted = [a](std::uint32_t sum) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>((sum + a / 2) / a, 255));
      };
      out[0] = weighted(r);
      out[1] = weighted(g);
      out[2] = weighted(b);
      out[3] = static_cast<std::uint8_t>((a + samples / 2) / samples);
    }
  }
  return picture;
}

}  // namespace engine
