// BackButtonScript: Escape as the phone's back button: pause a run, go back on a menu, resume from the pause menu.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

class GuiManagerScript;

/// One in the play scene. Each Escape press does what the back button does on a phone, by
/// pressing the button that the player would press on the screen shown (the top of the menu
/// stack):
/// - a run being played (the HUD, GAME_PLAYING): pause; the pause menu: resume, so a second
///   Escape undoes the first;
/// - settings, extras, help and about: back;
/// - the two confirmations: keep playing (back to the pause menu);
/// - the second-chance offer: no thanks; the results: main menu;
/// - the story or the how-to-play scene over the play scene: their back button;
/// - the ready screen: the "leave the game?" dialog, where a second Escape stays.
/// The countdowns, the loading overlay and the title reveal ignore it.
class BackButtonScript : public engine::Component {
 public:
  /// What an Escape press does now; false when it does nothing.
  static bool PressBack(GuiManagerScript& gui);

  void Update() override;
};

}  // namespace game
