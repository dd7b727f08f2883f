// BackButtonScript: maps Escape to the button of the screen shown.
#include "game/ui/BackButtonScript.h"

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

// Turns one back press into a call to the matching button handler of the GUI manager. Update polls
// the input and passes the press on only when a current GUI manager exists. PressBack looks first
// for a scene loaded over the game, then at the top of the menu stack, and for the HUD and pause
// screens also at the play state. Its result tells whether a handler was called.
bool BackButtonScript::PressBack(GuiManagerScript& gui) {
  engine::SceneManager& scenes = gui.GetRuntime().Scenes();
  // These scenes are tested before the stack, which may still hold an entry of its own; otherwise
  // the press would act on the screen underneath. If both are loaded, the intro wins.
  if (scenes.IsLoaded(PlayManagerInterface::kIntroCutSceneName)) {
    gui.OnQuitFromStory();
    return true;
  }
  if (scenes.IsLoaded(PlayManagerInterface::kHowToPlaySceneName)) {
    gui.OnHelpSceneBackPressed();
    return true;
  }

  const GameMenuGUIStackManagerScript* stack = gui.gameMenuManager.Get();
  if (!stack || stack->MenuStack().empty()) return false;
  const PlayManagerInterface* play = PlayManagerInterface::Instance();
  // Without a play manager the state reads as PLAYING_INTRO, which fails both checks below: the
  // HUD and pause menu ignore the press, while the other screens still answer it.
  const auto playState = play ? play->CurrentPlayState() : PlayManagerInterface::PLAY_STATE::PLAYING_INTRO;
  switch (stack->MenuStack().back()) {
    case GUIMenuState::GAME_PLAY_GUI:
      // Screen and play state must agree: with the HUD on top but the state at GAME_PAUSE, nothing
      // is called.
      if (playState != PlayManagerInterface::PLAY_STATE::GAME_PLAYING) return false;
      gui.OnPauseButtonPress();
      return true;
    case GUIMenuState::GAME_PAUSE_GUI:
      if (playState != PlayManagerInterface::PLAY_STATE::GAME_PAUSE) return false;
      gui.OnResumeButtonPress();
      return true;
    case GUIMenuState::GAME_SETTINGS_GUI:
    case GUIMenuState::GAME_EXTRAS_GUI:
    case GUIMenuState::GAME_HELP_GUI:
    case GUIMenuState::GAME_ABOUT_GUI:
      gui.OnBackPressed();
      return true;
    case GUIMenuState::GAME_RESTART_CONFIRM_GUI:
      gui.OnRestartButtonClickedByAccident();
      return true;
    case GUIMenuState::GAME_QUIT_CONFIRM_GUI:
      gui.OnQuitButtonClickedByAccident();
      return true;
    case GUIMenuState::GAME_RELIFE_GUI:
      gui.OnGameOverConfirmedButtonPress();
      return true;
    case GUIMenuState::GAME_GAME_OVER_GUI:
      gui.OnMainMenuClciked();
      return true;
    case GUIMenuState::READY_TO_START_GUI:
      gui.OnExitGameButtonPressed();
      return true;
    case GUIMenuState::GAME_EXIT_CONFIRM_GUI:
      gui.OnExitGameCancelled();
      return true;
    case GUIMenuState::GAME_TITLE_GUI:
    case GUIMenuState::GAME_RESTART_TIMER_UI:
    case GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI:
    case GUIMenuState::GAME_LOADING_UI:
    case GUIMenuState::GAME_STATS_GUI:
    case GUIMenuState::GAME_RATE_US_GUI:
    case GUIMenuState::GAME_FEEDBACK_GUI:
    case GUIMenuState::GAME_STORY_GUI:
      break;
  }
  return false;
}

void BackButtonScript::Update() {
  const engine::Input* input = GetRuntime().GetService<engine::Input>();
  if (!input || !input->BackPressed()) return;
  if (GuiManagerScript* gui = GuiManagerScript::Current()) PressBack(*gui);
}

}  // namespace game
