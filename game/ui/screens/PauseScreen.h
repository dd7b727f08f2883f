// PauseScreen: the pause menu: resume, restart, settings and quit.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_PAUSE_GUI, a card over a dimmed, frozen game.
engine::GameObject* BuildPauseScreen(const ScreenContext& context);

}  // namespace game
