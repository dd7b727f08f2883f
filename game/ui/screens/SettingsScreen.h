// SettingsScreen: the settings frame: music and sound switches, how to play, about, back.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_SETTINGS_GUI. The switches are sliders in switch mode named "MusicSlider",
/// "SoundSlider" (SoundSectionScript on the screen's root) and "FullscreenSlider"
/// (FullscreenSectionScript; its row is put away without a window), minimum off, maximum on.
engine::GameObject* BuildSettingsScreen(const ScreenContext& context);

}  // namespace game
