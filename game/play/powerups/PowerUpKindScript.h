// PowerUpKindScript: what the four power-up kinds share on their root: the animation events of spawn, burst and expiry.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace engine {
class ParticleSystem;
struct AnimationEvent;
}  // namespace engine

namespace game {

/// On a power-up's root, beside its Animator. The clips call in through animation events named
/// kAnimationEventFunction whose int parameter is one of the kind's animation states, the same
/// four values for every kind: 0 spawn completed ("move"), 1 burst completed (the burst taken
/// back from the attractors, the kind's lifetime catch counted and the first catch's
/// achievement reported, the root removed), 2 enable attractor (the burst handed to the kind's
/// attractor, so it flies to the gauge), 3 expire completed (the root removed). So a catch is
/// counted when the burst ends, not at the contact. The root's "spawn" trigger is set when it
/// becomes active.
class PowerUpKindScript : public engine::Component {
 public:
  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The burst that flies to the kind's gauge entry; may be missing.
  engine::Ref<engine::ParticleSystem> burstParticles;

  PowerUpManagerScript::POWERUP_TYPE Kind() const { return kind; }

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  explicit PowerUpKindScript(PowerUpManagerScript::POWERUP_TYPE kind) : kind(kind) {}
  /// One of the four animation-state values; others are ignored.
  void HandleAnimationState(std::int32_t state);

 private:
  void OnAnimatorEvent(const engine::AnimationEvent& event);

  PowerUpManagerScript::POWERUP_TYPE kind;
};

}  // namespace game
