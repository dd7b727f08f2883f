// UIControl: interactable walk up to the canvas, press counting and the look.
#include "engine/ui/UIControl.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UICanvasGroup.h"

namespace engine {

// Starts at the control's own object, so a group placed beside the control counts as well as those
// above it. One active group that is switched off is enough to refuse.
bool UIControl::IsInteractable() const {
  if (!interactable_ || !IsActiveAndEnabled()) return false;
  for (const GameObject* o = &GetGameObject(); o; o = o->Parent()) {
    for (const UICanvasGroup* group : o->GetComponents<UICanvasGroup>()) {
      if (group->IsActiveAndEnabled() && !group->Interactable()) return false;
    }
    // Tested after the groups of the same object, so a group on the canvas's own object still
    // applies while anything higher is ignored.
    if (o->GetComponent<UICanvas>()) break;
  }
  return true;
}

UIGraphic* UIControl::TargetGraphic() const {
  if (UIGraphic* set = target_.Get()) return set;
  return GetComponent<UIGraphic>();
}

void UIControl::SetLooks(Color normal, Color pressed, Color disabled) {
  normal_ = normal;
  pressed_ = pressed;
  disabled_ = disabled;
}

void UIControl::PointerDown(Vec2 at) {
  ++presses_;
  OnPointerDown(at);
}

void UIControl::PointerUp(Vec2 at, bool overSelf) {
  // OnDisable may already have zeroed the count while a pointer was down, so a late release must
  // not take it below zero.
  if (presses_ > 0) --presses_;
  OnPointerUp(at, overSelf);
}

Color UIControl::CurrentLook() const {
  if (!IsInteractable()) return disabled_;
  if (IsPressed()) return pressed_;
  return hovered_ || focused_ ? hover_ : normal_;
}

namespace {
constexpr Color kHidden{1.0f, 1.0f, 1.0f, 0.0f};
}  // namespace

void UIControl::LateUpdate() {
  if (UIGraphic* graphic = TargetGraphic()) graphic->SetStateTint(CurrentLook());
  if (UIGraphic* ring = focusGraphic_.Get()) ring->SetStateTint(focused_ && IsInteractable() ? Color::White() : kHidden);
}

void UIControl::OnDisable() {
  // Without this reset, a control disabled in mid-press would still look pressed when enabled
  // again.
  presses_ = 0;
  hovered_ = false;
  focused_ = false;
  // A switched-off control cannot be used; show it so.
  if (UIGraphic* graphic = TargetGraphic()) graphic->SetStateTint(disabled_);
  if (UIGraphic* ring = focusGraphic_.Get()) ring->SetStateTint(kHidden);
}

}  // namespace engine
