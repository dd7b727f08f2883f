// SpriteBaker: paints a sprite offscreen at a pixel size and hands back its pixels with straight alpha.
#include "engine/render/SpriteBaker.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

#include "engine/render/SdlPainter.h"

namespace engine {
namespace {

// Saves the renderer's target, viewport and clip, and puts them back when done.
class SavedTarget {
 public:
  // Must be built before the target is switched, since it records the state of whichever target is
  // current.
  explicit SavedTarget(SDL_Renderer* renderer) : renderer_(renderer), previous_(SDL_GetRenderTarget(renderer)) {
    SDL_RenderGetViewport(renderer, &viewport_);
    SDL_RenderGetClipRect(renderer, &clip_);
    clipped_ = SDL_RenderIsClipEnabled(renderer) == SDL_TRUE;
  }
  ~SavedTarget() {
    // The target goes back first: switching targets changes the viewport and clip, so restoring
    // those earlier would not last.
    SDL_SetRenderTarget(renderer_, previous_);
    SDL_RenderSetViewport(renderer_, &viewport_);
    // A null rectangle turns clipping off, which is not the same as restoring the empty rectangle
    // of an unclipped renderer.
    SDL_RenderSetClipRect(renderer_, clipped_ ? &clip_ : nullptr);
  }
  SavedTarget(const SavedTarget&) = delete;
  SavedTarget& operator=(const SavedTarget&) = delete;

 private:
  SDL_Renderer* renderer_;
  SDL_Texture* previous_;
  SDL_Rect viewport_{}, clip_{};
  bool clipped_ = false;
};

}  // namespace

bool SpriteBaker::Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, std::vector<std::uint32_t>& pixels) {
  pixels.clear();
  Job job;
  if (!job.Begin(painter, w, h)) return false;
  // The result can be ignored: if painting fails, painted_ stays short of h and Finish returns
  // false, leaving `pixels` empty.
  job.PaintRows(painter, sprite, h);
  return job.Finish(painter, pixels);
}

bool SpriteBaker::Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, const Affine2& toCanvas, const PixelRect& rect,
                       std::vector<std::uint32_t>& pixels) {
  pixels.clear();
  Job job;
  if (!job.Begin(painter, w, h)) return false;
  job.PaintRows(painter, sprite, h, toCanvas, rect);
  return job.Finish(painter, pixels);
}

SpriteBaker::Job::~Job() { Release(); }

// Taking the canvas leaves the other job with null, so exactly one of them destroys the texture.
SpriteBaker::Job::Job(Job&& other) noexcept
    : canvas_(std::exchange(other.canvas_, nullptr)), w_(other.w_), h_(other.h_), painted_(other.painted_) {}

SpriteBaker::Job& SpriteBaker::Job::operator=(Job&& other) noexcept {
  // Without this check a self-assignment would destroy the canvas it is about to keep.
  if (this != &other) {
    Release();
    canvas_ = std::exchange(other.canvas_, nullptr);
    w_ = other.w_;
    h_ = other.h_;
    painted_ = other.painted_;
  }
  return *this;
}

// SDL frees a renderer's textures along with it, so once the renderer is gone the pointer is only
// forgotten, not destroyed again.
void SpriteBaker::Job::Release(bool rendererAlive) {
  if (canvas_ && rendererAlive) SDL_DestroyTexture(canvas_);
  canvas_ = nullptr;
  painted_ = 0;
}

bool SpriteBaker::Job::Begin(SdlPainter& painter, int w, int h) {
  // Drops the canvas of an earlier bake and sets painted_ back to 0, so a job can be reused.
  Release();
  SDL_Renderer* renderer = painter.Renderer();
  if (!renderer || w <= 0 || h <= 0) return false;
  canvas_ = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (!canvas_) return false;
  w_ = w;
  h_ = h;
  SavedTarget saved(renderer);
  if (SDL_SetRenderTarget(renderer, canvas_) != 0) {
    Release();
    return false;
  }
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
  // A new target texture has undefined contents. Starting from transparent black gives unpainted
  // pixels alpha 0 and makes the division in Finish valid.
  SDL_SetRenderDrawColor(renderer, 0, 0, 0, 0);
  SDL_RenderClear(renderer);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  return true;
}

bool SpriteBaker::Job::PaintRows(SdlPainter& painter, const Sprite& sprite, int rows) {
  return PaintRows(painter, sprite, rows, Affine2::Identity(), {0, 0, static_cast<float>(w_), static_cast<float>(h_)});
}

// Paints the next band and returns true once the last row is done. False means either that rows
// remain or that the target could not be set. Each call draws the whole sprite again, clipped to
// its band, so the sprite and placement should stay the same between calls.
bool SpriteBaker::Job::PaintRows(SdlPainter& painter, const Sprite& sprite, int rows, const Affine2& toCanvas,
                                 const PixelRect& rect) {
  SDL_Renderer* renderer = painter.Renderer();
  if (!canvas_ || !renderer) return false;
  if (painted_ >= h_) return true;
  // At least one row is taken so that each call makes progress, and the last band is cut short:
  // with h_ 100, painted_ 64 and 64 rows, it covers 64 to 100.
  const int first = painted_, last = std::min(h_, painted_ + std::max(1, rows));
  SavedTarget saved(renderer);
  if (SDL_SetRenderTarget(renderer, canvas_) != 0) return false;
  {
    // A fresh painter starts without transform, tint or clip, so whatever the caller has pushed
    // does not end up in the picture.
    SdlPainter offscreen(renderer, painter.Fonts());
    // Same renderer, same generation: texture caches that compare it do not take this painter for
    // a changed renderer.
    offscreen.SetGeneration(painter.Generation());
    offscreen.SetViewSize({static_cast<float>(w_), static_cast<float>(h_)});
    const bool band = first > 0 || last < h_;
    if (band) offscreen.PushClip({0.0f, static_cast<float>(first), static_cast<float>(w_), static_cast<float>(last - first)});
    offscreen.PushTransform(toCanvas);
    sprite.Draw(offscreen, rect, Color::White());
    offscreen.PopTransform();
    if (band) offscreen.PopClip();
  }
  // Moved on only after drawing, so a band whose target switch failed is tried again by the next
  // call.
  painted_ = last;
  return painted_ >= h_;
}

bool SpriteBaker::Job::Finish(SdlPainter& painter, std::vector<std::uint32_t>& pixels) {
  pixels.clear();
  SDL_Renderer* renderer = painter.Renderer();
  // Refusing here keeps the canvas, so a job with rows left can go on painting. Past this point
  // the canvas is released whether or not the read works.
  if (!canvas_ || !renderer || painted_ < h_) return false;
  bool ok = false;
  {
    SavedTarget saved(renderer);
    if (SDL_SetRenderTarget(renderer, canvas_) == 0) {
      pixels.assign(static_cast<std::size_t>(w_) * static_cast<std::size_t>(h_), 0u);
      ok = SDL_RenderReadPixels(renderer, nullptr, SDL_PIXELFORMAT_ARGB8888, pixels.data(), w_ * 4) == 0;
    }
  }
  // Comes after the block above so that SavedTarget has already put the old target back when the
  // texture is destroyed.
  Release();
  if (!ok) {
    pixels.clear();
    return false;
  }
  // Blending onto clear black leaves premultiplied colours: divide the alpha back out.
  for (std::uint32_t& p : pixels) {
    const std::uint32_t a = p >> 24;
    // Alpha 0 would divide by zero, and at 255 the colours are already right.
    if (a == 0 || a == 255) continue;
    // A red of 200 at alpha 128 was stored as about 100, and 100 * 255 / 128 gives 199 back.
    // Rounding can leave a colour just above its alpha: 129 at alpha 128 gives 256, which without
    // the limit would spill into the next channel.
    const std::uint32_t r = std::min<std::uint32_t>(((p >> 16) & 0xFF) * 255 / a, 255);
    const std::uint32_t g = std::min<std::uint32_t>(((p >> 8) & 0xFF) * 255 / a, 255);
    const std::uint32_t b = std::min<std::uint32_t>((p & 0xFF) * 255 / a, 255);
    p = (a << 24) | (r << 16) | (g << 8) | b;
  }
  return true;
}

}  // namespace engine
