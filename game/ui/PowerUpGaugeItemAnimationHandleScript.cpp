// PowerUpGaugeItemAnimationHandleScript: a gauge entry's animation events.
#include "game/ui/PowerUpGaugeItemAnimationHandleScript.h"

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"

namespace game {

// Listens to the entry's animator and turns the event at the end of a clip into the next step. An
// event passes through OnAnimatorEvent, which checks its name and range, to HandleAnimationStates,
// which either triggers the live animation or destroys the object. The subscription is made in
// Awake and taken back in OnDestroy.
void PowerUpGaugeItemAnimationHandleScript::Awake() {
  engine::Animator* a = ItemAnimator();
  if (!a) return;
  a->OnAnimationEvent.Add(
      this, [this](const engine::AnimationEvent& event) { OnAnimatorEvent(event); }, this);
  // Remembered because ItemAnimator() looks the animator up afresh and could give another one
  // later; OnDestroy must unsubscribe from this one.
  listenedAnimator = a;
}

void PowerUpGaugeItemAnimationHandleScript::OnDestroy() {
  if (engine::Animator* a = listenedAnimator.Get()) a->OnAnimationEvent.Remove(this);
  listenedAnimator.Reset();
}

void PowerUpGaugeItemAnimationHandleScript::HandleAnimationStates(POWERUP_GAUGE_ITEM_ANIMATION_STATES state) {
  switch (state) {
    case POWERUP_GAUGE_ITEM_ANIMATION_STATES::SPAWN_COMPLETED:
    case POWERUP_GAUGE_ITEM_ANIMATION_STATES::ADD_COMPLETED:
    case POWERUP_GAUGE_ITEM_ANIMATION_STATES::SUBTRACT_COMPLETED:
    case POWERUP_GAUGE_ITEM_ANIMATION_STATES::REFILL_COMPLETED:
      if (engine::Animator* a = ItemAnimator()) a->SetTrigger(MyConstants::POWERUP_GAUGE_ITEM_LIVE_ANIMATION_TRIGGER_STATE);
      break;
    case POWERUP_GAUGE_ITEM_ANIMATION_STATES::DESTROY_COMPLETED:
      engine::Destroy(&GetGameObject());
      break;
  }
}

engine::Animator* PowerUpGaugeItemAnimationHandleScript::ItemAnimator() const {
  if (engine::Animator* set = animator.Get()) return set;
  return GetComponent<engine::Animator>();
}

void PowerUpGaugeItemAnimationHandleScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // The parameter is a plain int set in the clip, so it is checked before the cast: 0 to 4 pass,
  // while -1 or 5 is dropped.
  if (event.intParameter < 0 ||
      event.intParameter > static_cast<int>(POWERUP_GAUGE_ITEM_ANIMATION_STATES::DESTROY_COMPLETED)) {
    return;
  }
  HandleAnimationStates(static_cast<POWERUP_GAUGE_ITEM_ANIMATION_STATES>(event.intParameter));
}

}  // namespace game
