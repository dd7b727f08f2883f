// ConfirmScreen: the restart and quit confirmation dialogs.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// GAME_RESTART_CONFIRM_GUI: "Restart" confirms (ConfirmedRestart), "Keep playing" goes back
/// to the pause menu (OnRestartButtonClickedByAccident).
engine::GameObject* BuildRestartConfirmScreen(const ScreenContext& context);
/// GAME_QUIT_CONFIRM_GUI: "Quit" confirms (ConfirmedQuit), "Keep playing" goes back to the
/// pause menu (OnQuitButtonClickedByAccident).
engine::GameObject* BuildQuitConfirmScreen(const ScreenContext& context);
/// GAME_EXIT_CONFIRM_GUI: "Quit game" ends the application (ConfirmedExitGame), "Stay" goes
/// back to the ready screen.
engine::GameObject* BuildExitConfirmScreen(const ScreenContext& context);

}  // namespace game
