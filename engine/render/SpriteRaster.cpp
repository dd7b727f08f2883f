// SpriteRaster: a software renderer over an ARGB surface, a transparent clear, the sprite, then a box filter down.
#include "engine/render/SpriteRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/FontCache.h"
#include "engine/render/SdlPainter.h"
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
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, pw, ph, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = surface ? SDL_CreateSoftwareRenderer(surface) : nullptr;
  if (!renderer) {
    Log::Warning(std::string("Render: cannot paint a picture: ") + SDL_GetError());
    if (surface) SDL_FreeSurface(surface);
    return std::nullopt;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  std::vector<std::uint32_t> painted(static_cast<std::size_t>(pw) * static_cast<std::size_t>(ph));
  bool ok = false;
  {
    FontCache fonts;
    SdlPainter painter(renderer, fonts);
    painter.SetViewSize({static_cast<float>(pw), static_cast<float>(ph)});
    sprite.Draw(painter, {0, 0, static_cast<float>(pw), static_cast<float>(ph)}, Color::White());
    ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, painted.data(), pw * 4) == 0;
  }
  if (!ok) Log::Warning(std::string("Render: cannot read a painted picture: ") + SDL_GetError());
  SDL_DestroyRenderer(renderer);
  SDL_FreeSurface(surface);
  if (!ok) return std::nullopt;

  // Blending onto clear black leaves premultiplied colours, which is what averaging wants; the
  // alpha is divided back out of each averaged pixel.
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
          a += p >> 24;
          r += (p >> 16) & 0xFF;
          g += (p >> 8) & 0xFF;
          b += p & 0xFF;
        }
      }
      std::uint8_t* out = picture.bytes.data() + (static_cast<std::size_t>(y) * static_cast<std::size_t>(w) + static_cast<std::size_t>(x)) * 4;
      const std::uint32_t alpha = (a + samples / 2) / samples;
      const auto straight = [a](std::uint32_t sum) {
        return static_cast<std::uint8_t>(a == 0 ? 0 : std::min<std::uint32_t>((sum * 255 + a / 2) / a, 255));
      };
      out[0] = straight(r);
      out[1] = straight(g);
      out[2] = straight(b);
      out[3] = static_cast<std::uint8_t>(alpha);
    }
  }
  return picture;
}

}  // namespace engine
