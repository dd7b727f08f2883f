// DrawingInkTrackerScript: spends ink per step while drawing, refills it otherwise and on catches.
#include "game/play/lines/DrawingInkTrackerScript.h"

#include <algorithm>

#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/lines/LineManagerScript.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {

DrawingInkTrackerScript::DrawingInkTrackerScript() : playManager(PlayManagerInterface::Instance()) {
  ChangeState(STATE::INITIALIZE);
}

DrawingInkTrackerScript::~DrawingInkTrackerScript() { Listen(false); }

void DrawingInkTrackerScript::ChangeState(STATE state) {
  currentState = state;
  switch (state) {
    case STATE::INITIALIZE:
      // No announcement here: the first one comes with the first change.
      fillPercentage = 1.0f;
      currentWithTimeIncrease = withTimeIncrease;
      currentOnDiamondCatchIncrease = onDiamondCatchIncrease;
      Listen(true);
      ChangeState(STATE::IDLE);
      break;
    case STATE::GAME_QUIT:
      Listen(false);
      break;
    case STATE::IDLE:
    case STATE::DRAWING_LINE:
    case STATE::NOT_DRAWING_LINE:
      break;
  }
}

void DrawingInkTrackerScript::OnUpdate(float /*fixedDeltaTime*/) {
  ReadDifficulty();
  switch (currentState) {
    case STATE::NOT_DRAWING_LINE:
      UpdateInkAmount(InkRefillActive() ? 3.0f * withTimeIncrease : currentWithTimeIncrease);
      break;
    case STATE::DRAWING_LINE:
      // The refill power-up outweighs drawing: the level never drops while it lasts.
      UpdateInkAmount(InkRefillActive() ? 3.0f * withTimeIncrease : -defaultDecrease);
      break;
    case STATE::INITIALIZE:
    case STATE::IDLE:
    case STATE::GAME_QUIT:
      break;
  }
}

void DrawingInkTrackerScript::UpdateInkAmount(float amount) {
  fillPercentage = std::clamp(fillPercentage + amount, 0.0f, 1.0f);
  if (OnInkAmountUpdate.HasHandlers()) OnInkAmountUpdate.Raise(fillPercentage);
}

void DrawingInkTrackerScript::ReadDifficulty() {
  // Without a difficulty manager, or with a curve left empty, the rate in force stays.
  const DifficultyManagerScript* difficulty = DifficultyManagerScript::Current();
  if (!difficulty) return;
  const float level = difficulty->currentDifficultyLevel;
  if (!difficulty->difficutyWithTimeIncreaseMap.Empty()) {
    currentWithTimeIncrease = difficulty->difficutyWithTimeIncreaseMap.Evaluate(level);
  }
  if (!difficulty->difficutyOnDiamondCatchTimeIncreaseMap.Empty()) {
    currentOnDiamondCatchIncrease = difficulty->difficutyOnDiamondCatchTimeIncreaseMap.Evaluate(level);
  }
}

void DrawingInkTrackerScript::Listen(bool listen) {
  if (listen == listening) return;
  listening = listen;
  // This is no engine object: every listener is removed by hand, from the objects it was put on.
  if (listen) {
    PlayManagerInterface* owner = playManager.Get();
    if (!owner) return;
    owner->OnADiamondEarnedUpdate.Add(this, &DrawingInkTrackerScript::HeroCaughtADiamond);
    lineManager = owner->CurrentLineManagerScript();
    if (LineManagerScript* manager = lineManager.Get()) {
      manager->OnStartedDrawingLine.Add(this, &DrawingInkTrackerScript::StartedDrawingLine);
      manager->OnStoppedDrawingLine.Add(this, &DrawingInkTrackerScript::StoppedDrawingLine);
    }
    return;
  }
  if (PlayManagerInterface* owner = playManager.Get()) {
    owner->OnADiamondEarnedUpdate.Remove(this, &DrawingInkTrackerScript::HeroCaughtADiamond);
  }
  if (LineManagerScript* manager = lineManager.Get()) {
    manager->OnStartedDrawingLine.Remove(this, &DrawingInkTrackerScript::StartedDrawingLine);
    manager->OnStoppedDrawingLine.Remove(this, &DrawingInkTrackerScript::StoppedDrawingLine);
  }
  lineManager.Reset();
}

bool DrawingInkTrackerScript::InkRefillActive() const {
  PlayManagerInterface* owner = playManager.Get();
  GuiManagerInterface* gui = owner ? owner->CurrentGuiManagerScript() : nullptr;
  return gui && gui->OnRequestPowerUpStatus.HasHandlers() &&
         gui->OnRequestPowerUpStatus.Raise(GuiManagerInterface::POWERUP_TYPE::INK_REFILL);
}

}  // namespace game
