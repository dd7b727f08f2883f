// ParticleAttractorsScript: the HUD-side attractors that burst particles fly to, one per power-up kind and one for diamonds.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "game/play/PowerUpManagerScript.h"

namespace engine {
class GameObject;
class ParticleAttractor;
class ParticleSystem;
}  // namespace engine

namespace game {

/// On the attractors object, which the play manager keeps at the game camera. Each attractor
/// object carries an engine::ParticleAttractor; a missing object or affector makes the calls
/// for that kind do nothing.
class ParticleAttractorsScript : public engine::Component {
 public:
  engine::GameObject* MagnetParticleAttractor() const { return magnetParticleAttractor.Get(); }
  void MagnetParticleAttractor(engine::GameObject* object) { magnetParticleAttractor = object; }
  engine::GameObject* ShieldParticleAttractor() const { return shieldParticleAttractor.Get(); }
  void ShieldParticleAttractor(engine::GameObject* object) { shieldParticleAttractor = object; }
  engine::GameObject* MultiplierParticleAttractor() const { return multiplierParticleAttractor.Get(); }
  void MultiplierParticleAttractor(engine::GameObject* object) { multiplierParticleAttractor = object; }
  engine::GameObject* InkParticleAttractor() const { return inkParticleAttractor.Get(); }
  void InkParticleAttractor(engine::GameObject* object) { inkParticleAttractor = object; }
  engine::GameObject* DiamondParticleAttractor() const { return diamondParticleAttractor.Get(); }
  void DiamondParticleAttractor(engine::GameObject* object) { diamondParticleAttractor = object; }

  engine::ParticleAttractor* MagnetParticleAttractorScript() const;
  engine::ParticleAttractor* ShieldParticleAttractorScript() const;
  engine::ParticleAttractor* MultiplierParticleAttractorScript() const;
  engine::ParticleAttractor* InkParticleAttractorScript() const;
  engine::ParticleAttractor* DiamondParticleAttractorScript() const;

  /// The kind's attractor (TIME_MULTIPLIER: the multiplier's).
  engine::ParticleAttractor* AttractorFor(PowerUpManagerScript::POWERUP_TYPE type) const;

  void AddParticlesToBeAttracted(engine::ParticleSystem* particles, PowerUpManagerScript::POWERUP_TYPE type);
  void RemoveAParticleFromAttraction(engine::ParticleSystem* particles, PowerUpManagerScript::POWERUP_TYPE type);
  void AddDiamondParticlesToBeAttracted(engine::ParticleSystem* particles);
  void RemoveDiamondParticlesFromAttraction(engine::ParticleSystem* particles);

 private:
  engine::Ref<engine::GameObject> magnetParticleAttractor;
  engine::Ref<engine::GameObject> shieldParticleAttractor;
  engine::Ref<engine::GameObject> multiplierParticleAttractor;
  engine::Ref<engine::GameObject> inkParticleAttractor;
  engine::Ref<engine::GameObject> diamondParticleAttractor;
};

}  // namespace game
