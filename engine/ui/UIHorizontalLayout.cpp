// UIHorizontalLayout: sizes first, then positions along the row.
#include "engine/ui/UIHorizontalLayout.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// `room` is what is left after the content. It goes negative when the content is too big: CENTER
// then overhangs both sides equally, and END runs out past the start edge.
float AlignOffset(UIHorizontalLayout::Align align, float room) {
  switch (align) {
    case UIHorizontalLayout::Align::START: return 0.0f;
    case UIHorizontalLayout::Align::CENTER: return room * 0.5f;
    case UIHorizontalLayout::Align::END: return room;
  }
  return 0.0f;
}

}  // namespace

void UIHorizontalLayout::SetPadding(float left, float top, float right, float bottom) {
  padLeft_ = left;
  padTop_ = top;
  padRight_ = right;
  padBottom_ = bottom;
}

std::vector<std::optional<PixelRect>> UIHorizontalLayout::Arrange(
    const PixelRect& own, const std::vector<GameObject*>& children) const {
  // Sized up front so index i stays matched to child i; skipped children keep an empty slot.
  std::vector<std::optional<PixelRect>> slots(children.size());
  const PixelRect inner{own.x + padLeft_, own.y + padTop_, own.w - padLeft_ - padRight_,
                        own.h - padTop_ - padBottom_};
  float rowWidth = 0.0f;
  int placed = 0;
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = children[i];
    if (!child || !child->IsAlive() || !child->ActiveInHierarchy()) continue;
    const UIRect* rect = child->GetComponent<UIRect>();
    if (!rect) continue;
    // Only the size survives from here: the second pass overwrites x and y.
    PixelRect slot = rect->PlaceIn(inner);
    if (expandHeight_) slot.h = inner.h;
    slots[i] = slot;
    // Spacing goes between entries only: three 100 wide with spacing 10 make 320, not 330.
    rowWidth += slot.w + (placed > 0 ? spacing_ : 0.0f);
    ++placed;
  }

  // Needs the finished total: 320 in a 400 wide interior, centred, starts 40 in.
  float x = inner.x + AlignOffset(rowAlign_, inner.w - rowWidth);
  for (std::optional<PixelRect>& slot : slots) {
    if (!slot) continue;
    slot->x = x;
    slot->y = inner.y + AlignOffset(childAlign_, inner.h - slot->h);
    x += slot->w + spacing_;
  }
  return slots;
}

}  // namespace engine
