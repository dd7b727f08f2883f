// ParticleAttractorsScript: hands burst particle systems to the attractor of their kind.
#include "game/play/powerups/ParticleAttractorsScript.h"

#include "engine/particles/ParticleAttractor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace game {
namespace {

// Switches particle attractors on and off as burst particle systems come and go, and keeps pinned
// attractors on the world point seen under their HUD elements. A power-up kind leads through
// ObjectFor to its attractor, which Attract wakes and Release puts back to sleep; diamonds take
// the same two steps through an attractor of their own. Separately, PinToUI stores an anchor for a
// kind, and LateUpdate places the attractors under their anchors again each frame. An add needs a
// later remove with the same kind, or the attractor keeps running.
engine::ParticleAttractor* AffectorOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<engine::ParticleAttractor>() : nullptr;
}

// The attractor only runs while something is registered with it, so an idle one costs nothing.
void Attract(engine::ParticleAttractor* attractor, engine::ParticleSystem* particles) {
  if (!attractor || !particles) return;
  engine::GameObject& object = attractor->GetGameObject();
  // Release deactivates the object as well as disabling the component, so both have to be undone
  // here.
  if (!object.ActiveSelf()) object.SetActive(true);
  attractor->Register(particles);
  if (!attractor->Enabled()) attractor->SetEnabled(true);
}

// Undoes Attract, but sleeps the attractor only when nothing else uses it. With two bursts
// registered, the first release leaves a count of 1 and returns; the second reaches 0 and switches
// off the component and its object.
void Release(engine::ParticleAttractor* attractor, engine::ParticleSystem* particles) {
  if (!attractor || !particles) return;
  attractor->Unregister(particles);
  if (attractor->RegisteredCount() > 0) return;
  attractor->SetEnabled(false);
  attractor->GetGameObject().SetActive(false);
}

}  // namespace

engine::ParticleAttractor* ParticleAttractorsScript::MagnetParticleAttractorScript() const {
  return AffectorOf(magnetParticleAttractor);
}
engine::ParticleAttractor* ParticleAttractorsScript::ShieldParticleAttractorScript() const {
  return AffectorOf(shieldParticleAttractor);
}
engine::ParticleAttractor* ParticleAttractorsScript::MultiplierParticleAttractorScript() const {
  return AffectorOf(multiplierParticleAttractor);
}
engine::ParticleAttractor* ParticleAttractorsScript::InkParticleAttractorScript() const {
  return AffectorOf(inkParticleAttractor);
}
engine::ParticleAttractor* ParticleAttractorsScript::DiamondParticleAttractorScript() const {
  return AffectorOf(diamondParticleAttractor);
}

// Goes through ObjectFor, so the attractor that takes the particles is the one that PinToUI places
// for the same kind.
engine::ParticleAttractor* ParticleAttractorsScript::AttractorFor(PowerUpManagerScript::POWERUP_TYPE type) const {
  engine::GameObject* object = ObjectFor(type);
  return object ? object->GetComponent<engine::ParticleAttractor>() : nullptr;
}

void ParticleAttractorsScript::AddParticlesToBeAttracted(engine::ParticleSystem* particles,
                                                         PowerUpManagerScript::POWERUP_TYPE type) {
  Attract(AttractorFor(type), particles);
}

void ParticleAttractorsScript::RemoveAParticleFromAttraction(engine::ParticleSystem* particles,
                                                             PowerUpManagerScript::POWERUP_TYPE type) {
  Release(AttractorFor(type), particles);
}

// Diamonds are not a POWERUP_TYPE, so they bypass AttractorFor.
void ParticleAttractorsScript::AddDiamondParticlesToBeAttracted(engine::ParticleSystem* particles) {
  Attract(DiamondParticleAttractorScript(), particles);
}

void ParticleAttractorsScript::RemoveDiamondParticlesFromAttraction(engine::ParticleSystem* particles) {
  Release(DiamondParticleAttractorScript(), particles);
}

// LateUpdate and AnchorFor repeat this pairing of kinds and members; a new kind has to be added in
// all three.
engine::GameObject* ParticleAttractorsScript::ObjectFor(PowerUpManagerScript::POWERUP_TYPE type) const {
  switch (type) {
    case PowerUpManagerScript::POWERUP_TYPE::MAGNET: return magnetParticleAttractor.Get();
    case PowerUpManagerScript::POWERUP_TYPE::INK_REFILL: return inkParticleAttractor.Get();
    case PowerUpManagerScript::POWERUP_TYPE::SHIELD: return shieldParticleAttractor.Get();
    case PowerUpManagerScript::POWERUP_TYPE::TIME_MULTIPLIER: return multiplierParticleAttractor.Get();
  }
  return nullptr;
}

// Returns a reference so that PinToUI can write the member itself. A reference cannot be null, so
// a value outside the listed kinds gets the shield's anchor.
engine::Ref<engine::UIRect>& ParticleAttractorsScript::AnchorFor(PowerUpManagerScript::POWERUP_TYPE type) {
  switch (type) {
    case PowerUpManagerScript::POWERUP_TYPE::MAGNET: return magnetAnchor;
    case PowerUpManagerScript::POWERUP_TYPE::INK_REFILL: return inkAnchor;
    case PowerUpManagerScript::POWERUP_TYPE::SHIELD: return shieldAnchor;
    case PowerUpManagerScript::POWERUP_TYPE::TIME_MULTIPLIER: return multiplierAnchor;
  }
  return shieldAnchor;
}

// Places the attractor at once instead of waiting for the next LateUpdate, so a burst registered
// in between already has its target. The diamond anchor is not reachable here; it is the public
// diamondCounterAnchor.
void ParticleAttractorsScript::PinToUI(PowerUpManagerScript::POWERUP_TYPE type, engine::UIRect* element) {
  engine::Ref<engine::UIRect>& anchor = AnchorFor(type);
  anchor = element;
  Place(ObjectFor(type), anchor);
}

// Aims at the centre of the element: x = 100 with w = 40 gives 120. On false, `out` is left
// untouched.
bool ParticleAttractorsScript::WorldPointUnder(const engine::UIRect& element, engine::Vec3& out) const {
  const engine::Camera* camera = worldCamera.Get();
  if (!camera) return false;
  const engine::PixelRect rect = element.ViewRect();
  if (rect.w <= 0.0f || rect.h <= 0.0f) return false;
  // The bursts play on the field's plane, z = 0.
  out = camera->ScreenToWorldOnPlane({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, 0.0f);
  return true;
}

void ParticleAttractorsScript::Place(engine::GameObject* attractor, const engine::Ref<engine::UIRect>& element) const {
  const engine::UIRect* rect = element.Get();
  if (!attractor || !rect) return;
  engine::Vec3 point;
  // When no point is found the attractor keeps its last position, as the default `point` is never
  // applied.
  if (WorldPointUnder(*rect, point)) attractor->GetTransform().SetPosition(point);
}

void ParticleAttractorsScript::LateUpdate() {
  // After the camera has followed the hero, so the point is this frame's. The object itself is
  // kept on the camera (the play manager does it too, on physics steps), so that moving it
  // there later does not carry the attractors off their points.
  if (const engine::Camera* camera = worldCamera.Get()) {
    GetTransform().SetPosition(camera->GetTransform().Position());
  }
  // Placed whether active or asleep, so an attractor is already on its point when Attract wakes
  // it.
  Place(magnetParticleAttractor.Get(), magnetAnchor);
  Place(shieldParticleAttractor.Get(), shieldAnchor);
  Place(multiplierParticleAttractor.Get(), multiplierAnchor);
  Place(inkParticleAttractor.Get(), inkAnchor);
  Place(diamondParticleAttractor.Get(), diamondCounterAnchor);
}

}  // namespace game
