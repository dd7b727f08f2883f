// ReadyToStartUIScript: when the drag-to-draw hint shows and hides.
#include "game/ui/ReadyToStartUIScript.h"

#include "engine/runtime/Time.h"
#include "game/core/MyPrefs.h"

namespace game {

void ReadyToStartUIScript::ShowDragToDraw(bool ignorePlayCount) {
  engine::GameObject* hint = dragToDrawObject.Get();
  if (!hint) return;
  if (ignorePlayCount || static_cast<float>(MyPrefs::GetGamePlayedCount()) <= maxTimeToForceHintFromFirstLaunch) {
    hint->SetActive(true);
    // The text comes back with the hint: closing the screen hid it along with the hint.
    if (engine::GameObject* extras = howToDrawTextHintImages.Get()) extras->SetActive(true);
    showingHint = true;
  } else {
    HideDragToDraw();
  }
}

void ReadyToStartUIScript::HideDragToDraw() {
  engine::GameObject* hint = dragToDrawObject.Get();
  if (!hint) return;
  hint->SetActive(false);
  if (engine::GameObject* extras = howToDrawTextHintImages.Get()) extras->SetActive(false);
}

void ReadyToStartUIScript::Awake() { ShowDragToDraw(false); }

void ReadyToStartUIScript::OnEnable() { ShowDragToDraw(false); }

void ReadyToStartUIScript::Update() {
  if (showingHint) return;
  currentTime += GetTime().DeltaTime();
  if (currentTime > cooldownPeriodForHintDisplay) coolDownPeriodReached = true;
  if (coolDownPeriodReached) ShowDragToDraw(true);
}

void ReadyToStartUIScript::OnDisable() { HideDragToDraw(); }

void ReadyToStartUIScript::OnDestroy() { HideDragToDraw(); }

}  // namespace game
