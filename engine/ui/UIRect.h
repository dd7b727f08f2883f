// UIRect: where a UI element sits inside its parent's rectangle: anchors, pivot, position and size.
#pragma once

#include "engine/render/Painter.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"

namespace engine {

/// All in reference pixels of the canvas (1080 x 1920 by default), y down, and in fractions of
/// the parent's rectangle for anchors and pivot ((0, 0) top left, (1, 1) bottom right).
///
/// The anchors mark a box in the parent: anchorMin = anchorMax pins the element to a point,
/// anchorMin (0, 0) with anchorMax (1, 1) stretches it with the parent. The element's size is
/// the anchor box's size plus sizeDelta (so with pinned anchors sizeDelta is the size, and with
/// stretched ones it is minus the margins); its pivot lands on the pivot's point of the anchor
/// box moved by anchoredPosition.
///
/// On top of that layout the object's Transform applies, so animation tracks move UI the same
/// way they move anything else: the local position's x and y shift the element (reference
/// pixels, y down), and the local scale's x and y scale it and its children about the pivot.
/// Rotation is not used.
class UIRect : public Component {
 public:
  Vec2 AnchorMin() const { return anchorMin_; }
  Vec2 AnchorMax() const { return anchorMax_; }
  Vec2 Pivot() const { return pivot_; }
  Vec2 AnchoredPosition() const { return anchoredPosition_; }
  Vec2 SizeDelta() const { return sizeDelta_; }

  void SetAnchors(Vec2 min, Vec2 max) { anchorMin_ = min; anchorMax_ = max; }
  void SetAnchorMin(Vec2 min) { anchorMin_ = min; }
  void SetAnchorMax(Vec2 max) { anchorMax_ = max; }
  void SetPivot(Vec2 pivot) { pivot_ = pivot; }
  void SetAnchoredPosition(Vec2 position) { anchoredPosition_ = position; }
  void SetSizeDelta(Vec2 delta) { sizeDelta_ = delta; }

  /// Pinned at one anchor point with a fixed size; the pivot defaults to the anchor point.
  void Pin(Vec2 anchor, Vec2 size, Vec2 position = {});
  void Pin(Vec2 anchor, Vec2 size, Vec2 position, Vec2 pivot);
  /// Stretched over the parent with margins (left, top, right, bottom) in reference pixels.
  void Stretch(float left = 0.0f, float top = 0.0f, float right = 0.0f, float bottom = 0.0f);

  /// The rectangle this element takes in `parent` (the parent's own unscaled rectangle),
  /// before the Transform is applied.
  PixelRect PlaceIn(const PixelRect& parent) const;
  /// Where the pivot lands in `parent` for an element placed at `placed`.
  Vec2 PivotPoint(const PixelRect& placed) const;

  /// The element's rectangle in view pixels, laid out now by its canvas for the canvas's view
  /// size (Transform included); empty when the element is not shown by an active canvas.
  PixelRect ViewRect() const;

 private:
  Vec2 anchorMin_{0.5f, 0.5f};
  Vec2 anchorMax_{0.5f, 0.5f};
  Vec2 pivot_{0.5f, 0.5f};
  Vec2 anchoredPosition_{};
  Vec2 sizeDelta_{100.0f, 100.0f};
};

}  // namespace engine
