// CountdownScreen: the two countdowns, before a restarted run and before play resumes after a second chance.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_RESTART_TIMER_UI, with GameRestartedTimerUIScript counting from `startAt`.
engine::GameObject* BuildRestartCountdownScreen(const ScreenContext& context, int startAt);
/// GAME_SECOND_CHANCE_RESUME_TIMER_UI, with GameResumedTimerUIScript counting from `startAt`.
engine::GameObject* BuildResumeCountdownScreen(const ScreenContext& context, int startAt);

}  // namespace game
