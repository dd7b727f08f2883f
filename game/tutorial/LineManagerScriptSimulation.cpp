// LineManagerScriptSimulation: its own set-up and its ink-only physics step.
#include "game/tutorial/LineManagerScriptSimulation.h"

#include "game/play/common/PlayManagerInterface.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/tutorial/InputManagerScriptSimulation.h"

namespace game {

// Connects a line manager to its finger and drives its physics step without a run. SetUpListening
// picks one source, the local simulated input or the play manager's, and a missing local input
// does not fall back to the other. From then on touches reach the inherited TouchEvent, while
// FixedUpdate flushes waiting positions to the line before it checks the ink.
void LineManagerScriptSimulation::SetUpListening() {
  if (useLocalInputManager) {
    engine::GameObject* object = localInputManager.Get();
    if (auto* input = object ? object->GetComponent<InputManagerScriptSimulation>() : nullptr) {
      input->OnTouchEvent.Add(static_cast<LineManagerScript*>(this), &LineManagerScript::TouchEvent);
    }
    return;
  }
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (CleanInputManagerScript* input = playManager->CurrentInputManagerScript()) {
    input->OnTouchEvent.Add(static_cast<LineManagerScript*>(this), &LineManagerScript::TouchEvent);
  }
  if (playManager->DrawingInkTracker()) SubscribeToInkTracker();
}

void LineManagerScriptSimulation::FixedUpdate() {
  if (HasWaitingPositions()) FlushToLine();
  StopDrawingWhenInkIsOut();
}

}  // namespace game
