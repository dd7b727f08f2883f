// SettingsScreen: the settings frame: music and sound switches, how to play, about, back.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_SETTINGS_GUI. The two switches are sliders named "MusicSlider" and "SoundSlider"
/// (minimum off, maximum on), laid out and shown on; what they switch is wired by the sound
/// settings component.
engine::GameObject* BuildSettingsScreen(const ScreenContext& context);

}  // namespace game
