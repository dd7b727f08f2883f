// ParticleRenderer: draws the live particles of a particle system as dots or small sprites.
#pragma once

#include <functional>
#include <vector>

#include "engine/render/Renderer.h"
#include "engine/render/Sprite.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Vec3.h"

namespace engine {

/// One live particle as the renderer needs it.
struct ParticleSample {
  Vec3 position;            ///< world space
  float size = 0.1f;        ///< diameter, world units
  Color color = Color::White();
  float rotationDeg = 0.0f;  ///< about the camera's view axis
};

/// Draws the live particles of the ParticleSystem on its own object (world space, each a dot
/// of its size and colour), or, when given a source function, whatever that function appends to
/// the list it is handed (for particles kept elsewhere). Without a sprite each particle is a
/// filled circle; with one, the sprite at the particle's size, rotated. Colours are the
/// particle's times the tint. Far particles are drawn first.
class ParticleRenderer : public Renderer {
 public:
  using Source = std::function<void(std::vector<ParticleSample>& out)>;

  /// Replaces the particle system of the object as the source; an empty function restores it.
  void SetSource(Source source) { source_ = std::move(source); }
  bool HasSource() const { return static_cast<bool>(source_); }
  const SpritePtr& GetSprite() const { return sprite_; }
  void SetSprite(SpritePtr sprite) { sprite_ = std::move(sprite); }

  /// Particles drawn in the last draw.
  int LastDrawnParticles() const { return lastDrawn_; }

  void Draw(RenderContext& context) override;

 private:
  Source source_;
  SpritePtr sprite_;
  std::vector<ParticleSample> particles_;
  int lastDrawn_ = 0;
};

}  // namespace engine
