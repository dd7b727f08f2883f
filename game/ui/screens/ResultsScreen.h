// ResultsScreen: the game-over results: time score, diamonds, final score, the new-best mark and what next.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_GAME_OVER_GUI. Carries GameoverUIScript; the open animation ends with its
/// OPEN_COMPLETED event, and the "isHighscore" / "isNotHighScore" bools it sets then pick the
/// branch: a new best pops the "New best!" mark in and pulses the final score. Buttons: play
/// again, main menu, leaderboards, share.
engine::GameObject* BuildResultsScreen(const ScreenContext& context);

}  // namespace game
