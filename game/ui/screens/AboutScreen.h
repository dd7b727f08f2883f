// AboutScreen: the about frame: the title, the version, the maker and the privacy page.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_ABOUT_GUI. "VersionText" reads "v" and the app's version.
engine::GameObject* BuildAboutScreen(const ScreenContext& context);

}  // namespace game
