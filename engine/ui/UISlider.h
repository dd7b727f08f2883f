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

  Event<void(float)>& OnValueChanged() { return onValueChanged_; }
  /// Every value-changed listener goes.
  void RemoveAllListeners() { onValueChanged_.Clear(); }

  void SetFillRect(UIRect* fill) { fill_ = fill; UpdateVisuals(); }
  void SetHandleRect(UIRect* handle) { handle_ = handle; UpdateVisuals(); }

 protected:
  void OnPointerDown(Vec2 at) override { FollowPointer(at); }
  void OnPointerDrag(Vec2 at) override { FollowPointer(at); }

 private:
  float Constrain(float value) const;
  bool Store(float value);
  void FollowPointer(Vec2 at);
  void UpdateVisuals();

  float min_ = 0.0f;
  float max_ = 1.0f;
  float value_ = 0.0f;
  bool wholeNumbers_ = false;
  Event<void(float)> onValueChanged_;
  Ref<UIRect> fill_;
  Ref<UIRect> handle_;
};

}  // namespace engine
