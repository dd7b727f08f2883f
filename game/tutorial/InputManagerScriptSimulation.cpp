// InputManagerScriptSimulation: joins the injection hook and the simulation events, and nothing else.
#include "game/tutorial/InputManagerScriptSimulation.h"

namespace game {

void InputManagerScriptSimulation::Awake() {
  SubscribeInjectionHook();
  ChangeState(TOUCH_TYPE::NONE);
  SubscribeSimulationEvents();
}

}  // namespace game
