// SphereSpikeEnemyScript: the spike's side of its animation: spawn, live, tap and the burst's end.
#pragma once

#include <cstdint>

#include "engine/anim/AnimationClip.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Animator;
}

namespace game {

/// On the spike, beside its Animator. Whenever the spike becomes active it sets "spawn". The
/// spike's clips call back through animation events named kAnimationEventFunction whose int
/// parameter is a SPHERE_SPIKE_ENEMY_ANIMATION_STATES value.
class SphereSpikeEnemyScript : public engine::Component {
 public:
  enum class SPHERE_SPIKE_ENEMY_ANIMATION_STATES : std::int32_t {
    SPAWN_COMPLETED = 0,
    BURST_COMPLETED = 1,
    TAP_COMPLETED = 2,
  };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The spike's controller: the Animator on this object, found when it first wakes.
  engine::Animator* GetAnimator() const { return animator.Get(); }

  /// SPAWN_COMPLETED and TAP_COMPLETED set "live"; BURST_COMPLETED adds one to the lifetime
  /// count of destroyed enemies, reports the first-ever one as an achievement, and destroys
  /// the spike object (its enemy then removes itself).
  void HandleAnimationEvents(SPHERE_SPIKE_ENEMY_ANIMATION_STATES state);

  /// The achievement a lifetime destroyed-enemy count earns: the first; nullptr otherwise.
  static const char* AchievementForDestroyedCount(int destroyedCount);

  void Awake() override;
  void OnEnable() override;
  void OnDestroy() override;

 protected:
  /// Hands the achievement to the game services manager, when there is one to tell.
  virtual void ReportAchievement(const char* achievementId);

 private:
  void OnAnimatorEvent(const engine::AnimationEvent& event);

  engine::Ref<engine::Animator> animator;
};

}  // namespace game
