// Sprite: a picture made in code, drawn into any rectangle of the view with a tint.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Affine2.h"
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
  /// Whether drawing into `rect` through `toView` (local to view pixels) with `tint` would
  /// cover every pixel of a view of `viewSize` with opaque colour, so that what lies under it
  /// need not be drawn. False whenever that is not known for sure.
  virtual bool CoversView(const Affine2& /*toView*/, const PixelRect& /*rect*/, Vec2 /*viewSize*/, Color /*tint*/) const {
    return false;
  }
};

using SpritePtr = std::shared_ptr<const Sprite>;

}  // namespace engine
