// RelifeScreen: the second-chance offer: a quote, its author, the draining timer ring and two choices.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_RELIFE_GUI. Carries RelifeUiScript; the open animation ends with its
/// OPEN_ANIMATION_OVER event, after which the "loopedidle" trigger makes the timer breathe
/// until the offer closes. "Watch an ad to continue" accepts (OnGameRelifeOptionSelected),
/// "No thanks" declines (OnGameOverConfirmedButtonPress).
engine::GameObject* BuildRelifeScreen(const ScreenContext& context);

}  // namespace game
