// UIControl: the base of UI elements that take presses (buttons, sliders): interactable state and looks.
#pragma once

#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/ui/UIGraphic.h"

namespace engine {

/// The event system presses a control when the front-most element under a pointer press
/// belongs to it (the element's object or one of its parents up to the canvas carries it) and
/// the control is interactable. The control's look is multiplied into its target graphic, by
/// default the first graphic on its own object: disabled, else pressed, else hovered (a mouse
/// over it with no button held, or keyboard focus on it), else normal.
///
/// Keyboard focus (see UIEventSystem) also shows the optional focus graphic, which is tinted
/// fully transparent whenever the control is not focused.
class UIControl : public Component {
 public:
  bool Interactable() const { return interactable_; }
  void SetInteractable(bool on) { interactable_ = on; }
  /// Its own switch, active and enabled, and every canvas group above it up to the canvas
  /// letting it interact.
  bool IsInteractable() const;

  UIGraphic* TargetGraphic() const;
  void SetTargetGraphic(UIGraphic* graphic) { target_ = graphic; }

  Color NormalLook() const { return normal_; }
  Color PressedLook() const { return pressed_; }
  Color DisabledLook() const { return disabled_; }
  void SetLooks(Color normal, Color pressed, Color disabled);
  Color HoverLook() const { return hover_; }
  void SetHoverLook(Color hover) { hover_ = hover; }

  UIGraphic* FocusGraphic() const { return focusGraphic_.Get(); }
  void SetFocusGraphic(UIGraphic* graphic) { focusGraphic_ = graphic; }

  /// Set by the event system.
  bool IsHovered() const { return hovered_; }
  void SetHovered(bool on) { hovered_ = on; }
  bool IsFocused() const { return focused_; }
  void SetFocused(bool on) { focused_ = on; }
  /// Whether keyboard focus stops here (on by default).
  bool Navigable() const { return navigable_; }
  void SetNavigable(bool on) { navigable_ = on; }

  /// The keyboard's press of the focused control (Enter or Space), while interactable.
  void Submit() {
    if (IsInteractable()) OnSubmit();
  }

  /// Held down by at least one pointer.
  bool IsPressed() const { return presses_ > 0; }

  /// From the event system, view pixels. Up says whether the pointer came up over this control.
  void PointerDown(Vec2 at);
  void PointerDrag(Vec2 at) { OnPointerDrag(at); }
  void PointerUp(Vec2 at, bool overSelf);

  /// Shows the look of the current state.
  void LateUpdate() override;
  void OnDisable() override;

 protected:
  virtual void OnPointerDown(Vec2 /*at*/) {}
  virtual void OnPointerDrag(Vec2 /*at*/) {}
  virtual void OnPointerUp(Vec2 /*at*/, bool /*overSelf*/) {}
  virtual void OnSubmit() {}

 private:
  Color CurrentLook() const;

  bool interactable_ = true;
  Ref<UIGraphic> target_;
  Color normal_ = Color::White();
  Color pressed_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
  Color hover_ = Color::White();
  Ref<UIGraphic> focusGraphic_;
  int presses_ = 0;
  bool hovered_ = false;
  bool focused_ = false;
  bool navigable_ = true;
};

}  // namespace engine
