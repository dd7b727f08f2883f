// UICanvas: the layout pass over the canvas's objects, painting, and registration with the renderer.
#include "engine/ui/UICanvas.h"

#include <algorithm>
#include <cmath>

#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIGraphic.h"
#include "engine/ui/UIHorizontalLayout.h"
#include "engine/ui/UIRect.h"

namespace engine {
namespace {

// Works out where each shown object under a canvas lands on the view and paints its graphics
// there. Layout starts from Root and walks the children depth first, each placement derived from
// its parent's. PlaceOf repeats the same steps along a single ancestor chain, so the two must keep
// the same slot and nesting rules. Paint lays everything out afresh for the painter's size and
// remembers that size as a fallback for ViewSize. The enable, late update and disable hooks keep
// the canvas registered as a paint layer.
PixelRect MapRect(const Affine2& m, const PixelRect& r) {
  const Vec2 a = m.Apply({r.x, r.y});
  const Vec2 b = m.Apply({r.x + r.w, r.y + r.h});
  // A negative scale (a mirrored element) swaps the corners.
  return {std::min(a.x, b.x), std::min(a.y, b.y), std::fabs(b.x - a.x), std::fabs(b.y - a.y)};
}

void ApplyGroups(const GameObject& object, UIPlacement& p) {
  for (const UICanvasGroup* group : object.GetComponents<UICanvasGroup>()) {
    if (!group->IsActiveAndEnabled()) continue;
    p.alpha *= group->Alpha();
    p.interactable = p.interactable && group->Interactable();
    p.blocksRaycasts = p.blocksRaycasts && group->BlocksRaycasts();
  }
}

// An object without a UIRect is a plain container: it takes its parent's rectangle and its
// Transform is not used.
UIPlacement PlaceChild(const UIPlacement& parent, GameObject& child, const PixelRect* slot) {
  UIPlacement p = parent;
  p.object = &child;
  if (const UIRect* rect = child.GetComponent<UIRect>()) {
    // A row's slot replaces the rectangle's own placement, but the Transform's shift is still
    // added to it.
    PixelRect local = slot ? *slot : rect->PlaceIn(parent.local);
    const Transform& t = child.GetTransform();
    const Vec3 shift = t.LocalPosition();
    const Vec3 scale = t.LocalScale();
    local.x += shift.x;
    local.y += shift.y;
    const Vec2 pivot = rect->PivotPoint(local);
    p.local = local;
    // Scales about the pivot: with the pivot at x 100 and scale 2, x 110 maps to 120 and 100 stays
    // put. The local rectangle remains unscaled; children inherit the scale through toView.
    p.toView = parent.toView * Affine2::Translate(pivot) * Affine2::Scale(scale.x, scale.y) *
               Affine2::Translate(-pivot);
  }
  p.view = MapRect(p.toView, p.local);
  ApplyGroups(child, p);
  return p;
}

const UIHorizontalLayout* RowOf(const GameObject& object) {
  const UIHorizontalLayout* row = object.GetComponent<UIHorizontalLayout>();
  return row && row->IsActiveAndEnabled() ? row : nullptr;
}

bool Shown(const GameObject& object) { return object.IsAlive() && object.ActiveInHierarchy(); }

}  // namespace

void UICanvas::SetReferenceSize(Vec2 size) {
  // Zero, negative and NaN sizes are ignored and the old size stays, because ScaleFactor divides
  // by both parts.
  if (size.x > 0.0f && size.y > 0.0f) referenceSize_ = size;
}

Vec2 UICanvas::ViewSize() const {
  if (const Input* input = GetRuntime().GetService<Input>()) return input->ViewSize();
  if (lastPaintedSize_.x > 0.0f && lastPaintedSize_.y > 0.0f) return lastPaintedSize_;
  return referenceSize_;
}

float UICanvas::ScaleFactor(Vec2 viewSize) const {
  // The negated form also catches NaN, which fails every comparison.
  if (!(viewSize.x > 0.0f && viewSize.y > 0.0f)) return 1.0f;
  // The smaller ratio makes the whole reference area fit on both axes.
  return std::min(viewSize.x / referenceSize_.x, viewSize.y / referenceSize_.y);
}

UIPlacement UICanvas::Root(Vec2 viewSize) const {
  if (!(viewSize.x > 0.0f && viewSize.y > 0.0f)) viewSize = referenceSize_;
  const float s = ScaleFactor(viewSize);
  UIPlacement root;
  root.object = &GetGameObject();
  // The axis with room to spare grows: reference 800 by 600 in a 1600 by 900 view gives s = 1.5
  // and a local size of about 1066.7 by 600.
  root.local = {0.0f, 0.0f, viewSize.x / s, viewSize.y / s};
  root.toView = Affine2::Scale(s, s);
  root.view = {0.0f, 0.0f, viewSize.x, viewSize.y};
  ApplyGroups(GetGameObject(), root);
  return root;
}

std::vector<UIPlacement> UICanvas::Layout(Vec2 viewSize) const {
  std::vector<UIPlacement> out;
  if (!IsActiveAndEnabled()) return out;
  out.push_back(Root(viewSize));
  LayoutChildren(out.back(), out);
  return out;
}

void UICanvas::LayoutChildren(const UIPlacement& parentIn, std::vector<UIPlacement>& out) const {
  const UIPlacement parent = parentIn;  // `out` grows below, so no reference into it is kept
  const std::vector<GameObject*>& children = parent.object->Children();
  std::vector<std::optional<PixelRect>> slots;
  if (const UIHorizontalLayout* row = RowOf(*parent.object)) slots = row->Arrange(parent.local, children);
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = children[i];
    // Skipped children still advance the index, so slots stay matched to children. A nested canvas
    // is left out with its whole subtree.
    if (!Shown(*child) || child->GetComponent<UICanvas>()) continue;
    const PixelRect* slot = i < slots.size() && slots[i] ? &*slots[i] : nullptr;
    out.push_back(PlaceChild(parent, *child, slot));
    // Recursing right after the push puts a parent before its children and an earlier sibling's
    // subtree before the next sibling. Paint follows this order, so later objects are drawn on
    // top.
    LayoutChildren(out.back(), out);
  }
}

std::optional<UIPlacement> UICanvas::PlaceOf(GameObject& object, Vec2 viewSize) const {
  if (!IsActiveAndEnabled() || !Shown(object)) return std::nullopt;
  std::vector<GameObject*> path;  // from the object up to, not including, the canvas's object
  const GameObject* self = &GetGameObject();
  // The canvas's own object ends the walk before the nested canvas test could reject it; asked for
  // that object itself, the path stays empty and Root is the answer.
  for (GameObject* o = &object; o != self; o = o->Parent()) {
    if (!o || o->GetComponent<UICanvas>()) return std::nullopt;  // not ours, or a nested canvas's
    path.push_back(o);
  }
  UIPlacement p = Root(viewSize);
  // Runs from the canvas downwards, since each placement needs its parent's.
  for (auto it = path.rbegin(); it != path.rend(); ++it) {
    GameObject* child = *it;
    std::optional<PixelRect> slot;
    if (const UIHorizontalLayout* row = RowOf(*p.object)) {
      const std::vector<GameObject*>& siblings = p.object->Children();
      // Arranges the full sibling list, as LayoutChildren does, so the child gets the same slot in
      // both.
      const auto slots = row->Arrange(p.local, siblings);
      const auto at = std::find(siblings.begin(), siblings.end(), child);
      slot = slots[static_cast<std::size_t>(at - siblings.begin())];
    }
    p = PlaceChild(p, *child, slot ? &*slot : nullptr);
  }
  return p;
}

void UICanvas::Paint(Painter& painter) {
  const Vec2 view = painter.ViewSize();
  lastPaintedSize_ = view;
  for (const UIPlacement& p : Layout(view)) {
    // Skipping only this object is enough: alpha is multiplied down the tree, so descendants of a
    // zero are zero too.
    if (p.alpha <= 0.0f) continue;
    const UIPaintArgs args{p.view, p.alpha, p.toView.UniformScale()};
    for (UIGraphic* graphic : p.object->GetComponents<UIGraphic>()) {
      if (graphic->IsActiveAndEnabled()) graphic->PaintIn(painter, args);
    }
  }
}

void UICanvas::OnEnable() {
  if (RenderSystem* render = GetRuntime().GetService<RenderSystem>()) render->AddPaintLayer(this);
}

void UICanvas::LateUpdate() {
  RenderSystem* render = GetRuntime().GetService<RenderSystem>();
  // Covers a renderer that was not available in OnEnable; the check prevents a second
  // registration.
  if (render && !render->HasPaintLayer(this)) render->AddPaintLayer(this);
}

void UICanvas::OnDisable() {
  RenderSystem* render = GetRuntime().GetService<RenderSystem>();
  if (render && render->HasPaintLayer(this)) render->RemovePaintLayer(this);
}

}  // namespace engine

