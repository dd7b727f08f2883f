// MenuScreenScript: touch gating and the hidden rest pose of a menu screen.
#include "game/ui/screens/MenuScreenScript.h"

#include "engine/anim/Animator.h"
#include "engine/ui/UICanvasGroup.h"
#include "game/core/MyConstants.h"

namespace game {

bool MenuScreenScript::AcceptsTouches() const {
  const engine::Animator* a = animator.Get();
  // Without an animator the screen is simply shown or hidden, and takes presses while shown.
  return !a || a->GetBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE);
}

void MenuScreenScript::Awake() {
  animator = GetComponent<engine::Animator>();
  group = GetComponent<engine::UICanvasGroup>();
}

void MenuScreenScript::OnEnable() { ApplyTouches(); }

// After the frame's button handlers (the event system's Update) and the menu stack's routines,
// so a screen closed by a press this frame refuses the next press.
void MenuScreenScript::LateUpdate() { ApplyTouches(); }

void MenuScreenScript::OnDisable() {
  engine::Animator* a = animator.Get();
  if (!a) return;
  if (a->Controller() && !a->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE)) {
    a->Play(MyConstants::IDLE_AND_HIDDEN_STATE);
  }
  ApplyTouches();
}

void MenuScreenScript::ApplyTouches() {
  engine::UICanvasGroup* g = group.Get();
  if (!g) return;
  const bool on = AcceptsTouches();
  g->SetInteractable(on);
  g->SetBlocksRaycasts(on);
}

}  // namespace game
