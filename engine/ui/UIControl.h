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
/// the control is interactable. The control's look (normal, pressed, disabled) is multiplied
/// into its target graphic, by default the first graphic on its own object.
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

 private:
  Color CurrentLook() const;

  bool interactable_ = true;
  Ref<UIGraphic> target_;
  Color normal_ = Color::White();
  Color pressed_{0.78f, 0.78f, 0.78f, 1.0f};
  Color disabled_{0.78f, 0.78f, 0.78f, 0.5f};
  int presses_ = 0;
};

}  // namespace engine
