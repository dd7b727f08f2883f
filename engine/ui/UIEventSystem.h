// UIEventSystem: delivers pointer presses, drags and clicks to UI controls and answers what is under a pointer.
#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIControl.h"
#include "engine/ui/UIRaycaster.h"

namespace engine {

/// One in a scene; reads the Input service every frame (Update) for pointer buttons 0 and 1.
///
/// A press goes to the control of the front-most element under the pointer, if that control
/// is interactable; an element without a control in front of one shields it. Dragging while
/// held reaches the pressed control when the pointer moves, and the release tells it whether
/// the pointer is still over it (a button then clicks).
///
/// Hover: the control under the mouse (Input::HoverPosition, the front-most element's control
/// when interactable) is marked hovered, for its look.
///
/// Keyboard focus, so that every screen works without a pointer: Tab, Down and Right move the
/// focus to the next control, Shift+Tab, Up and Left to the previous one (wrapping; the first
/// move focuses the first or the last), and Return or Space submits the focused control. The
/// controls that take focus are the interactable, navigable ones of the front-most canvas
/// that has any (the highest sort order), in reading order: by rows top to bottom, then left
/// to right. Focus is dropped when its control stops being one of them, and when a pointer
/// goes down.
///
/// The event system never swallows input: the game reads Input itself and decides whether a
/// press is a play touch. What it needs for that is here: every element under a point with
/// its tag (IsOverTagged), and what the last press of each pointer landed on (PressHits,
/// PressedControl).
class UIEventSystem : public Component {
 public:
  /// Every counted element under `viewPixel` on every canvas with a ray caster, front first:
  /// canvases by decreasing sort order (equal ones: the later found in front), then each
  /// canvas's own order.
  std::vector<UIHit> RaycastAll(Vec2 viewPixel) const;
  bool IsOverUI(Vec2 viewPixel) const { return !RaycastAll(viewPixel).empty(); }
  /// Whether any element under the point carries `tag`.
  bool IsOverTagged(Vec2 viewPixel, std::string_view tag) const;

  /// The elements under the pointer when `button` last went down (empty before any press).
  const std::vector<UIHit>& PressHits(int button) const;
  /// The control that `button`'s press is holding, while held.
  UIControl* PressedControl(int button) const;

  /// The control an element belongs to: on its object or a parent up to its canvas.
  static UIControl* ControlOf(const GameObject& element);

  /// The controls keyboard focus moves between now, in focus order.
  std::vector<UIControl*> FocusOrder() const;
  UIControl* Focused() const { return focused_.Get(); }
  /// Focuses `control` (nullptr: none).
  void SetFocus(UIControl* control);
  /// Focus to the next (`step` 1) or previous (-1) control of FocusOrder.
  void MoveFocus(int step);

  void Update() override;
  void OnDisable() override;

 private:
  struct PointerState {
    std::vector<UIHit> pressHits;
    Ref<UIControl> pressed;
    Vec2 lastAt;
  };

  void HandleDown(int button, Vec2 at);
  void HandleUp(int button, Vec2 at);
  void UpdateHover(const Input& input);
  void UpdateKeyboard(const Input& input);

  std::array<PointerState, Input::kPointers> pointers_;
  Ref<UIControl> hovered_;
  Ref<UIControl> focused_;
};

}  // namespace engine
