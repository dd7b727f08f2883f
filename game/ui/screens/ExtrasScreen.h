// ExtrasScreen: sharing, feedback, rating and the maker's social and web pages.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_EXTRAS_GUI, opened from the ready screen; "Back" returns to it.
engine::GameObject* BuildExtrasScreen(const ScreenContext& context);

}  // namespace game
