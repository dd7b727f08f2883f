// UICanvasGroup: the alpha kept in range.
#include "engine/ui/UICanvasGroup.h"

#include <algorithm>
#include <cmath>

namespace engine {

void UICanvasGroup::SetAlpha(float alpha) {
  alpha_ = std::isfinite(alpha) ? std::clamp(alpha, 0.0f, 1.0f) : 0.0f;
}

}  // namespace engine
