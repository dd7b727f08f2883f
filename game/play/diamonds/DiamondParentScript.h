// DiamondParentScript: the diamond root's animation events: spawn done, the burst's flight, removal.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class ParticleSystem;
struct AnimationEvent;
}  // namespace engine

namespace game {

/// On the diamond's root, beside its Animator. The root outlives the diamond's own object: it
/// plays the burst ("destroy") or the expiry ("expire") after the diamond is gone and removes
/// itself when that clip ends. The clips call in through animation events named
/// kAnimationEventFunction whose int parameter is a DIAMOND_ANIMATION_STATES value.
class DiamondParentScript : public engine::Component {
 public:
  enum class DIAMOND_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    DIAMOND_BURST_COMPLETED = 1,
    ENABLE_ATTRACTOR = 2,
    DIAMOND_EXPIRE_COMPLETED = 3,
  };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The burst that flies to the HUD's diamond counter; may be missing.
  engine::Ref<engine::ParticleSystem> burstParticles;

  /// SPAWN_COMPLETED: "move" on the root's controller. ENABLE_ATTRACTOR: the burst is handed to
  /// the play manager's particle attractors. DIAMOND_BURST_COMPLETED: taken back, then the root
  /// is destroyed. DIAMOND_EXPIRE_COMPLETED: the root is destroyed.
  void HandleAnimationEvents(DIAMOND_ANIMATION_STATES state);

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimatorEvent(const engine::AnimationEvent& event);
  void SetAttracted(bool attracted);
};

}  // namespace game
