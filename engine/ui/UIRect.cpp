// UIRect: the anchor arithmetic, and the element's place on screen through its canvas.
#include "engine/ui/UIRect.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UICanvas.h"

namespace engine {

void UIRect::Pin(Vec2 anchor, Vec2 size, Vec2 position) { Pin(anchor, size, position, anchor); }

void UIRect::Pin(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot) {
  anchorMin_ = anchorMax_ = anchor;
  pivot_ = pivot;
  sizeDelta_ = size;
  anchoredPosition_ = position;
}

void UIRect::Stretch(float left, float top, float right, float bottom) {
  anchorMin_ = {0.0f, 0.0f};
  anchorMax_ = {1.0f, 1.0f};
  pivot_ = {0.5f, 0.5f};
  sizeDelta_ = {-(left + right), -(top + bottom)};
  // The pivot sits in the middle of the anchor box; move it to the middle of the margins.
  anchoredPosition_ = {(left - right) * 0.5f, (top - bottom) * 0.5f};
}

PixelRect UIRect::PlaceIn(const PixelRect& parent) const {
  const float ax0 = parent.x + parent.w * anchorMin_.x;
  const float ay0 = parent.y + parent.h * anchorMin_.y;
  const float ax1 = parent.x + parent.w * anchorMax_.x;
  const float ay1 = parent.y + parent.h * anchorMax_.y;
  const float w = (ax1 - ax0) + sizeDelta_.x;
  const float h = (ay1 - ay0) + sizeDelta_.y;
  const float px = ax0 + (ax1 - ax0) * pivot_.x + anchoredPosition_.x;
  const float py = ay0 + (ay1 - ay0) * pivot_.y + anchoredPosition_.y;
  return {px - w * pivot_.x, py - h * pivot_.y, w, h};
}

Vec2 UIRect::PivotPoint(const PixelRect& placed) const {
  return {placed.x + placed.w * pivot_.x, placed.y + placed.h * pivot_.y};
}

PixelRect UIRect::ViewRect() const {
  const UICanvas* canvas = GetGameObject().GetComponentInParent<UICanvas>();
  if (!canvas) return {};
  const std::optional<UIPlacement> placed = canvas->PlaceOf(GetGameObject(), canvas->ViewSize());
  return placed ? placed->view : PixelRect{};
}

}  // namespace engine
