// PowerUpGaugeItemAnimationHandleScript: turns a gauge entry's animation events into its next animation.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace game {

/// On a gauge entry. Its clips end with an animation event named kAnimationEventFunction whose
/// int parameter is a POWERUP_GAUGE_ITEM_ANIMATION_STATES value.
class PowerUpGaugeItemAnimationHandleScript : public engine::Component {
 public:
  enum class POWERUP_GAUGE_ITEM_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    ADD_COMPLETED = 1,
    SUBTRACT_COMPLETED = 2,
    REFILL_COMPLETED = 3,
    DESTROY_COMPLETED = 4,
  };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationStates";

  /// When left empty, the Animator on this object.
  engine::Ref<engine::Animator> animator;

  /// The end of spawn, add, subtract and refill returns to "live"; the end of destroy removes
  /// this object.
  void HandleAnimationStates(POWERUP_GAUGE_ITEM_ANIMATION_STATES state);

  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Animator* ItemAnimator() const;
  void OnAnimatorEvent(const engine::AnimationEvent& event);

  engine::Ref<engine::Animator> listenedAnimator;
};

}  // namespace game
