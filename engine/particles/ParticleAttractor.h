// ParticleAttractor: pulls the live particles of registered systems toward its own position.
#pragma once

#include <cstddef>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {

class ParticleSystem;

struct ParticleAttractorDef {
  float maxSpeed = 12.0f;  ///< world units per second the particles are steered to
  /// How fast a particle's velocity turns toward the attractor, per second: 8 closes most of the
  /// gap between its velocity and the wanted one within a fifth of a second.
  float steering = 8.0f;
  float arrivalRadius = 0.15f;  ///< world units; a particle this close has arrived
  bool absorbOnArrival = true;  ///< arrived particles vanish (else they rest on the attractor)
  bool useUnscaledTime = false;
};

/// A burst caught by the hero flies to the HUD: its system is registered here, and every frame
/// while this component is enabled and active each live particle of each registered (and active)
/// system is steered toward this object's world position; one that arrives, or would pass it
/// within the frame, is absorbed. Registering twice keeps one registration; systems destroyed
/// while registered drop out by themselves.
class ParticleAttractor : public Component {
 public:
  explicit ParticleAttractor(ParticleAttractorDef def = {}) : def_(def) {}

  const ParticleAttractorDef& Def() const { return def_; }
  void SetDef(ParticleAttractorDef def) { def_ = def; }

  void Register(ParticleSystem* system);
  void Unregister(ParticleSystem* system);
  bool IsRegistered(const ParticleSystem* system) const;
  /// Registered systems that still exist.
  std::size_t RegisteredCount() const;

  /// One step of `seconds` now, whether or not the component is enabled; Update calls it.
  void Attract(float seconds);

  void Update() override;

 private:
  void Prune();

  ParticleAttractorDef def_;
  std::vector<Ref<ParticleSystem>> systems_;
};

}  // namespace engine
