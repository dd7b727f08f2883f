// ParticleAttractor: velocity steering toward a point, with arrival tested against a frame's travel.
#include "engine/particles/ParticleAttractor.h"

#include <algorithm>

#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Time.h"

namespace engine {

void ParticleAttractor::Prune() {
  std::erase_if(systems_, [](const Ref<ParticleSystem>& s) { return !s; });
}

void ParticleAttractor::Register(ParticleSystem* system) {
  // Object::IsAlive: the component still exists (ParticleSystem::IsAlive is about particles).
  if (!system || !static_cast<const Object*>(system)->IsAlive() || IsRegistered(system)) return;
  Prune();
  systems_.emplace_back(system);
}

void ParticleAttractor::Unregister(ParticleSystem* system) {
  std::erase_if(systems_, [system](const Ref<ParticleSystem>& s) { return !s || s.Get() == system; });
}

bool ParticleAttractor::IsRegistered(const ParticleSystem* system) const {
  if (!system) return false;
  return std::any_of(systems_.begin(), systems_.end(),
                     [system](const Ref<ParticleSystem>& s) { return s == system; });
}

std::size_t ParticleAttractor::RegisteredCount() const {
  return static_cast<std::size_t>(
      std::count_if(systems_.begin(), systems_.end(), [](const Ref<ParticleSystem>& s) { return bool(s); }));
}

void ParticleAttractor::Attract(float seconds) {
  const float dt = std::max(0.0f, seconds);
  const Vec3 target = GetTransform().Position();
  const float blend = std::min(1.0f, std::max(0.0f, def_.steering) * dt);
  Prune();
  for (const Ref<ParticleSystem>& ref : systems_) {
    ParticleSystem* system = ref.Get();
    if (!system || !system->GetGameObject().ActiveInHierarchy()) continue;
    std::vector<Particle>& particles = system->MutableParticles();
    // Backwards, so absorbing (the last particle moves into the hole) never skips one.
    for (std::size_t i = particles.size(); i-- > 0;) {
      Particle& p = particles[i];
      const Vec3 toTarget = target - p.position;
      const float distance = toTarget.Length();
      bool arrived = distance <= def_.arrivalRadius;
      if (!arrived) {
        const Vec3 wanted = toTarget * (def_.maxSpeed / distance);
        p.velocity += (wanted - p.velocity) * blend;
        // Moving toward the target faster than the gap closes this frame: it gets there.
        const float closing = Vec3::Dot(p.velocity, toTarget) / distance;
        arrived = closing > 0.0f && closing * dt >= distance;
      }
      if (!arrived) continue;
      if (def_.absorbOnArrival) {
        system->RemoveParticle(i);
      } else {
        p.position = target;
        p.velocity = Vec3{};
      }
    }
  }
}

void ParticleAttractor::Update() {
  const Time& time = GetTime();
  Attract(def_.useUnscaledTime ? time.UnscaledDeltaTime() : time.DeltaTime());
}

}  // namespace engine
