// ParticleRenderer: draws the live particles of a particle system as dots or small sprites.
#include "engine/render/ParticleRenderer.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/SdlPainter.h"

namespace engine {

// Gathers the samples from the source function or, without one, from the ParticleSystem on the
// same object, sorts them far to near and paints each at its projected size. The sample list is a
// member, so its storage is reused between frames.
void ParticleRenderer::Draw(RenderContext& context) {
  lastDrawn_ = 0;
  SdlPainter* painter = context.painter;
  if (!painter) return;
  particles_.clear();
  if (source_) {
    source_(particles_);
  } else if (const ParticleSystem* system = GetComponent<ParticleSystem>()) {
    for (const Particle& p : system->Particles()) particles_.push_back({p.position, p.size, p.color, 0.0f});
  }
  if (particles_.empty()) return;
  const bool perspective = context.camera && !context.camera->Orthographic();
  // Far particles first, so near ones cover them.
  std::stable_sort(particles_.begin(), particles_.end(), [&](const ParticleSample& a, const ParticleSample& b) {
    return context.ToScreen(a.position).z > context.ToScreen(b.position).z;
  });
  painter->PushTint(GetTint());
  for (const ParticleSample& p : particles_) {
    if (p.size <= 0.0f || p.color.a <= 0.0f) continue;
    const Vec3 s = context.ToScreen(p.position);
    // With a perspective camera a depth of zero or less has no usable screen position; an
    // orthographic one keeps such particles.
    if (perspective && s.z <= 0.0f) continue;
    // At 20 pixels per world unit a size of 0.5 gives 10 pixels, so a circle of radius 5.
    const float pixels = context.LocalToScreen(Mat4::Translation(p.position)).UniformScale() * p.size;
    if (sprite_) {
      painter->PushTransform(Affine2::Translate({s.x, s.y}) * Affine2::Rotate(-p.rotationDeg * Quat::kDegToRad));
      sprite_->Draw(*painter, {-pixels * 0.5f, -pixels * 0.5f, pixels, pixels}, p.color);
      painter->PopTransform();
    } else {
      painter->FillCircle({s.x, s.y}, pixels * 0.5f, p.color);
    }
    ++lastDrawn_;
  }
  painter->PopTint();
}

}  // namespace engine
