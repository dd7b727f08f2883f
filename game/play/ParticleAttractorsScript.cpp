// ParticleAttractorsScript: hands burst particle systems to the attractor of their kind.
#include "game/play/ParticleAttractorsScript.h"

#include "engine/particles/ParticleAttractor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/GameObject.h"

namespace game {
namespace {

// Finds the attractor of a power-up kind or of the diamonds and registers or unregisters a burst's
// particle system with it. Lookups start at the stored object reference and fetch the component
// anew on each call, so nothing is cached and a replaced object counts from the next call on. An
// attractor object should therefore stay the same between an Add call and its matching Remove, or
// the two reach different attractors.
engine::ParticleAttractor* AffectorOf(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<engine::ParticleAttractor>() : nullptr;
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

// The switch has no default label, so compilers that warn about unhandled enum values can point at
// a kind added later. A value without a case falls through to nullptr, which Add and Remove take
// as nothing to do.
engine::ParticleAttractor* ParticleAttractorsScript::AttractorFor(PowerUpManagerScript::POWERUP_TYPE type) const {
  switch (type) {
    case PowerUpManagerScript::POWERUP_TYPE::MAGNET: return MagnetParticleAttractorScript();
    case PowerUpManagerScript::POWERUP_TYPE::INK_REFILL: return InkParticleAttractorScript();
    case PowerUpManagerScript::POWERUP_TYPE::SHIELD: return ShieldParticleAttractorScript();
    case PowerUpManagerScript::POWERUP_TYPE::TIME_MULTIPLIER: return MultiplierParticleAttractorScript();
  }
  return nullptr;
}

void ParticleAttractorsScript::AddParticlesToBeAttracted(engine::ParticleSystem* particles,
                                                         PowerUpManagerScript::POWERUP_TYPE type) {
  // Both pointers are tested after the lookup, so a null particle system is ignored just like a
  // kind without an attractor, and the caller gets no sign of either.
  if (engine::ParticleAttractor* attractor = AttractorFor(type); attractor && particles) attractor->Register(particles);
}

void ParticleAttractorsScript::RemoveAParticleFromAttraction(engine::ParticleSystem* particles,
                                                             PowerUpManagerScript::POWERUP_TYPE type) {
  if (engine::ParticleAttractor* attractor = AttractorFor(type); attractor && particles) attractor->Unregister(particles);
}

// Diamonds have no case in AttractorFor, so they get their own pair of calls with the same null
// handling.
void ParticleAttractorsScript::AddDiamondParticlesToBeAttracted(engine::ParticleSystem* particles) {
  if (engine::ParticleAttractor* attractor = DiamondParticleAttractorScript(); attractor && particles) {
    attractor->Register(particles);
  }
}

void ParticleAttractorsScript::RemoveDiamondParticlesFromAttraction(engine::ParticleSystem* particles) {
  if (engine::ParticleAttractor* attractor = DiamondParticleAttractorScript(); attractor && particles) {
    attractor->Unregister(particles);
  }
}

}  // namespace game
