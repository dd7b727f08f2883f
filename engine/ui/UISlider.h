// UISlider: a control holding a value between a minimum and a maximum, set by dragging along it.
#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIControl.h"
#include "engine/ui/UIRect.h"

namespace engine {

/// Horizontal, the minimum at the left. A press on the slider moves the value to the pointer
/// and dragging follows it. Every change of the value, by the player or by SetValue, raises
/// OnValueChanged with the new value; SetValueWithoutNotify changes it silently. Listeners can
/// be removed one by one (Remove with the key or binding they were added under) or all at once
/// and added again; a listener removed during a raise still gets that raise (see Event).
///
/// Switch mode makes it an on/off switch that a finger, a mouse and the keyboard can all work:
/// a press leaves the value where it is; dragging moves it by as much as the pointer moved
/// along the track, and only until the first change of that press (a listener snapping the
/// value to an end is not dragged back); a press that changed nothing and ends over the slider
/// near where it began (a click) flips the value to the other end, and so does Submit.
///
/// The optional fill rectangle is stretched from the left to the value and the optional
/// handle rectangle is anchored at the value, so their looks follow it.
class UISlider : public UIControl {
 public:
  float MinValue() const { return min_; }
  float MaxValue() const { return max_; }
  /// The value is clamped into the new range (notifying when it changes). A maximum below the
  /// minimum is raised to it.
  void SetRange(float min, float max);
  /// Values are rounded to whole numbers.
  bool WholeNumbers() const { return wholeNumbers_; }
  void SetWholeNumbers(bool on);

  float Value() const { return value_; }
  void SetValue(float value);
  void SetValueWithoutNotify(float value);
  /// 0 at the minimum, 1 at the maximum (0 for an empty range).
  float NormalizedValue() const;
  void SetNormalizedValue(float t);

  bool SwitchMode() const { return switchMode_; }
  void SetSwitchMode(bool on) { switchMode_ = on; }
  /// To the maximum, or to the minimum when at the maximum already; notifies.
  void Flip();

  Event<void(float)>& OnValueChanged() { return onValueChanged_; }
  /// Every value-changed listener goes.
  void RemoveAllListeners() { onValueChanged_.Clear(); }

  void SetFillRect(UIRect* fill) { fill_ = fill; UpdateVisuals(); }
  void SetHandleRect(UIRect* handle) { handle_ = handle; UpdateVisuals(); }

 protected:
  void OnPointerDown(Vec2 at) override;
  void OnPointerDrag(Vec2 at) override;
  void OnPointerUp(Vec2 at, bool overSelf) override;
  void OnSubmit() override;

 private:
  float Constrain(float value) const;
  bool Store(float value);
  void FollowPointer(Vec2 at);
  void UpdateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  bool switchMode_ = false;
  // Switch mode: where this press began and whether it has changed the value yet.
  Vec2 pressAt_;
  float pressValue_ = 0.0f;
  bool changedThisPress_ = false;
  Event<void(float)> onValueChanged_;
  Ref<UIRect> fill_;
  Ref<UIRect> handle_;
};

}  // namespace engine
