// ParticleAttractorsScript: the HUD-side attractors that burst particles fly to, one per power-up kind and one for diamonds.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace engine {
class Camera;
class GameObject;
class ParticleAttractor;
class ParticleSystem;
class UIRect;
}  // namespace engine

namespace game {

/// On the attractors object, which the play manager keeps at the game camera. Each attractor
/// object carries an engine::ParticleAttractor; a missing object or affector makes the calls
/// for that kind do nothing.
///
/// The bursts fly in the world while their targets (the gauge entries, the diamond counter)
/// sit on the HUD: an attractor pinned to a HUD element is put, every frame, on the world
/// point that `worldCamera` shows under that element, so the particles land on it on screen.
class ParticleAttractorsScript : public engine::Component {
 public:
  /// The camera that draws the play field; without it pinned attractors stay where they are.
  engine::Ref<engine::Camera> worldCamera;
  /// Where the diamond attractor is kept (the HUD's diamond counter); optional.
  engine::Ref<engine::UIRect> diamondCounterAnchor;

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

  /// Keeps the kind's attractor on `element` (a gauge entry) from now on.
  void PinToUI(PowerUpManagerScript::POWERUP_TYPE type, engine::UIRect* element);

  void LateUpdate() override;

 private:
  engine::GameObject* ObjectFor(PowerUpManagerScript::POWERUP_TYPE type) const;
  engine::Ref<engine::UIRect>& AnchorFor(PowerUpManagerScript::POWERUP_TYPE type);
  /// The world point under `element` on the play plane; false when it is not on screen.
  bool WorldPointUnder(const engine::UIRect& element, engine::Vec3& out) const;
  void Place(engine::GameObject* attractor, const engine::Ref<engine::UIRect>& element) const;

  engine::Ref<engine::UIRect> magnetAnchor;
  engine::Ref<engine::UIRect> shieldAnchor;
  engine::Ref<engine::UIRect> multiplierAnchor;
  engine::Ref<engine::UIRect> inkAnchor;
  engine::Ref<engine::GameObject> magnetParticleAttractor;
  engine::Ref<engine::GameObject> shieldParticleAttractor;
  engine::Ref<engine::GameObject> multiplierParticleAttractor;
  engine::Ref<engine::GameObject> inkParticleAttractor;
  engine::Ref<engine::GameObject> diamondParticleAttractor;
};

}  // namespace game
