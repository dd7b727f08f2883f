// ParallaxManagerScript: arrow keys to the background's scroll speed.
#include "game/flow/ParallaxManagerScript.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"

namespace game {

// Left wins when both arrows are held. The speed is written on every update, zero included, so a
// speed set elsewhere lasts only until this component's next update.
void ParallaxManagerScript::Update() {
  BackgroundScript* background = parallax.Get();
  if (!background) return;
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (input && input->GetKey("Left")) {
    background->SetSpeed(speed);
  } else if (input && input->GetKey("Right")) {
    background->SetSpeed(-speed);
  } else {
    background->SetSpeed(0.0f);
  }
}

}  // namespace game
