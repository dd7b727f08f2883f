// DissolveSprite: a sprite masked by a noise field against a material's "_Threshold", for the title dissolve.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Material.h"
#include "engine/render/Sprite.h"
#include "engine/render/ValueNoise.h"

struct SDL_Texture;

namespace engine {

/// A pixel of the source shows where the noise there is at least the threshold: 0 shows the
/// whole picture, values growing toward 1 eat it away in irregular patches, 1 and above hide
/// it all. Pixels just above the threshold (within EdgeWidth) glow in the edge colour, the
/// burning rim of the dissolve. The threshold is read from the material at every draw, so
/// animating the material's float animates the sprite.
///
/// Over an SDL painter the source is rendered once per drawn size into a texture and masked per
/// pixel; over any other painter it falls back to fading the whole picture.
class DissolveSprite final : public Sprite {
 public:
  static constexpr const char* kThreshold = "_Threshold";

  DissolveSprite(SpritePtr source, MaterialPtr material, float noiseScalePx = 18.0f,
                 std::uint32_t seed = 7u);
  ~DissolveSprite() override;

  const std::string& Name() const override { return name_; }
  float Aspect() const override { return source_ ? source_->Aspect() : 1.0f; }
  void Draw(Painter& painter, const PixelRect& rect, Color tint) const override;

  const MaterialPtr& GetMaterial() const { return material_; }
  float EdgeWidth() const { return edgeWidth_; }
  void SetEdge(Color color, float width) {
    edgeColor_ = color;
    edgeWidth_ = width < 0.0f ? 0.0f : width;
  }

  /// Whether the pixel at (x, y) of a picture drawn at that size shows at this threshold; the
  /// mask rule itself, independent of any renderer.
  bool Shows(float x, float y, float threshold) const;

 private:
  struct Cache;
  SpritePtr source_;
  MaterialPtr material_;
  std::string name_;
  ValueNoise noise_;
  float noiseScale_;
  Color edgeColor_ = Color::Hex(0xFFD27A);
  float edgeWidth_ = 0.04f;
  std::unique_ptr<Cache> cache_;
};

}  // namespace engine
