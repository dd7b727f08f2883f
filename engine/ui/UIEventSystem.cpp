// UIEventSystem: canvases merged by sort order, and press / drag / release routing.
#include "engine/ui/UIEventSystem.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIRect.h"

namespace engine {

std::vector<UIHit> UIEventSystem::RaycastAll(Vec2 viewPixel) const {
  std::vector<UIRaycaster*> casters = GetRuntime().FindObjectsOfType<UIRaycaster>();
  // The reversal works only together with the stable sort below: casters A, B, C with sort orders
  // 0, 5, 0 become C, B, A and then B, C, A.
  std::reverse(casters.begin(), casters.end());  // among equal sort orders the later is in front
  std::stable_sort(casters.begin(), casters.end(), [](const UIRaycaster* a, const UIRaycaster* b) {
    const UICanvas* ca = a->GetComponent<UICanvas>();
    const UICanvas* cb = b->GetComponent<UICanvas>();
    // A ray caster with no canvas on its object sorts as order 0.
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
  // The method returns a reference, so an out-of-range button needs an empty list that outlives
  // the call.
  static const std::vector<UIHit> kNone;
  if (button < 0 || button >= Input::kPointers) return kNone;
  return pointers_[static_cast<std::size_t>(button)].pressHits;
}

UIControl* UIEventSystem::PressedControl(int button) const {
  if (button < 0 || button >= Input::kPointers) return nullptr;
  return pointers_[static_cast<std::size_t>(button)].pressed.Get();
}

// The nearest control wins. The control is looked for before the canvas on each object, so one
// sitting on the canvas's own object is still found, but the walk never enters a parent canvas.
UIControl* UIEventSystem::ControlOf(const GameObject& element) {
  for (const GameObject* o = &element; o && o->IsAlive(); o = o->Parent()) {
    if (UIControl* control = o->GetComponent<UIControl>()) return control;
    if (o->GetComponent<UICanvas>()) break;
  }
  return nullptr;
}

namespace {

const UICanvas* CanvasOf(const GameObject& object) {
  for (const GameObject* o = &object; o; o = o->Parent()) {
    if (const UICanvas* canvas = o->GetComponent<UICanvas>()) return canvas;
  }
  return nullptr;
}

}  // namespace

// Controls are filtered first and the front canvas is picked from what remains, so a higher canvas
// without a usable control does not keep focus from a lower one. Controls without a UIRect or a
// canvas are left out because they cannot be ordered.
std::vector<UIControl*> UIEventSystem::FocusOrder() const {
  struct Candidate {
    UIControl* control;
    int sortOrder;
    PixelRect rect;
  };
  std::vector<Candidate> candidates;
  for (UIControl* control : GetRuntime().FindObjectsOfType<UIControl>()) {
    if (!control->Navigable() || !control->IsInteractable()) continue;
    const UICanvas* canvas = CanvasOf(control->GetGameObject());
    const UIRect* rect = control->GetComponent<UIRect>();
    if (!canvas || !rect) continue;
    candidates.push_back({control, canvas->SortOrder(), rect->ViewRect()});
  }
  std::vector<UIControl*> order;
  if (candidates.empty()) return order;
  int front = candidates.front().sortOrder;
  for (const Candidate& c : candidates) front = std::max(front, c.sortOrder);
  std::erase_if(candidates, [front](const Candidate& c) { return c.sortOrder != front; });
  // Reading order: a control whose centre lies above another's top comes first; side by side
  // (their rows overlap), the left one.
  std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
    const float ay = a.rect.y + a.rect.h * 0.5f;
    const float by = b.rect.y + b.rect.h * 0.5f;
    // With a at y 0 and height 40, its centre is 20: a b starting at y 30 comes after it. If b
    // starts at y 10 with the same height, neither centre clears the other's top, so the
    // horizontal centres decide.
    if (ay < b.rect.y) return true;
    if (by < a.rect.y) return false;
    return a.rect.x + a.rect.w * 0.5f < b.rect.x + b.rect.w * 0.5f;
  });
  for (const Candidate& c : candidates) order.push_back(c.control);
  return order;
}

void UIEventSystem::SetFocus(UIControl* control) {
  // The old control is unmarked before the new one is marked, so at most one is marked through
  // here; refocusing the same control does not switch it off in between.
  if (UIControl* old = focused_.Get(); old && old != control) old->SetFocused(false);
  focused_ = control;
  if (control) control->SetFocused(true);
}

void UIEventSystem::MoveFocus(int step) {
  const std::vector<UIControl*> order = FocusOrder();
  if (order.empty()) {
    SetFocus(nullptr);
    return;
  }
  const auto n = static_cast<std::ptrdiff_t>(order.size());
  // With nothing focused the search finds no match, since the order holds no null, and the move
  // begins at one end.
  const auto at = std::find(order.begin(), order.end(), focused_.Get());
  std::ptrdiff_t next = 0;
  if (at == order.end()) {
    next = step >= 0 ? 0 : n - 1;
  } else {
    // Adding n keeps the remainder from going negative: from index 0 of 3, a step back gives (0 -
    // 1 + 3) % 3 = 2. Only the sign of the step matters, so each call moves one place.
    next = ((at - order.begin()) + (step >= 0 ? 1 : -1) + n) % n;
  }
  SetFocus(order[static_cast<std::size_t>(next)]);
}

// Without a hover position, or over something that is not interactable, the target is null and the
// previous control loses its mark.
void UIEventSystem::UpdateHover(const Input& input) {
  UIControl* over = nullptr;
  if (const std::optional<Vec2> at = input.HoverPosition()) {
    const std::vector<UIHit> hits = RaycastAll(*at);
    GameObject* front = hits.empty() ? nullptr : hits.front().object.Get();
    over = front ? ControlOf(*front) : nullptr;
    if (over && !over->IsInteractable()) over = nullptr;
  }
  if (UIControl* old = hovered_.Get(); old && old != over) old->SetHovered(false);
  hovered_ = over;
  if (over) over->SetHovered(true);
}

void UIEventSystem::UpdateKeyboard(const Input& input) {
  if (UIControl* focused = focused_.Get()) {
    // Checked before the keys are read, so Return cannot submit a control that has dropped out of
    // the order, and Tab then starts afresh from an end.
    const std::vector<UIControl*> order = FocusOrder();
    if (std::find(order.begin(), order.end(), focused) == order.end()) SetFocus(nullptr);
  }
  const bool shift = input.GetKey("Left Shift") || input.GetKey("Right Shift");
  if (input.GetKeyDown("Tab")) MoveFocus(shift ? -1 : 1);
  if (input.GetKeyDown("Down") || input.GetKeyDown("Right")) MoveFocus(1);
  if (input.GetKeyDown("Up") || input.GetKeyDown("Left")) MoveFocus(-1);
  if (input.GetKeyDown("Return") || input.GetKeyDown("Space")) {
    if (UIControl* focused = focused_.Get()) focused->Submit();
  }
}

// The order within a frame matters: the pointers come after the keyboard, so a press clears any
// focus a key has just set. For each button, down is handled before drag and up, so a press and
// release seen in the same frame still reach the control as a pair.
void UIEventSystem::Update() {
  const Input* input = GetRuntime().GetService<Input>();
  if (!input) return;
  UpdateHover(*input);
  UpdateKeyboard(*input);
  for (int b = 0; b < Input::kPointers; ++b) {
    const Vec2 at = input->PointerPosition(b);
    if (input->GetButtonDown(b)) HandleDown(b, at);
    PointerState& p = pointers_[static_cast<std::size_t>(b)];
    // HandleDown has just stored this position, so the frame of the press sends no drag.
    if (input->GetButton(b) && !(at == p.lastAt)) {
      p.lastAt = at;
      if (UIControl* control = p.pressed.Get()) control->PointerDrag(at);
    }
    if (input->GetButtonUp(b)) HandleUp(b, at);
  }
}

void UIEventSystem::HandleDown(int button, Vec2 at) {
  // A pointer at work: the keyboard's focus is not what the player is looking at any more.
  SetFocus(nullptr);
  PointerState& p = pointers_[static_cast<std::size_t>(button)];
  // Stored before any early return, so PressHits also reports presses that landed on plain
  // elements or on nothing.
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
  // Cleared before the control is told, so during its release handler PressedControl already
  // returns null and OnDisable would not release it a second time.
  p.pressed.Reset();
  if (!control) return;
  const std::vector<UIHit> hits = RaycastAll(at);
  GameObject* front = hits.empty() ? nullptr : hits.front().object.Get();
  // The elements are looked up afresh at the release point, so dragging off and back on still
  // counts as over the control, while another control's element now in front does not.
  control->PointerUp(at, front && ControlOf(*front) == control);
}

void UIEventSystem::OnDisable() {
  if (UIControl* old = hovered_.Get()) old->SetHovered(false);
  hovered_.Reset();
  SetFocus(nullptr);
  // Presses in progress end without a click.
  for (PointerState& p : pointers_) {
    // Passing false reports the release as outside the control, and the last known position stands
    // in because no current one is read here.
    if (UIControl* control = p.pressed.Get()) control->PointerUp(p.lastAt, false);
    p.pressed.Reset();
  }
}

}  // namespace engine
