// CachedSprite: keeps a sprite as a texture at the size it is drawn, for large static art like the backdrop.
#include "engine/render/CachedSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteBaker.h"

namespace engine {

namespace {
constexpr int kMaxSide = 4096;

// No rotation in the screen's plane: an axis-aligned map, or one squeezed or mirrored across.
bool Upright(const Affine2& t) { return t.b == 0.0f && t.c == 0.0f && t.a != 0.0f && t.d > 0.0f; }
}

struct CachedSprite::Cache {
  std::uint64_t generation = 0;
  SDL_Renderer* renderer = nullptr;
  int w = 0;
  int h = 0;
  SDL_Texture* texture = nullptr;
  int bakes = 0;

  void Release() {
    if (texture && RenderTarget::RendererAlive(generation)) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
};

CachedSprite::CachedSprite(SpritePtr source)
    : source_(std::move(source)), name_(source_ ? source_->Name() : std::string()), cache_(std::make_unique<Cache>()) {}

CachedSprite::~CachedSprite() { cache_->Release(); }

int CachedSprite::BakeCount() const { return cache_->bakes; }

void CachedSprite::Draw(Painter& painter, const PixelRect& rect, Color tint) const {
  if (!source_ || !(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  auto* sdl = dynamic_cast<SdlPainter*>(&painter);
  if (!sdl || !sdl->Renderer() || !Upright(sdl->CurrentTransform())) {
    source_->Draw(painter, rect, tint);
    return;
  }
  // A sprite turned about its vertical axis shows narrower or mirrored: the one texture baked
  // at its full width is squeezed onto the quad, rather than a bake for every width of the turn.
  const Affine2& t = sdl->CurrentTransform();
  const int w = static_cast<int>(std::lround(rect.w * std::max(std::fabs(t.a), t.d)));
  const int h = static_cast<int>(std::lround(rect.h * t.d));
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    source_->Draw(painter, rect, tint);
    return;
  }
  Cache& c = *cache_;
  if (!c.texture || c.generation != sdl->Generation() || c.renderer != sdl->Renderer() || c.w != w || c.h != h) {
    c.Release();
    c.generation = sdl->Generation();
    c.renderer = sdl->Renderer();
    c.w = w;
    c.h = h;
    std::vector<std::uint32_t> pixels;
    ++c.bakes;
    if (SpriteBaker::Bake(*sdl, *source_, w, h, pixels)) {
      c.texture = SDL_CreateTexture(c.renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, w, h);
      if (c.texture) {
        SDL_UpdateTexture(c.texture, nullptr, pixels.data(), w * 4);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      }
    }
    if (!c.texture) {
      source_->Draw(painter, rect, tint);
      return;
    }
  }
  sdl->DrawTexture(c.texture, rect, tint);
}

}  // namespace engine
