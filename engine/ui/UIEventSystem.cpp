// UIEventSystem: canvases merged by sort order, and press / drag / release routing.
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"

namespace engine {

std::vector<UIHit> UIEventSystem::RaycastAll(Vec2 viewPixel) const {
  std::vector<UIRaycaster*> casters = GetRuntime().FindObjectsOfType<UIRaycaster>();
  std::reverse(casters.begin(), casters.end());  // among equal sort orders the later is in front
  std::stable_sort(casters.begin(), casters.end(), [](const UIRaycaster* a, const UIRaycaster* b) {
    const UICanvas* ca = a->GetComponent<UICanvas>();
    const UICanvas* cb = b->GetComponent<UICanvas>();
    return (ca ? ca->SortOrder() : 0) > (cb ? cb->SortOrder() : 0);
  });
  std::vector<UIHit> hits;
  for (const UIRaycaster* caster : casters) {
    std::vector<UIHit> found = caster->Raycast(viewPixel);
    hits.insert(hits.end(), std::make_move_iterator(found.begin()), std::make_move_iterator(found.end()));
  }
  return hits;
}

bool UIEventSystem::IsOverTagged(Vec2 viewPixel, std::string_view tag) const {
  return UIRaycaster::AnyTagged(RaycastAll(viewPixel), tag);
}

const std::vector<UIHit>& UIEventSystem::PressHits(int button) const {
  static const std::vector<UIHit> kNone;
  if (button < 0 || button >= Input::kPointers) return kNone;
  return pointers_[static_cast<std::size_t>(button)].pressHits;
}

UIControl* UIEventSystem::PressedControl(int button) const {
  if (button < 0 || button >= Input::kPointers) return nullptr;
  return pointers_[static_cast<std::size_t>(button)].pressed.Get();
}

UIControl* UIEventSystem::ControlOf(const GameObject& element) {
  for (const GameObject* o = &element; o && o->IsAlive(); o = o->Parent()) {
    if (UIControl* control = o->GetComponent<UIControl>()) return control;
    if (o->GetComponent<UICanvas>()) break;
  }
  return nullptr;
}

void UIEventSystem::Update() {
  const Input* input = GetRuntime().GetService<Input>();
  if (!input) return;
  for (int b = 0; b < Input::kPointers; ++b) {
    const Vec2 at = input->PointerPosition(b);
    if (input->GetButtonDown(b)) HandleDown(b, at);
    PointerState& p = pointers_[static_cast<std::size_t>(b)];
    if (input->GetButton(b) && !(at == p.lastAt)) {
      p.lastAt = at;
      if (UIControl* control = p.pressed.Get()) control->PointerDrag(at);
    }
    if (input->GetButtonUp(b)) HandleUp(b, at);
  }
}

void UIEventSystem::HandleDown(int button, Vec2 at) {
  PointerState& p = pointers_[static_cast<std::size_t>(button)];
  p.pressHits = RaycastAll(at);
  p.pressed.Reset();
  p.lastAt = at;
  if (p.pressHits.empty()) return;
  GameObject* front = p.pressHits.front().object.Get();
  UIControl* control = front ? ControlOf(*front) : nullptr;
  if (!control || !control->IsInteractable()) return;
  p.pressed = control;
  control->PointerDown(at);
}

void UIEventSystem::HandleUp(int button, Vec2 at) {
  PointerState& p = pointers_[static_cast<std::size_t>(button)];
  UIControl* control = p.pressed.Get();
  p.pressed.Reset();
  if (!control) return;
  const std::vector<UIHit> hits = RaycastAll(at);
  GameObject* front = hits.empty() ? nullptr : hits.front().object.Get();
  control->PointerUp(at, front && ControlOf(*front) == control);
}

void UIEventSystem::OnDisable() {
  // Presses in progress end without a click.
  for (PointerState& p : pointers_) {
    if (UIControl* control = p.pressed.Get()) control->PointerUp(p.lastAt, false);
    p.pressed.Reset();
  }
}

}  // namespace engine
