// UISlider: clamping, notification, pointer following and the fill/handle anchors.
#include "engine/ui/UISlider.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UISlider::SetRange(float min, float max) {
  // A limit that is not finite leaves the old range in place.
  if (!std::isfinite(min) || !std::isfinite(max)) return;
  min_ = min;
  max_ = std::max(min, max);
  SetValue(value_);
  // SetValue refreshes the visuals only when the value changes, but a new range moves the handle
  // anyway: 5 goes from 0.5 in 0..10 to 0.25 in 0..20.
  UpdateVisuals();
}

void UISlider::SetWholeNumbers(bool on) {
  wholeNumbers_ = on;
  SetValue(value_);
}

float UISlider::Constrain(float value) const {
  // NaN must go before Store compares: it never equals itself, so every call would count as a
  // change.
  if (!std::isfinite(value)) value = min_;
  // std::clamp requires min_ <= max_, which SetRange keeps.
  value = std::clamp(value, min_, max_);
  return wholeNumbers_ ? std::round(value) : value;
}

// Compares after constraining, so setting 5 on a 0..1 slider already at 1 is no change and raises
// nothing.
bool UISlider::Store(float value) {
  const float v = Constrain(value);
  if (v == value_) return false;
  value_ = v;
  UpdateVisuals();
  return true;
}

void UISlider::SetValue(float value) {
  if (Store(value) && onValueChanged_.HasHandlers()) onValueChanged_.Raise(value_);
}

void UISlider::SetValueWithoutNotify(float value) { Store(value); }

float UISlider::NormalizedValue() const {
  return max_ > min_ ? (value_ - min_) / (max_ - min_) : 0.0f;
}

void UISlider::SetNormalizedValue(float t) {
  if (!std::isfinite(t)) return;
  SetValue(min_ + (max_ - min_) * std::clamp(t, 0.0f, 1.0f));
}

void UISlider::Flip() { SetValue(value_ >= max_ ? min_ : max_); }

namespace {
// A switch press that strays further than this share of the track is a drag, not a click.
constexpr float kClickSlop = 0.2f;
}  // namespace

void UISlider::OnPointerDown(Vec2 at) {
  if (!switchMode_) {
    FollowPointer(at);
    return;
  }
  pressAt_ = at;
  pressValue_ = value_;
  changedThisPress_ = false;
}

void UISlider::OnPointerDrag(Vec2 at) {
  if (!switchMode_) {
    FollowPointer(at);
    return;
  }
  if (changedThisPress_ || !IsInteractable()) return;
  const UIRect* rect = GetComponent<UIRect>();
  const float width = rect ? rect->ViewRect().w : 0.0f;
  if (width <= 0.0f) return;
  // Measured from the press, not the last drag: 50 pixels on a 200 pixel track adds 0.25 of the
  // range. With whole numbers on 0..1, a press at 0 changes only from 100 pixels, where 0.5 rounds
  // up.
  const float target = Constrain(pressValue_ + (at.x - pressAt_.x) / width * (max_ - min_));
  // The press stays open, so it can still change the value later or end as a click.
  if (target == value_) return;
  // Whatever a listener does with the value, this press has had its change.
  changedThisPress_ = true;
  SetValue(target);
}

void UISlider::OnPointerUp(Vec2 at, bool overSelf) {
  if (!switchMode_ || changedThisPress_ || !overSelf || !IsInteractable()) return;
  const UIRect* rect = GetComponent<UIRect>();
  const float width = rect ? rect->ViewRect().w : 0.0f;
  // On a 200 pixel track, up to 40 pixels of sideways movement still counts as a click.
  if (std::abs(at.x - pressAt_.x) > width * kClickSlop) return;
  Flip();
}

void UISlider::OnSubmit() {
  if (switchMode_) Flip();
}

void UISlider::FollowPointer(Vec2 at) {
  if (!IsInteractable()) return;
  const UIRect* rect = GetComponent<UIRect>();
  if (!rect) return;
  const PixelRect track = rect->ViewRect();
  if (track.w <= 0.0f) return;
  // Pointers beyond the track's ends are clamped to the minimum or maximum.
  SetNormalizedValue((at.x - track.x) / track.w);
}

// Only the horizontal anchors move; the vertical ones stay as the layout set them.
void UISlider::UpdateVisuals() {
  const float t = NormalizedValue();
  if (UIRect* fill = fill_.Get()) {
    fill->SetAnchorMin({0.0f, fill->AnchorMin().y});
    fill->SetAnchorMax({t, fill->AnchorMax().y});
  }
  if (UIRect* handle = handle_.Get()) {
    handle->SetAnchorMin({t, handle->AnchorMin().y});
    handle->SetAnchorMax({t, handle->AnchorMax().y});
  }
}

}  // namespace engine
