// CachedSprite: keeps a sprite as a texture at the size it is drawn, for large static art like the backdrop.
#pragma once

#include <memory>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/Sprite.h"

struct SDL_Renderer;

namespace engine {

class SdlPainter;

/// Over an SDL painter with an upright transform, the source is baked once per drawn pixel size
/// and then drawn as one texture (tinted), which is far cheaper than re-tessellating hundreds of
/// shapes a frame. Drawn at its own scale it is copied pixel for pixel, at whole-pixel
/// positions, without blending where the bake is opaque: the software renderer then does a
/// clipped copy instead of a stretch through a temporary surface. A horizontal squeeze or
/// mirror (a sprite turned about its vertical axis) keeps the bake of its full width and
/// squeezes the quad. Rotated or non-SDL drawing goes to the source directly, so the result
/// never looks different, only costs differently.
///
/// LARGE_STATIC (the backdrop, logos) keeps one size, baked when first drawn; one several times
/// the view is baked a band of rows a frame (one such picture a frame), drawn from its shapes
/// meanwhile. Asked for within a pixel or two of its bake (a camera's distance wavering as it
/// turns), it draws that bake stretched, and is baked afresh only once the new size holds: the
/// stretch resamples, so those frames may differ from the shapes by a pixel's placement. STEADY_SIZES
/// (play pieces: many on screen at once, some growing or pulsing) keeps a few sizes, each baked
/// once drawn at that size a few times over, and is used only where it is copied unsqueezed with
/// an opaque tint; elsewhere the source draws itself. A play piece turned in the screen's plane
/// (swaying) is baked already turned, its angle cut to half a degree and its size to whole
/// pixels, and copied upright the same way: the copy stands within half a pixel of the shapes
/// at the piece's rim.
class CachedSprite final : public Sprite {
 public:
  enum class Use { LARGE_STATIC, STEADY_SIZES };
  explicit CachedSprite(SpritePtr source, Use use = Use::LARGE_STATIC);
  ~CachedSprite() override;

  const std::string& Name() const override { return name_; }
  float Aspect() const override { return source_ ? source_->Aspect() : 1.0f; }
  void Draw(Painter& painter, const PixelRect& rect, Color tint) const override;
  /// True once a bake at this size is known to be opaque everywhere and, copied unscaled at
  /// its whole-pixel place, covers the whole view with an opaque tint.
  bool CoversView(const Affine2& toView, const PixelRect& rect, Vec2 viewSize, Color tint) const override;

  /// Times the source was baked (a new size or a new renderer), for checks.
  int BakeCount() const;

 private:
  struct Bake;
  struct Cache;
  void DrawTurned(SdlPainter& sdl, const PixelRect& rect, Color tint) const;
  static void CopyTiles(SdlPainter& sdl, const Bake& bake, int x, int y, Color tint);
  // Makes the bake's texture; `keepPixels` keeps the pixels too (taken from `pixels`).
  static bool Keep(SDL_Renderer* renderer, Bake& bake, std::vector<std::uint32_t>& pixels, bool keepPixels);
  SpritePtr source_;
  std::string name_;
  Use use_;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
