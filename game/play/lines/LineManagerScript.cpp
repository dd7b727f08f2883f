// LineManagerScript: the drawing state machine between the touches, the lines, the ink and the HUD.
#include "game/play/lines/LineManagerScript.h"

#include <string>

#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "game/play/lines/LineScript.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {

using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;
using HudState = GuiManagerInterface::PLAY_HUD_MENU_ANIMATION_STATES;

void LineManagerScript::Start() { ChangeState(LINE_MANAGER_STATE::INITIALIZE); }

void LineManagerScript::ChangeState(LINE_MANAGER_STATE state) {
  currentLineManagerState = state;
  switch (state) {
    case LINE_MANAGER_STATE::INITIALIZE:
      if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
        if (CleanInputManagerScript* input = playManager->CurrentInputManagerScript()) {
          input->OnTouchEvent.Add(this, &LineManagerScript::TouchEvent);
          inputManager = input;
        }
        SubscribeToInkTracker();
      }
      inkAmount = 1.0f;
      ChangeState(LINE_MANAGER_STATE::IDLE);
      break;

    case LINE_MANAGER_STATE::STARTED_DRAWING_PATH:
      if (OnStartedDrawingLine.HasHandlers()) OnStartedDrawingLine.Raise();
      ChangeState(LINE_MANAGER_STATE::DRAWING_PATH);
      LineDrawingStartedSound();
      break;

    case LINE_MANAGER_STATE::DRAWING_PATH:
      // The first line of a run is what starts the run.
      if (PlayManagerInterface* playManager = PlayManagerInterface::Instance();
          playManager && playManager->OnRequestIfGameHasStarted.HasHandlers() &&
          !playManager->OnRequestIfGameHasStarted.Raise() && playManager->OnGameStarted.HasHandlers()) {
        playManager->OnGameStarted.Raise();
      }
      TellHud(HudState::DRAWING_STARTED);
      break;

    case LINE_MANAGER_STATE::STOPPED_DRAWING_PATH:
      // Every DONE_DRAG comes here, also when nothing was drawn: the last line may hear that
      // its drag is done once more.
      if (OnStoppedDrawingLine.HasHandlers()) OnStoppedDrawingLine.Raise();
      if (engine::GameObject* line = currentLine.Get()) {
        if (auto* script = line->GetComponentInChildren<LineScript>(); script && script->DargDone.HasHandlers()) {
          script->DargDone.Raise();
        }
      }
      StoppedDrawingLineSound();
      TellHud(HudState::DRAWING_STOPPED);
      break;

    case LINE_MANAGER_STATE::IDLE:
    case LINE_MANAGER_STATE::INK_OVER:
      break;
  }
}

void LineManagerScript::TouchEvent(const MyTouchEventInfo& info) {
  switch (info.TouchType()) {
    case TOUCH_TYPE::DONE_DRAG:
      ChangeState(LINE_MANAGER_STATE::STOPPED_DRAWING_PATH);
      return;
    case TOUCH_TYPE::DRAG:
      break;
    default:
      return;
  }
  switch (currentLineManagerState) {
    case LINE_MANAGER_STATE::STOPPED_DRAWING_PATH:
      ChangeState(LINE_MANAGER_STATE::IDLE);
      break;
    case LINE_MANAGER_STATE::IDLE:
      StartANewLine(info.TouchPosition());
      break;
    case LINE_MANAGER_STATE::DRAWING_PATH:
      // A line that has not started yet has no listener, and the position is dropped.
      if (engine::GameObject* line = currentLine.Get()) {
        if (auto* script = line->GetComponentInChildren<LineScript>(); script && script->AddPoint.HasHandlers()) {
          script->AddPoint.Raise(info.TouchPosition());
        }
      }
      break;
    case LINE_MANAGER_STATE::INITIALIZE:
    case LINE_MANAGER_STATE::STARTED_DRAWING_PATH:
    case LINE_MANAGER_STATE::INK_OVER:
      break;
  }
}

void LineManagerScript::StartANewLine(engine::Vec3 startPosition) {
  engine::GameObject* line = GetRuntime().Instantiate(lineTemplate);
  currentLine = line;
  if (line) {
    line->SetName("Line" + std::to_string(lineIndex));
    if (auto* script = line->GetComponentInChildren<LineScript>(true)) {
      script->GetTransform().SetPosition(startPosition);
      if (engine::GameObject* debris = script->debriParticles.Get()) {
        debris->GetTransform().SetPosition(startPosition);
        debris->SetActive(false);
      }
    }
    line->SetParent(&GetGameObject(), true);
  }
  ++lineIndex;
  ChangeState(LINE_MANAGER_STATE::STARTED_DRAWING_PATH);
}

void LineManagerScript::InkUpdate(float amount) { inkAmount = amount; }

void LineManagerScript::SubscribeToInkTracker() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  DrawingInkTrackerScript* tracker = playManager ? playManager->DrawingInkTracker() : nullptr;
  if (!tracker) {
    // Between runs (the ready screen, the restart countdown) there is no tank yet, and the next
    // run's starts full: what the last run left here no longer counts.
    subscribedToInkUpdate = false;
    inkAmount = 1.0f;
    return;
  }
  // Each run brings a fresh tracker while this manager stays, so "subscribed" is asked of the
  // tracker in force. A new one starts full and says nothing until its level first moves:
  // its level replaces whatever the last run left here.
  if (subscribedToInkUpdate && tracker->OnInkAmountUpdate.Contains(this, &LineManagerScript::InkUpdate)) return;
  tracker->OnInkAmountUpdate.Add(this, &LineManagerScript::InkUpdate);
  subscribedToInkUpdate = true;
  inkAmount = tracker->FillPercentage();
}

void LineManagerScript::FixedUpdate() {
  if (currentLineManagerState != LINE_MANAGER_STATE::DRAWING_PATH) return;
  // The tracker comes with the run, which the first line starts.
  SubscribeToInkTracker();
  if (inkAmount <= 0.0f) ChangeState(LINE_MANAGER_STATE::INK_OVER);
}

void LineManagerScript::OnDestroy() {
  if (CleanInputManagerScript* input = inputManager.Get()) {
    input->OnTouchEvent.Remove(this, &LineManagerScript::TouchEvent);
  }
  // At shutdown the play manager and its tracker may be gone already.
  if (MySingletonParent::Quitting()) return;
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    if (DrawingInkTrackerScript* tracker = playManager->DrawingInkTracker()) {
      tracker->OnInkAmountUpdate.Remove(this, &LineManagerScript::InkUpdate);
    }
  }
}

void LineManagerScript::TellHud(HudState state) const {
  // Without a play manager or GUI manager the HUD is simply not told.
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (GuiManagerInterface* gui = playManager ? playManager->CurrentGuiManagerScript() : nullptr) gui->TellPlayHud(state);
}

// ---------------------------------------------------------------------------------------------
// Sounds, skipped without an audio manager.

void LineManagerScript::LineDrawingStartedSound() const {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnLineDrawingStarted.Raise();
}

void LineManagerScript::StoppedDrawingLineSound() const {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnStoppedDrawingLine.Raise();
}

}  // namespace game
