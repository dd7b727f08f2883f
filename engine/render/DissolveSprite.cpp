// DissolveSprite: a sprite masked by a noise field against a material's "_Threshold", for the title dissolve.
#include "engine/render/DissolveSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteBaker.h"

namespace engine {

namespace {

// Draws a sprite that is eaten away by noise as the material's threshold climbs from 0 to 1. Draw
// settles both ends without a mask, and fades the source instead when there is no SDL renderer or
// the bake fails. Otherwise the cache holds the baked pixels, the noise and a texture for one
// renderer and size, and a threshold change rewrites just the masked pixels.
constexpr int kMaxSide = 2048;

// Summed octaves bunch around one half; stretching spreads the field over 0..1 so the
// threshold eats the picture at an even pace. Kept below 1 so a threshold of 1 hides it all.
float Stretch(float n) { return std::clamp((n - 0.5f) * 1.8f + 0.5f, 0.0f, 0.9999f); }

// Adding 0.5 rounds to nearest, so 0.5 becomes 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

// Everything here belongs to one renderer generation and one pixel size; Draw rebuilds it when
// either changes.
struct DissolveSprite::Cache {
  std::uint64_t generation = 0;
  SDL_Renderer* renderer = nullptr;
  int w = 0;
  int h = 0;
  std::vector<Uint32> source;  // ARGB8888, straight alpha
  std::vector<float> noise;
  std::vector<Uint32> masked;
  SDL_Texture* texture = nullptr;
  float threshold = -1.0f;

  // A texture dies with its renderer, so it is destroyed only while that renderer lives; otherwise
  // the stale pointer is just dropped.
  void Release() {
    if (texture && RenderTarget::RendererAlive(generation)) SDL_DestroyTexture(texture);
    texture = nullptr;
  }
};

// The noise scale is a divisor, so it is held at 0.5 or more. A null source is accepted and draws
// nothing.
DissolveSprite::DissolveSprite(SpritePtr source, MaterialPtr material, float noiseScalePx, std::uint32_t seed)
    : source_(std::move(source)),
      material_(std::move(material)),
      name_(source_ ? source_->Name() + ".dissolve" : std::string("dissolve")),
      noise_(seed, 4),
      noiseScale_(noiseScalePx > 0.5f ? noiseScalePx : 0.5f),
      cache_(std::make_unique<Cache>()) {}

DissolveSprite::~DissolveSprite() { cache_->Release(); }

// Equality counts as shown, matching the mask in Draw. Raw noise of 0.6 stretches to 0.68, so that
// spot stays until the threshold passes 0.68.
bool DissolveSprite::Shows(float x, float y, float threshold) const {
  if (threshold <= 0.0f) return true;
  return Stretch(noise_.At(x / noiseScale_, y / noiseScale_)) >= threshold;
}

void DissolveSprite::Draw(Painter& painter, const PixelRect& rect, Color tint) const {
  if (!source_) return;
  const float threshold = material_ ? material_->GetFloat(kThreshold, 0.0f) : 0.0f;
  if (threshold <= 0.0f) {
    source_->Draw(painter, rect, tint);
    return;
  }
  if (threshold >= 1.0f) return;
  auto* sdl = dynamic_cast<SdlPainter*>(&painter);
  SDL_Renderer* renderer = sdl ? sdl->Renderer() : nullptr;
  if (!renderer) {
    source_->Draw(painter, rect, tint * Color(1, 1, 1, 1.0f - threshold));
    return;
  }
  const float scale = sdl->CurrentTransform().UniformScale();
  // Bakes at the size in target pixels, so noise grain keeps its pixel size as the sprite grows;
  // past kMaxSide the texture is stretched over the rect.
  const int w = std::clamp(static_cast<int>(std::ceil(rect.w * scale)), 1, kMaxSide);
  const int h = std::clamp(static_cast<int>(std::ceil(rect.h * scale)), 1, kMaxSide);
  Cache& c = *cache_;

  if (c.generation != sdl->Generation() || c.renderer != renderer || c.w != w || c.h != h || !c.texture) {
    c.Release();
    c.generation = sdl->Generation();
    c.renderer = renderer;
    c.w = w;
    c.h = h;
    // No threshold that reaches the mask step is negative, so this forces the new texture to be
    // filled.
    c.threshold = -1.0f;
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    c.masked.assign(n, 0u);
    c.noise.resize(n);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        c.noise[static_cast<std::size_t>(y * w + x)] =
            Stretch(noise_.At(static_cast<float>(x) / noiseScale_, static_cast<float>(y) / noiseScale_));
      }
    }
    // Paint the source once at this size and keep its pixels; only the mask changes per step.
    if (!SpriteBaker::Bake(*sdl, *source_, w, h, c.source)) {
      // The texture is still null here, so the next draw tries the bake again.
      source_->Draw(painter, rect, tint * Color(1, 1, 1, 1.0f - threshold));
      return;
    }
    c.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, w, h);
    if (!c.texture) return;
    SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
  }

  if (c.threshold != threshold) {
    c.threshold = threshold;
    const Uint32 edge = (static_cast<Uint32>(ToByte(edgeColor_.r)) << 16) |
                        (static_cast<Uint32>(ToByte(edgeColor_.g)) << 8) | ToByte(edgeColor_.b);
    for (std::size_t i = 0; i < c.source.size(); ++i) {
      const float n = c.noise[i];
      const Uint32 p = c.source[i];
      // With a threshold of 0.4 and an edge width of 0.1, noise of 0.35 is cleared, 0.45 takes the
      // edge colour and 0.6 keeps the source pixel. The edge keeps the pixel's own alpha, so soft
      // outlines stay soft.
      if (n < threshold) c.masked[i] = 0u;
      else if (n < threshold + edgeWidth_ && (p >> 24) != 0) c.masked[i] = (p & 0xFF000000u) | edge;
      else c.masked[i] = p;
    }
    SDL_UpdateTexture(c.texture, nullptr, c.masked.data(), w * 4);
  }
  // The tint is applied at draw time, so changing it needs no new mask.
  sdl->DrawTexture(c.texture, rect, tint);
}

}  // namespace engine
