// HelpScreen: the how-to-play frame opened from the settings: the controls and pieces in short lines.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_HELP_GUI: one line per rule, each with its picture, and a back button.
engine::GameObject* BuildHelpScreen(const ScreenContext& context);

}  // namespace game
