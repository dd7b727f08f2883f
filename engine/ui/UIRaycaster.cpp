// UIRaycaster: a point test over the canvas's layout, walked back to front reversed.
#include "engine/ui/UIRaycaster.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIGraphic.h"

namespace engine {
namespace {

// Left and top edges belong to the rectangle, right and bottom ones to the next.
bool Contains(const PixelRect& r, Vec2 p) {
  return p.x >= r.x && p.y >= r.y && p.x < r.x + r.w && p.y < r.y + r.h;
}

}  // namespace

std::vector<UIHit> UIRaycaster::Raycast(Vec2 viewPixel) const {
  std::vector<UIHit> hits;
  const UICanvas* canvas = GetComponent<UICanvas>();
  if (!IsActiveAndEnabled() || !canvas || !canvas->IsActiveAndEnabled()) return hits;
  const std::vector<UIPlacement> layout = canvas->Layout(canvas->ViewSize());
  for (auto it = layout.rbegin(); it != layout.rend(); ++it) {
    if (!it->blocksRaycasts || !Contains(it->view, viewPixel)) continue;
    const std::vector<UIGraphic*> graphics = it->object->GetComponents<UIGraphic>();
    // Graphics on one object paint in component order, so the last is in front.
    for (auto g = graphics.rbegin(); g != graphics.rend(); ++g) {
      if (!(*g)->RaycastTarget() || !(*g)->IsActiveAndEnabled()) continue;
      hits.push_back({it->object, *g, it->object->Tag(), it->view, canvas->SortOrder()});
    }
  }
  return hits;
}

bool UIRaycaster::AnyTagged(const std::vector<UIHit>& hits, std::string_view tag) {
  for (const UIHit& hit : hits) {
    if (hit.tag == tag) return true;
  }
  return false;
}

}  // namespace engine
