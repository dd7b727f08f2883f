// UIButton: the click rule.
#include "engine/ui/UIButton.h"

namespace engine {

void UIButton::OnPointerUp(Vec2 /*at*/, bool overSelf) {
  if (overSelf && IsInteractable() && onClick_.HasHandlers()) onClick_.Raise();
}

void UIButton::OnSubmit() {
  if (onClick_.HasHandlers()) onClick_.Raise();
}

}  // namespace engine
