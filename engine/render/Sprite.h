// Sprite: a picture made in code, drawn into any rectangle of the view with a tint.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Painter.h"

namespace engine {

/// The game's art is vector shapes drawn in code; a sprite is one such picture (a diamond, a
/// hero face, a gauge icon). Images in the UI and sprite renderers in the world both draw
/// through this. Implementations may cache a texture; drawing must stay crisp at any size.
class Sprite {
 public:
  virtual ~Sprite() = default;
  virtual const std::string& Name() const = 0;
  /// Width over height of the picture's natural frame.
  virtual float Aspect() const { return 1.0f; }
  /// Draws the picture filling `rect`, every colour multiplied by `tint`.
  virtual void Draw(Painter& painter, const PixelRect& rect, Color tint) const = 0;
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
