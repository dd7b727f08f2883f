// ParticleManagerScript: the hero spawn sparkle.
#include "game/play/hero/ParticleManagerScript.h"

#include "engine/particles/ParticleSystem.h"

namespace game {

// Records the spawn type first, then starts the particles; the callback runs in the same call,
// without waiting for the sparkle to end.
void ParticleManagerScript::SpawnHero(const std::function<void()>& callback) {
  currentParticleType = PARTICLE_TYPE::HERO_SPAWN;
  if (engine::ParticleSystem* particles = heroSpawnParticles.Get()) particles->Play();
  if (callback) callback();
}

}  // namespace game
