// GameplayTimeTrackerScript: counts played time per physics step and announces the score text.
#include "game/play/common/GameplayTimeTrackerScript.h"

#include <cstdio>
#include <limits>

#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {
namespace {

// Float to integer without undefined behaviour on absurdly long runs.
template <class Int>
Int Truncate(float value) {
  constexpr float kMax = static_cast<float>(std::numeric_limits<Int>::max());
  // The comparison is negated so that NaN, which fails every comparison, ends here with zero and
  // the negatives instead of reaching the cast.
  if (!(value > 0.0f)) return 0;
  // As a float the 32-bit maximum 2147483647 rounds up to 2147483648, a value the integer cannot
  // hold. The test therefore has to be >=, since a value equal to the limit would already overflow
  // the cast.
  if (value >= kMax) return std::numeric_limits<Int>::max();
  return static_cast<Int>(value);
}

}  // namespace

GameplayTimeTrackerScript::GameplayTimeTrackerScript(int multiplier) : multiplier(multiplier) {
  RequestCurrentPlayedTime.Remove(this);
  RequestCurrentPlayedTime.Add(this, [this] { return GetCurrentPlayedTime(); });
  ChangeState(STATE::INITIALIZE);
}

void GameplayTimeTrackerScript::ChangeState(STATE state) {
  // Set before the switch, because the passing states call ChangeState again and the nested call
  // must have the last word. START_TIMER, for example, is stored first and then replaced by
  // UPDATING_TIMER before the outer call returns.
  currentState = state;
  switch (state) {
    case STATE::INITIALIZE:
      elapsedTimeF = 0.0f;
      ChangeState(STATE::NONE);
      break;
    case STATE::START_TIMER:
    case STATE::RESUME_TIMER:
      ChangeState(STATE::UPDATING_TIMER);
      break;
    case STATE::STOP_TIMER:
    case STATE::PAUSE_TIMER:
      ChangeState(STATE::NONE);
      break;
    case STATE::UPDATING_TIMER:
    case STATE::NONE:
      break;
  }
}

void GameplayTimeTrackerScript::OnUpdate(float fixedDeltaTime) {
  if (currentState != STATE::UPDATING_TIMER) return;
  // The factor is asked for anew on every step, so the power-up scales only the steps during which
  // it is active and never the time already gathered. With a multiplier of 2, a step of 0.02 s
  // adds 0.04 s, which is 4 points instead of 2.
  elapsedTimeF += static_cast<float>(GetMultiplier()) * fixedDeltaTime;
  if (OnGameplayTimeUpdate.HasHandlers()) {
    // The text goes through 32 bits and stops at 2147483647, while GetCurrentPlayedTime truncates
    // the same product to 64 bits.
    OnGameplayTimeUpdate.Raise(FormatScore(Truncate<std::int32_t>(elapsedTimeF * 100.0f)));
  }
}

std::int64_t GameplayTimeTrackerScript::GetCurrentPlayedTime() const {
  return Truncate<std::int64_t>(elapsedTimeF * 100.0f);
}

int GameplayTimeTrackerScript::GetMultiplier() const {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  GuiManagerInterface* gui = playManager ? playManager->CurrentGuiManagerScript() : nullptr;
  if (gui && gui->OnRequestPowerUpStatus.HasHandlers() &&
      gui->OnRequestPowerUpStatus.Raise(GuiManagerInterface::POWERUP_TYPE::TIME_MULTIPLIER)) {
    return multiplier;
  }
  return 1;
}

std::string GameplayTimeTrackerScript::FormatScore(std::int32_t score) {
  // The longest 32-bit value takes eleven characters with its sign, so sixteen bytes hold it and
  // the terminator.
  char text[16];
  std::snprintf(text, sizeof text, "%08d", static_cast<int>(score));
  return text;
}

}  // namespace game
