// GameMenuGUIStackManagerScript: the stack through which every screen of the play scene opens and closes.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "game/core/MyUtils.h"

namespace engine {
class Animator;
}

namespace game {

/// Shows, hides and animates the screens; it knows nothing of the game (the GUI manager decides
/// what opens when). Opening a screen closes the one below it, which stays on the stack; going
/// back closes the top and opens the one beneath again. Only the top screen is ever open.
///
/// Callers raise the three events; they never call the stack operations directly.
///
/// A screen object may carry an Animator. Its "open" bool (MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE)
/// is set true to open and false to close. A controller that also declares a parameter named
/// "IdleAndHiddenState" (MyConstants::IDLE_AND_HIDDEN_STATE, any type) animates its close: the
/// screen stays active until the animator enters the state of that name, and is deactivated in
/// the first frame in which it plays there with a normalized time below 1. Any other screen is
/// hidden at once when closed.
///
/// Opening a screen cancels a close still waiting on it, so a screen reopened before its close
/// animation has ended is never hidden under the player. Clearing the stack hides every screen at
/// once and cancels every waiting close.
///
/// A state with no screen in menuScreenList is a configuration error: it is still pushed (so the
/// stack keeps the shape its callers expect, and popping it reopens the screen below), but
/// nothing is shown and a warning is logged.
class GameMenuGUIStackManagerScript : public engine::Component {
 public:
  /// The screens of the play scene, consecutive from 0; menuScreenList follows this order.
  enum class GUIMenuState : std::int32_t {
    READY_TO_START_GUI = 0,
    GAME_TITLE_GUI = 1,  ///< declared; never opened
    GAME_PLAY_GUI = 2,
    GAME_PAUSE_GUI = 3,
    GAME_SETTINGS_GUI = 4,
    GAME_RESTART_CONFIRM_GUI = 5,
    GAME_QUIT_CONFIRM_GUI = 6,
    GAME_HELP_GUI = 7,
    GAME_EXTRAS_GUI = 8,
    GAME_RELIFE_GUI = 9,
    GAME_GAME_OVER_GUI = 10,
    GAME_RESTART_TIMER_UI = 11,
    GAME_SECOND_CHANCE_RESUME_TIMER_UI = 12,
    GAME_LOADING_UI = 13,
    GAME_ABOUT_GUI = 14,
    GAME_STATS_GUI = 15,     ///< declared; never opened
    GAME_RATE_US_GUI = 16,   ///< declared; never opened
    GAME_FEEDBACK_GUI = 17,  ///< declared; never opened
    GAME_STORY_GUI = 18,     ///< declared; never opened
    /// The desktop's "leave the game?" dialog, opened from the ready screen.
    GAME_EXIT_CONFIRM_GUI = 19,
  };

  /// Entry i is the screen of the i-th GUIMenuState; entries may be empty. Set with the scene,
  /// before the component first wakes (the map is built from it then). A shorter list leaves the
  /// last states unmapped; extra entries are ignored.
  std::vector<engine::Ref<engine::GameObject>> menuScreenList;

  /// Opens the screen of the state on top of the stack.
  engine::Event<void(GUIMenuState)> OnShowNewScreen;
  /// Closes the top screen and reopens the one beneath, if any; ignored on an empty stack.
  engine::Event<void()> OnBackPressedFromScreen;
  /// Empties the stack and hides every screen at once, without animations or sounds.
  engine::Event<void()> OnClearStack;

  /// The screen mapped to the state; nullptr (and a warning) for an unmapped state.
  engine::GameObject* GetScreen(GUIMenuState state) const;

  /// The stack, bottom first: back() is the screen shown now.
  const std::vector<GUIMenuState>& MenuStack() const { return GUIMenuStack; }
  /// Whether a close animation is still being waited on for this screen.
  bool IsClosing(const engine::GameObject* screen) const;

  /// The state's name as written in code ("GAME_PLAY_GUI"), for logs and tests.
  static const char* StateName(GUIMenuState state);

  void Awake() override;
  void OnDestroy() override;

 private:
  struct CloseChecker {
    engine::Ref<engine::GameObject> screen;
    engine::RoutineHandle routine;
  };

  void BuildMenuStateMap();
  void Push(GUIMenuState state);
  void Pop();
  void ClearStack();
  void HideAll();
  /// Activates the screen of the state (cancelling a close waiting on it) and opens its animator.
  void ShowScreenOf(GUIMenuState state);
  void OpenAnimator(engine::GameObject& screen);
  void CloseAnimator(engine::GameObject& screen);
  engine::Routine OnCloseAnimationCompleteChecker(engine::Ref<engine::Animator> animator,
                                                  engine::Ref<engine::GameObject> screen);
  void CancelCloseChecker(const engine::GameObject* screen);
  void CancelAllCloseCheckers();
  /// The menu-open or menu-back sound, through the game manager's audio manager.
  void PlayMenuSound(bool opening);
  /// The screen object of a state, or nullptr, without a warning.
  engine::GameObject* MappedScreen(GUIMenuState state) const;

  std::map<GUIMenuState, engine::Ref<engine::GameObject>> menuStateMap;
  std::vector<GUIMenuState> GUIMenuStack;
  std::vector<CloseChecker> closeCheckers;
  bool subscribed = false;
};

using GUIMenuState = GameMenuGUIStackManagerScript::GUIMenuState;

template <>
struct MyEnumValueList<GUIMenuState> {
  static constexpr std::array values{
      GUIMenuState::READY_TO_START_GUI,
      GUIMenuState::GAME_TITLE_GUI,
      GUIMenuState::GAME_PLAY_GUI,
      GUIMenuState::GAME_PAUSE_GUI,
      GUIMenuState::GAME_SETTINGS_GUI,
      GUIMenuState::GAME_RESTART_CONFIRM_GUI,
      GUIMenuState::GAME_QUIT_CONFIRM_GUI,
      GUIMenuState::GAME_HELP_GUI,
      GUIMenuState::GAME_EXTRAS_GUI,
      GUIMenuState::GAME_RELIFE_GUI,
      GUIMenuState::GAME_GAME_OVER_GUI,
      GUIMenuState::GAME_RESTART_TIMER_UI,
      GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI,
      GUIMenuState::GAME_LOADING_UI,
      GUIMenuState::GAME_ABOUT_GUI,
      GUIMenuState::GAME_STATS_GUI,
      GUIMenuState::GAME_RATE_US_GUI,
      GUIMenuState::GAME_FEEDBACK_GUI,
      GUIMenuState::GAME_STORY_GUI,
      GUIMenuState::GAME_EXIT_CONFIRM_GUI,
  };
};

}  // namespace game
