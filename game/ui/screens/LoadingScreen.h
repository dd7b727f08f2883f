// LoadingScreen: the overlay shown while a rewarded ad is being fetched.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_LOADING_UI: "Loading" over a dark dimmer that keeps every touch, with three pulsing dots.
engine::GameObject* BuildLoadingScreen(const ScreenContext& context);

}  // namespace game
