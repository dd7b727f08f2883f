// SpriteBaker: paints a sprite offscreen at a pixel size and hands back its pixels with straight alpha.
#include "engine/render/SpriteBaker.h"

#include <SDL.h>

#include <algorithm>

#include "engine/render/SdlPainter.h"

namespace engine {

bool SpriteBaker::Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, std::vector<std::uint32_t>& pixels) {
  pixels.clear();
  SDL_Renderer* renderer = painter.Renderer();
  if (!renderer || w <= 0 || h <= 0) return false;
  SDL_Texture* canvas = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(renderer);
  SDL_Rect viewport, clip;
  SDL_RenderGetViewport(renderer, &viewport);
  SDL_RenderGetClipRect(renderer, &clip);
  const bool clipped = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  bool ok = false;
  if (SDL_SetRenderTarget(renderer, canvas) == 0) {
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
    SDL_RenderClear(renderer);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
    {
      SdlPainter offscreen(renderer, painter.Fonts());
      offscreen.SetGeneration(painter.Generation());
      offscreen.SetViewSize({static_cast<float>(w), static_cast<float>(h)});
      sprite.Draw(offscreen, {0, 0, static_cast<float>(w), static_cast<float>(h)}, Color::White());
    }
    pixels.assign(static_cast<std::size_t>(w) * static_cast<std::size_t>(h), 0u);
    ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w * 4) == 0;
    SDL_SetRenderTarget(renderer, previous);
  }
  SDL_RenderSetViewport(renderer, &viewport);
  SDL_RenderSetClipRect(renderer, clipped ? &clip : nullptr);
  SDL_DestroyTexture(canvas);
  if (!ok) {
    pixels.clear();
    return false;
  }
  // Blending onto clear black leaves premultiplied colours: divide the alpha back out.
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    if (a == 0 || a == 255) continue;
    const std::uint32_t r = std::min<std::uint32_t>(((p >> 16) & 0xFF) * 255 / a, 255);
    const std::uint32_t g = std::min<std::uint32_t>(((p >> 8) & 0xFF) * 255 / a, 255);
    const std::uint32_t b = std::min<std::uint32_t>((p & 0xFF) * 255 / a, 255);
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return true;
}

}  // namespace engine
