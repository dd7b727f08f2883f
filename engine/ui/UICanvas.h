// UICanvas: a screen-space root of UI elements, laid out on a reference size, scaled to the view and painted.
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class GameObject;

/// Where one object of a canvas ended up in a layout pass.
struct UIPlacement {
  GameObject* object = nullptr;
  /// Its rectangle in its own frame (reference pixels), the frame its children are placed in.
  PixelRect local;
  /// From that frame to view pixels.
  Affine2 toView;
  /// The rectangle on screen, in view pixels.
  PixelRect view;
  /// Product of the canvas groups above and on it.
  float alpha = 1.0f;
  bool blocksRaycasts = true;
  bool interactable = true;
};

/// The canvas's object is the root of its UI: it and its descendants that are active in the
/// hierarchy are laid out and painted depth first, a parent before its children and children
/// in order, so later siblings are drawn over earlier ones. A descendant with a canvas of its
/// own is left to that canvas.
///
/// Layout uses a reference size (1080 x 1920): the root rectangle is the view divided by the
/// scale min(view.w / ref.w, view.h / ref.h), so the reference fits the view and any spare
/// room widens the root. Everything below is in reference pixels.
///
/// While active and enabled, the canvas is a paint layer of the runtime's RenderSystem, painted
/// after the world in increasing sort order: it joins when enabled, or at its first frame once
/// a RenderSystem exists, and leaves when disabled or destroyed.
class UICanvas : public Component, public PaintLayer {
 public:
  static constexpr Vec2 kReferenceSize{1080.0f, 1920.0f};

  Vec2 ReferenceSize() const { return referenceSize_; }
  void SetReferenceSize(Vec2 size);
  int SortOrder() const { return sortOrder_; }
  void SetSortOrder(int order) { sortOrder_ = order; }

  /// The view size the canvas lays out for outside painting (ray casts, ViewRect): the Input
  /// service's, so it matches the pointer's pixels; else the last painted one; else the
  /// reference size.
  Vec2 ViewSize() const;
  /// View pixels per reference pixel.
  float ScaleFactor(Vec2 viewSize) const;

  /// Every shown object in paint order, the canvas's own object first. Empty while the canvas
  /// is not active and enabled.
  std::vector<UIPlacement> Layout(Vec2 viewSize) const;
  /// One object's placement, walking only its chain of parents; nothing when the object is not
  /// shown by this canvas.
  std::optional<UIPlacement> PlaceOf(GameObject& object, Vec2 viewSize) const;

  /// Lays out for the painter's view and paints every graphic.
  void Paint(Painter& painter) override;
  int PaintOrder() const override { return sortOrder_; }

  void OnEnable() override;
  void LateUpdate() override;
  void OnDisable() override;

 private:
  UIPlacement Root(Vec2 viewSize) const;
  void LayoutChildren(const UIPlacement& parent, std::vector<UIPlacement>& out) const;

  Vec2 referenceSize_ = kReferenceSize;
  int sortOrder_ = 0;
  Vec2 lastPaintedSize_{};
};

}  // namespace engine
