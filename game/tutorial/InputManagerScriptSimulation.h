// InputManagerScriptSimulation: the touch slot that only a script's simulated finger moves.
#pragma once

#include "game/play/input/InputManagerScript.h"

namespace game {

/// The tutorial's and the story's input: an InputManagerScript in simulated mode from the
/// start that never hears real fingers. At creation it joins the injection hook and its own five
/// simulation events (state NONE, both simulation flags cleared); its per-frame work is the
/// simulated mode's. It leaves nothing when destroyed: everything it joined is its own.
class InputManagerScriptSimulation : public InputManagerScript {
 public:
  InputManagerScriptSimulation() { isSimulated = true; }

  void Awake() override;
  void OnDestroy() override {}
};

}  // namespace game
