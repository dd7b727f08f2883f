// PickupLifetime: the leaving states, the whole-second countdown and the blink of the renderers.
#include "game/play/common/PickupLifetime.h"

#include "engine/render/Renderer.h"

namespace game {

bool PickupLifetime::IsLeaving(STATE state) {
  return state == STATE::CAUGHT_BY_HERO || state == STATE::DESTROYED || state == STATE::DECAYED ||
         state == STATE::DECAYED_AND_DESTROYED;
}

// The reference is used again after each wait, so the caller's variable must outlive the routine.
// Starting from 2.5 it goes to 1.5, 0.5 and then 0, ending after three seconds.
engine::Routine PickupLifetime::CountDown(float& secondsLeft) {
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    secondsLeft -= 1.0f;
    if (secondsLeft <= 0.0f) {
      secondsLeft = 0.0f;
      co_return;
    }
  }
}

engine::Routine PickupLifetime::Blink(const float& secondsLeft, const std::vector<engine::Ref<engine::Renderer>>& renderers,
                                      bool& blinking) {
  blinking = true;
  // The condition is read afresh after each wait, so a change to the caller's seconds ends the
  // blinking. Called with more than 1 left, the loop never runs, yet `blinking` stays set.
  while (secondsLeft > 0.0f && secondsLeft <= 1.0f) {
    co_await engine::WaitForSeconds(0.1);
    for (const engine::Ref<engine::Renderer>& renderer : renderers) {
      if (engine::Renderer* r = renderer.Get()) r->SetEnabled(!r->Enabled());
    }
  }
}

}  // namespace game
