// PlayHudMenuAnimationHandleScript: the HUD's animation events and the line manager's drawing signals.
#include "game/ui/PlayHudMenuAnimationHandleScript.h"

#include "game/core/MyConstants.h"

namespace game {

void PlayHudMenuAnimationHandleScript::OnEnable() {
  // Each activation starts over as not yet open, so drawing states have no effect until
  // OPEN_COMPLETED arrives again.
  openCompleted = false;
  engine::Animator* hud = HudAnimator();
  // The handler stays attached while the object is inactive, so enabling again with the same
  // animator adds nothing and each event is handled once. A different animator takes over only
  // after the old one's handler is removed.
  if (hud && listenedAnimator.Get() != hud) {
    if (engine::Animator* old = listenedAnimator.Get()) old->OnAnimationEvent.Remove(this);
    hud->OnAnimationEvent.Add(
        this, [this](const engine::AnimationEvent& event) { OnAnimatorEvent(event); }, this);
    listenedAnimator = hud;
  }
}

void PlayHudMenuAnimationHandleScript::OnDestroy() {
  // The attached handler captures this object, so it must be gone before the object is.
  if (engine::Animator* hud = listenedAnimator.Get()) hud->OnAnimationEvent.Remove(this);
  listenedAnimator.Reset();
}

engine::Animator* PlayHudMenuAnimationHandleScript::HudAnimator() const {
  // An animator set in the field wins over one on this object; the result is null when there is
  // neither.
  if (engine::Animator* set = animator.Get()) return set;
  return GetComponent<engine::Animator>();
}

void PlayHudMenuAnimationHandleScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // Checked before the cast because the number comes with the event: -1 or a value above
  // STOP_DRAWING_ANIMATION_COMPLETED is dropped.
  if (event.intParameter < 0 ||
      event.intParameter > static_cast<int>(PLAY_HUD_MENU_ANIMATION_STATES::STOP_DRAWING_ANIMATION_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<PLAY_HUD_MENU_ANIMATION_STATES>(event.intParameter));
}

void PlayHudMenuAnimationHandleScript::HandleAnimationEvents(PLAY_HUD_MENU_ANIMATION_STATES state) {
  engine::Animator* hud = HudAnimator();
  using S = PLAY_HUD_MENU_ANIMATION_STATES;
  if (state == S::OPEN_COMPLETED) {
    openCompleted = true;
    if (hud) hud->SetBool(MyConstants::PLAYHUD_MENU_OPENED_ANIMATION_BOOL_STATE, true);
    return;
  }
  // Drawing that begins while the HUD is still opening is ignored.
  if (!openCompleted || !hud) return;
  switch (state) {
    case S::DRAWING_STARTED:
      hud->SetBool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE, true);
      break;
    case S::START_DRAWING_ANIMATION_COMPLETED:
      hud->SetBool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE, true);
      break;
    case S::DRAWING_STOPPED:
      // Both flags are cleared, whether or not START_DRAWING_ANIMATION_COMPLETED had already set
      // the ink one.
      hud->SetBool(MyConstants::PLAYHUD_MENU_INK_BEING_USED_ANIMATION_BOOL_STATE, false);
      hud->SetBool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE, false);
      break;
    case S::STOP_DRAWING_ANIMATION_COMPLETED:
      hud->SetBool(MyConstants::PLAYHUD_MENU_DRAWING_STARTED_ANIMATION_BOOL_STATE, false);
      break;
    case S::OPEN_COMPLETED:
      break;
  }
}

}  // namespace game
