// SpriteBaker: paints a sprite offscreen at a pixel size and hands back its pixels with straight alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Sprite.h"

struct SDL_Texture;

namespace engine {

class SdlPainter;

class SpriteBaker {
 public:
  /// Paints `sprite` over (0, 0, w, h) into a transparent offscreen texture of the painter's
  /// renderer and reads it back as ARGB8888, colours un-premultiplied so the picture blends like
  /// the sprite drawn directly. Leaves the renderer's target, viewport and clip as they were.
  /// False (and `pixels` cleared) when the renderer cannot draw offscreen.
  static bool Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, std::vector<std::uint32_t>& pixels);
  /// The same, with the sprite drawn over `rect` under `toCanvas` (a piece turned about the
  /// canvas's centre) instead of filling the canvas.
  static bool Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, const Affine2& toCanvas, const PixelRect& rect,
                   std::vector<std::uint32_t>& pixels);

  /// The same bake spread over several calls, a band of rows each, so that a picture much larger
  /// than the view does not take one frame's budget. Every pixel is painted by exactly one band
  /// with every shape over it in order, so the result is the one Bake gives.
  class Job {
   public:
    Job() = default;
    ~Job();
    Job(const Job&) = delete;
    Job& operator=(const Job&) = delete;
    Job(Job&& other) noexcept;
    Job& operator=(Job&& other) noexcept;

    /// Starts a bake of w × h; false when the renderer cannot draw offscreen.
    bool Begin(SdlPainter& painter, int w, int h);
    /// Paints the next `rows` rows; true once every row is painted.
    bool PaintRows(SdlPainter& painter, const Sprite& sprite, int rows);
    /// The same, the sprite drawn over `rect` under `toCanvas`.
    bool PaintRows(SdlPainter& painter, const Sprite& sprite, int rows, const Affine2& toCanvas, const PixelRect& rect);
    /// Reads the finished picture back (as Bake does) and releases the canvas.
    bool Finish(SdlPainter& painter, std::vector<std::uint32_t>& pixels);
    bool Started() const { return canvas_ != nullptr; }
    /// Releases the canvas; `rendererAlive` false when its renderer is already gone.
    void Release(bool rendererAlive = true);

   private:
    SDL_Texture* canvas_ = nullptr;
    int w_ = 0;
    int h_ = 0;
    int painted_ = 0;  // rows painted so far
  };
};

}  // namespace engine
