// SpriteBaker: paints a sprite offscreen at a pixel size and hands back its pixels with straight alpha.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/render/Sprite.h"

namespace engine {

class SdlPainter;

class SpriteBaker {
 public:
  /// Paints `sprite` over (0, 0, w, h) into a transparent offscreen texture of the painter's
  /// renderer and reads it back as ARGB8888, colours un-premultiplied so the picture blends like
  /// the sprite drawn directly. Leaves the renderer's target, viewport and clip as they were.
  /// False (and `pixels` cleared) when the renderer cannot draw offscreen.
  static bool Bake(SdlPainter& painter, const Sprite& sprite, int w, int h, std::vector<std::uint32_t>& pixels);
};

}  // namespace engine
