// SpriteRaster: paints a sprite into a picture of its own, smoothed, without a window or the game's renderer.
#pragma once

#include <optional>

#include "engine/render/Screenshot.h"
#include "engine/render/Sprite.h"

namespace engine {

/// For pictures that leave the game (icons): the sprite is baked (SpriteBaker) on a software
/// renderer of its own, so it needs no window, no display and no SDL_Init, at `supersample`
/// times the size, and averaged down, which smooths the edges the triangle rasteriser leaves
/// hard, even at 16 pixels.
class SpriteRaster {
 public:
  /// The sprite filling a w x h picture on a transparent background, straight alpha. Nothing
  /// (with a warning) for a size below 1 or when SDL cannot make the surface or renderer.
  static std::optional<RgbaPicture> Render(const Sprite& sprite, int w, int h, int supersample = 4);
};

}  // namespace engine
