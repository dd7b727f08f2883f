// SphereSpikeEnemyScript: answers the spike's animation events and keeps the destroyed-enemy count.
#include "game/play/enemies/SphereSpikeEnemyScript.h"

#include "engine/anim/Animator.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {

// Turns the spike's animation events into its next trigger or its removal. Awake has to find the
// Animator first, since OnEnable sets the spawn trigger through it. Finished spawn and tap clips
// come back through OnAnimatorEvent and set the live trigger; a finished burst is counted, may
// earn an achievement and destroys the spike, and OnDestroy then takes the handler off.
void SphereSpikeEnemyScript::Awake() {
  animator = GetComponent<engine::Animator>();
  if (engine::Animator* a = animator.Get()) a->OnAnimationEvent.Add(this, &SphereSpikeEnemyScript::OnAnimatorEvent);
}

void SphereSpikeEnemyScript::OnEnable() {
  if (engine::Animator* a = animator.Get()) a->SetTrigger(MyConstants::SPHERE_SPIKE_ENEMY_SPAWN_ANIMATION_TRIGGER_STATE);
}

void SphereSpikeEnemyScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // The event's int may hold any value. One that matches no case, such as 3, falls through the
  // switch and is dropped before HandleAnimationEvents.
  switch (static_cast<SPHERE_SPIKE_ENEMY_ANIMATION_STATES>(event.intParameter)) {
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::SPAWN_COMPLETED:
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::BURST_COMPLETED:
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::TAP_COMPLETED:
      HandleAnimationEvents(static_cast<SPHERE_SPIKE_ENEMY_ANIMATION_STATES>(event.intParameter));
      break;
  }
}

void SphereSpikeEnemyScript::HandleAnimationEvents(SPHERE_SPIKE_ENEMY_ANIMATION_STATES state) {
  switch (state) {
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::SPAWN_COMPLETED:
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::TAP_COMPLETED:
      if (engine::Animator* a = animator.Get()) a->SetTrigger(MyConstants::SPHERE_SPIKE_ENEMY_LIVE_ANIMATION_TRIGGER_STATE);
      break;
    case SPHERE_SPIKE_ENEMY_ANIMATION_STATES::BURST_COMPLETED:
      // Counted before it is read back: the first burst ever makes the count 1 and earns the
      // achievement, while the second reads 2 and gets nullptr.
      MyPrefs::SetAEnemyTappedAndDestroyedCount();
      if (const char* achievement = AchievementForDestroyedCount(MyPrefs::GetEnemyTappedAndDestroyedCount())) {
        ReportAchievement(achievement);
      }
      // The spike goes; its enemy sees it gone and removes itself.
      GetRuntime().Destroy(&GetGameObject());
      break;
  }
}

const char* SphereSpikeEnemyScript::AchievementForDestroyedCount(int destroyedCount) {
  return destroyedCount == 1 ? MyConstants::ACHIEVEMENT_I_HATE_ENEMIES : nullptr;
}

void SphereSpikeEnemyScript::ReportAchievement(const char* achievementId) {
  GameServicesManagerScript::ReportAchievement(achievementId);
}

void SphereSpikeEnemyScript::OnDestroy() {
  // Without an Animator there was no subscription, so there is nothing to remove.
  if (engine::Animator* a = animator.Get()) a->OnAnimationEvent.Remove(this, &SphereSpikeEnemyScript::OnAnimatorEvent);
}

}  // namespace game
