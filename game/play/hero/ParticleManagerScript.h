// ParticleManagerScript: plays the hero's spawn sparkle on request.
#pragma once

#include <cstdint>
#include <functional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class ParticleManagerScript : public engine::Component {
 public:
  enum class PARTICLE_TYPE : std::int32_t { NONE = 0, HERO_SPAWN = 1 };

  PARTICLE_TYPE currentParticleType = PARTICLE_TYPE::NONE;
  engine::Ref<engine::ParticleSystem> heroSpawnParticles;

  /// Plays the spawn particles (when set), then calls `callback` when one is given.
  void SpawnHero(const std::function<void()>& callback = {});
};

}  // namespace game
