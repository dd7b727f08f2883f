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
      SetUpListening();
      inkAmount = 1.0f;
      ChangeState(LINE_MANAGER_STATE::IDLE);
      break;

    case LINE_MANAGER_STATE::STARTED_DRAWING_PATH:
      if (OnStartedDrawingLine.HasHandlers()) OnStartedDrawingLine.Raise();
      ChangeState(LINE_MANAGER_STATE::DRAWING_PATH);
      LineDrawingStartedSound();
      break;

    case LINE_MANAGER_STATE::DRAWING_PATH:
      if (!ReportsToTheRun()) break;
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
      waitingDragDone = true;
      FlushToLine();
      StoppedDrawingLineSound();
      if (ReportsToTheRun()) TellHud(HudState::DRAWING_STOPPED);
      break;

    case LINE_MANAGER_STATE::IDLE:
    case LINE_MANAGER_STATE::INK_OVER:
      break;
  }
}

void LineManagerScript::SetUpListening() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (CleanInputManagerScript* input = playManager->CurrentInputManagerScript()) {
    input->OnTouchEvent.Add(this, &LineManagerScript::TouchEvent);
    inputManager = input;
  }
  SubscribeToInkTracker();
}

void LineManagerScript::TouchEvent(const MyTouchEventInfo& info) {
  const TOUCH_TYPE type = info.TouchType();
  if (type != TOUCH_TYPE::DRAG && type != TOUCH_TYPE::DONE_DRAG) return;
  const std::vector<engine::Vec3> path =
      info.DragPath().empty() ? std::vector<engine::Vec3>{info.TouchPosition()} : info.DragPath();
  const bool idle = currentLineManagerState == LINE_MANAGER_STATE::IDLE ||
                    currentLineManagerState == LINE_MANAGER_STATE::STOPPED_DRAWING_PATH;
  // A flick can end before its first DRAG: its DONE_DRAG carries the whole stroke.
  const bool flick = type == TOUCH_TYPE::DONE_DRAG && info.DragPath().size() >= 2;
  if (idle && (type == TOUCH_TYPE::DRAG || flick)) {
    ChangeState(LINE_MANAGER_STATE::IDLE);
    StartANewLine(path.front());
  }
  if (currentLineManagerState == LINE_MANAGER_STATE::DRAWING_PATH) Feed(path);
  if (type == TOUCH_TYPE::DONE_DRAG) ChangeState(LINE_MANAGER_STATE::STOPPED_DRAWING_PATH);
}

void LineManagerScript::Feed(const std::vector<engine::Vec3>& positions) {
  if (!currentLine.Get()) return;
  waitingPoints.insert(waitingPoints.end(), positions.begin(), positions.end());
  FlushToLine();
}

void LineManagerScript::FlushToLine() {
  engine::GameObject* line = currentLine.Get();
  LineScript* script = line ? line->GetComponentInChildren<LineScript>() : nullptr;
  if (!script) {
    waitingPoints.clear();
    waitingDragDone = false;
    return;
  }
  // A line listens from its start, the frame after it is made.
  if (!script->AddPoint.HasHandlers()) return;
  for (const engine::Vec3& point : std::vector<engine::Vec3>(std::move(waitingPoints))) script->AddPoint.Raise(point);
  waitingPoints.clear();
  if (waitingDragDone && script->DargDone.HasHandlers()) script->DargDone.Raise();
  waitingDragDone = false;
}

void LineManagerScript::Update() {
  if (!waitingPoints.empty() || waitingDragDone) FlushToLine();
}

void LineManagerScript::StartANewLine(engine::Vec3 startPosition) {
  engine::GameObject* line = GetRuntime().Instantiate(lineTemplate);
  currentLine = line;
  waitingPoints.clear();
  waitingDragDone = false;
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
  if (HasWaitingPositions()) FlushToLine();
  if (currentLineManagerState != LINE_MANAGER_STATE::DRAWING_PATH) return;
  // The tracker comes with the run, which the first line starts.
  SubscribeToInkTracker();
  StopDrawingWhenInkIsOut();
}

void LineManagerScript::StopDrawingWhenInkIsOut() {
  if (currentLineManagerState == LINE_MANAGER_STATE::DRAWING_PATH && inkAmount <= 0.0f) {
    ChangeState(LINE_MANAGER_STATE::INK_OVER);
  }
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
