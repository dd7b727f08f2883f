// ReadyScreen: the ready-to-start screen: the drag-to-draw hint and the main menu's buttons.
#pragma once

#include "game/ui/screens/ScreenStyle.h"

namespace game {

/// READY_TO_START_GUI. The title is a world object above it (the GUI manager reveals it);
/// the middle of the screen is left free for the first line, which starts the run, and the
/// screen itself lets touches through everywhere but on its buttons.
///
/// Carries ReadyToStartUIScript, with the animated drag-to-draw hint ("DragHint") and its
/// note ("DragHint/StartNote"). Buttons: how to play, story, extras, settings,
/// leaderboards, achievements, and "Quit game" (asks before leaving the application).
engine::GameObject* BuildReadyScreen(const ScreenContext& context);

}  // namespace game
