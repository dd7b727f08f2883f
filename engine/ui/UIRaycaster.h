// UIRaycaster: finds every UI element of its canvas under a point of the view, front to back.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"

namespace engine {

class GameObject;
class UICanvas;
class UIGraphic;

/// One element under the point.
struct UIHit {
  Ref<GameObject> object;
  Ref<UIGraphic> graphic;
  /// The element's object's tag when it was hit (the game marks elements that keep touches
  /// off the play field by tag).
  std::string tag;
  /// Where the element is, in view pixels.
  PixelRect rect;
  /// Its canvas's sort order.
  int sortOrder = 0;
};

/// On a canvas's object. Only graphics that are ray-cast targets, active and enabled, not under
/// a canvas group that stops ray casts, count, and only while the canvas and this component
/// are active and enabled; switching the ray caster off makes the whole canvas let touches
/// through. An element is hit anywhere in its rectangle, also where it is transparent.
class UIRaycaster : public Component {
 public:
  /// The elements under `viewPixel` (view pixels, as Input gives the pointer), front first:
  /// the reverse of paint order.
  std::vector<UIHit> Raycast(Vec2 viewPixel) const;

  /// Whether any hit carries `tag`.
  static bool AnyTagged(const std::vector<UIHit>& hits, std::string_view tag);
};

}  // namespace engine
