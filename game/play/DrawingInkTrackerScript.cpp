// DrawingInkTrackerScript: spends ink per step while drawing, refills it otherwise and on catches.
#include "game/play/DrawingInkTrackerScript.h"

#include <algorithm>

#include "game/flow/PlayManagerScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

DrawingInkTrackerScript::DrawingInkTrackerScript() : playManager(PlayManagerScript::Instance()) {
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
  // The difficulty manager's two refill curves, read at its current level, replace
  // currentWithTimeIncrease and currentOnDiamondCatchIncrease here once that manager exists;
  // until then the base values stay in force.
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

void DrawingInkTrackerScript::Listen(bool listen) {
  if (listen == listening) return;
  listening = listen;
  // The line manager's OnStartedDrawingLine and OnStoppedDrawingLine are joined to
  // StartedDrawingLine and StoppedDrawingLine here once the line manager exists; until then it
  // calls them directly.
  PlayManagerScript* owner = playManager.Get();
  if (!owner) return;
  if (listen) {
    owner->OnADiamondEarnedUpdate.Add(this, &DrawingInkTrackerScript::HeroCaughtADiamond);
  } else {
    owner->OnADiamondEarnedUpdate.Remove(this, &DrawingInkTrackerScript::HeroCaughtADiamond);
  }
}

bool DrawingInkTrackerScript::InkRefillActive() const {
  PlayManagerScript* owner = playManager.Get();
  GuiManagerScript* gui = owner ? owner->CurrentGuiManagerScript() : nullptr;
  return gui && gui->OnRequestPowerUpStatus.HasHandlers() &&
         gui->OnRequestPowerUpStatus.Raise(GuiManagerScript::POWERUP_TYPE::INK_REFILL);
}

}  // namespace game
