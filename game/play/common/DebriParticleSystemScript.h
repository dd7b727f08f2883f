// DebriParticleSystemScript: removes a debris effect's object once its particles are all gone.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

/// Beside a ParticleSystem. Every frame, once that system has stopped and its last particle
/// has died, the object destroys itself. While the object is inactive nothing runs, so an
/// effect waiting to be switched on is left alone.
class DebriParticleSystemScript : public engine::Component {
 public:
  /// The particle system, taken from the object when it first runs.
  engine::Ref<engine::ParticleSystem> ps;

  void Awake() override;
  void Update() override;
};

}  // namespace game
