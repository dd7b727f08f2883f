// HeroScriptSimulation: the tutorial's hero: jumps and shield as the live hero's, a death that only the tutorial hears.
#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Template.h"
#include "game/play/hero/HeroScript.h"

namespace game {

/// States, touches and the jump are HeroScript's (with useLocalInputManager it listens to the
/// InputManagerScriptSimulation on localInputManager). What differs:
/// - no animator, no power-up looks, no spawn look, no second chance;
/// - DEAD tells the scene's HowToPlaySceneManagerScript (OnHeroDead with the hero's position),
///   deactivates the hero and leaves a burst where it was; no sound, no run is told;
/// - an enemy touched while the GUI manager answers that a shield is held pushes the hero away
///   with a continuous force of shieldDeflectionForce and spends a unit, recording nothing;
///   otherwise the hero dies, whatever it was doing.
class HeroScriptSimulation : public HeroScript {
 public:
  /// The burst effect made at death, at the hero's position and rotation.
  engine::Template burstParticles;
  engine::Ref<engine::GameObject> currentBurstParticles;

  void OnEnable() override {}
  void Update() override {}

 protected:
  void OnEnemyContact(engine::GameObject& other, engine::Vec3 contactPoint) override;
  void Die() override;
};

}  // namespace game
