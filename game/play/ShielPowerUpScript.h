// ShielPowerUpScript: the shield power-up root's animation events: spawn done, the burst's flight, the catch count, removal.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ParticleSystem;
struct AnimationEvent;
}  // namespace engine

namespace game {

/// On the shield power-up's root, beside its Animator. The clips call in through animation events
/// named kAnimationEventFunction whose int parameter is a SHIELD_POWERUP_ANIMATION_STATES value. The lifetime catch
/// count (and the first catch's achievement) comes when the burst ends, not at the contact.
class ShielPowerUpScript : public engine::Component {
 public:
  enum class SHIELD_POWERUP_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    BURST_COMPLETED = 1,
    ENABLE_ATTRACTOR = 2,
    EXPIRE_COMPLETED = 3,
  };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The burst that flies to the kind's gauge entry; may be missing.
  engine::Ref<engine::ParticleSystem> burstParticles;

  void HandleAnimationEvents(SHIELD_POWERUP_ANIMATION_STATES state);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 private:
  void OnAnimatorEvent(const engine::AnimationEvent& event);
};

}  // namespace game
