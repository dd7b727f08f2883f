// UIGraphic: the colour a graphic draws with.
#include "engine/ui/UIGraphic.h"

#include <algorithm>

namespace engine {

Color UIGraphic::DrawColor(float groupAlpha) const {
  Color c = color_ * stateTint_;
  c.a *= std::clamp(groupAlpha, 0.0f, 1.0f);
  return c;
}

}  // namespace engine
