// LineManagerScriptSimulation: turns a scripted finger's drags into lines, without a run.
#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "game/play/lines/LineManagerScript.h"

namespace game {

/// The line manager of the tutorial and the story. Touch handling, line making and the states
/// are LineManagerScript's (its lineTemplate holds a LineScriptSimulation); what differs:
/// - set-up listens to the InputManagerScriptSimulation on localInputManager when
///   useLocalInputManager is set (nothing else), otherwise to the play manager's input manager
///   and, when the run's ink tracker exists at that moment, to it, once and never retried;
/// - drawing never starts a run and never tells the HUD;
/// - each physics step while drawing only checks the ink;
/// - it leaves nothing when destroyed.
class LineManagerScriptSimulation : public LineManagerScript {
 public:
  bool useLocalInputManager = false;
  /// The object carrying the InputManagerScriptSimulation to listen to.
  engine::Ref<engine::GameObject> localInputManager;

  void FixedUpdate() override;
  void OnDestroy() override {}

 protected:
  void SetUpListening() override;
  bool ReportsToTheRun() const override { return false; }
};

}  // namespace game
