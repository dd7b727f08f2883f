// InkManagerScript: fills the ink bar's image to the announced level.
#include "game/play/lines/InkManagerScript.h"

#include "engine/ui/UIImage.h"

namespace game {

void InkManagerScript::Start() { OnInkUpdate.Add(this, &InkManagerScript::InkUpdate); }

void InkManagerScript::OnDestroy() { OnInkUpdate.Remove(this, &InkManagerScript::InkUpdate); }

void InkManagerScript::InkUpdate(float amount) {
  if (engine::UIImage* image = fillImage.Get()) image->SetFillAmount(amount);
}

}  // namespace game
