// CountdownTimerUIScript: one routine loses a second at a time; Update notices the end.
#include "game/ui/CountdownTimerUIScript.h"

#include <string>

#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

void CountdownTimerUIScript::OnEnable() {
  finished = false;
  currentCount = pauseCounterStartAt;
  UpdateCounter();
  countdown = StartRoutine(LoseTime());
}

void CountdownTimerUIScript::OnDisable() { StopRoutine(countdown); }

void CountdownTimerUIScript::UpdateCounter() {
  if (engine::UIText* text = restartCounterText.Get()) text->SetText(std::to_string(currentCount));
}

engine::Routine CountdownTimerUIScript::LoseTime() {
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    --currentCount;
    UpdateCounter();
    if (currentCount <= 0) co_return;
  }
}

void CountdownTimerUIScript::Update() {
  if (finished || currentCount > 0) return;
  // Once per opening: the screen stays active through its close animation, and a count that
  // started at 0 would otherwise call again on every one of those frames.
  finished = true;
  StopRoutine(countdown);
  if (engine::UIText* text = restartCounterText.Get()) text->SetText("Go!");
  currentCount = pauseCounterStartAt;
  if (GuiManagerScript* gui = GuiManagerScript::Current()) CountdownOver(*gui);
}

}  // namespace game
