// HeroAnimationManagerScript: answers the hero's animation events and shows its parts again for a second chance.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"

namespace engine {
class Animator;
class GameObject;
struct AnimationEvent;
}  // namespace engine

namespace game {

/// Lives on the hero's child object beside the hero's Animator. The controller's clips call
/// `HandleAnimationEvents` (function kAnimationEventFunction, the state as the event's int) at
/// the stages of the hero's animations; the play manager calls it with DIE_CONFIRMED when the
/// run ends for good.
class HeroAnimationManagerScript : public engine::Component {
 public:
  enum class HERO_ANIMATION_STATE : std::int32_t {
    HERO_SPAWN_OVER = 0,        ///< spawn or respawn look done: go idle
    DIE_ANIMATION_STARTED = 1,  ///< the body stops and the hero's parts vanish
    SPAWN_STARTED = 2,          ///< nothing to do
    DIE_CONFIRMED = 3,          ///< the run is over: the final burst plays
    BURST_COMPLETED = 4,        ///< the burst is over
  };

  /// The animation-event function name the hero's clips use.
  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The parts of the hero that disappear as the death animation starts and come back for a
  /// second chance.
  std::vector<engine::Ref<engine::GameObject>> objectsToHideOnDestroy;

  /// HERO_SPAWN_OVER sets "idle"; DIE_ANIMATION_STARTED makes the parent's rigid body
  /// kinematic and hides objectsToHideOnDestroy; DIE_CONFIRMED sets "dieconfirmed";
  /// BURST_COMPLETED sets "burstcompleted"; SPAWN_STARTED does nothing.
  void HandleAnimationEvents(HERO_ANIMATION_STATE state);
  /// With an animator on this object: shows objectsToHideOnDestroy again and sets "respawn".
  void ReShow();
  /// With an animator on this object: the parent's rigid body becomes dynamic again.
  void ReSpawn();

  void Awake() override;
  void OnDestroy() override;

 private:
  void OnAnimationEvent(const engine::AnimationEvent& event);
  engine::Animator* OwnAnimator() const;
  void SetTrigger(const char* name);
  void SetParentBodyKinematic(bool kinematic);

  engine::Ref<engine::Animator> listenedAnimator;
};

}  // namespace game
