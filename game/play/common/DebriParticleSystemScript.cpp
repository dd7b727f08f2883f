// DebriParticleSystemScript: a debris object lasts exactly as long as its particles.
#include "game/play/common/DebriParticleSystemScript.h"

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"

namespace game {

void DebriParticleSystemScript::Awake() {
  if (!ps) ps = GetComponent<engine::ParticleSystem>();
}

void DebriParticleSystemScript::Update() {
  engine::ParticleSystem* system = ps.Get();
  if (system && !system->IsAlive()) engine::Destroy(&GetGameObject());
}

}  // namespace game
