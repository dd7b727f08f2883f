// GameMenuGUIStackManagerScript: push, pop and clear over the play scene's screens, with animated closes.
#include "game/ui/GameMenuGUIStackManagerScript.h"

#include <algorithm>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/runtime/Log.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyConstants.h"

namespace game {

// Keeps a stack of screen states and makes the scene's objects match it. Awake builds the
// state-to-screen map and subscribes Push, Pop and ClearStack to the events, so it has to run
// before any event is raised. Opening goes through ShowScreenOf; closing goes through
// CloseAnimator, which either hides the screen at once or starts a routine that waits for its
// animation. Those pending closes are shared through closeCheckers, which opening and clearing
// consult so that an old close cannot hide a screen that is wanted again.
const char* GameMenuGUIStackManagerScript::StateName(GUIMenuState state) {
  switch (state) {
    case GUIMenuState::READY_TO_START_GUI: return "READY_TO_START_GUI";
    case GUIMenuState::GAME_TITLE_GUI: return "GAME_TITLE_GUI";
    case GUIMenuState::GAME_PLAY_GUI: return "GAME_PLAY_GUI";
    case GUIMenuState::GAME_PAUSE_GUI: return "GAME_PAUSE_GUI";
    case GUIMenuState::GAME_SETTINGS_GUI: return "GAME_SETTINGS_GUI";
    case GUIMenuState::GAME_RESTART_CONFIRM_GUI: return "GAME_RESTART_CONFIRM_GUI";
    case GUIMenuState::GAME_QUIT_CONFIRM_GUI: return "GAME_QUIT_CONFIRM_GUI";
    case GUIMenuState::GAME_HELP_GUI: return "GAME_HELP_GUI";
    case GUIMenuState::GAME_EXTRAS_GUI: return "GAME_EXTRAS_GUI";
    case GUIMenuState::GAME_RELIFE_GUI: return "GAME_RELIFE_GUI";
    case GUIMenuState::GAME_GAME_OVER_GUI: return "GAME_GAME_OVER_GUI";
    case GUIMenuState::GAME_RESTART_TIMER_UI: return "GAME_RESTART_TIMER_UI";
    case GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI: return "GAME_SECOND_CHANCE_RESUME_TIMER_UI";
    case GUIMenuState::GAME_LOADING_UI: return "GAME_LOADING_UI";
    case GUIMenuState::GAME_ABOUT_GUI: return "GAME_ABOUT_GUI";
    case GUIMenuState::GAME_STATS_GUI: return "GAME_STATS_GUI";
    case GUIMenuState::GAME_RATE_US_GUI: return "GAME_RATE_US_GUI";
    case GUIMenuState::GAME_FEEDBACK_GUI: return "GAME_FEEDBACK_GUI";
    case GUIMenuState::GAME_STORY_GUI: return "GAME_STORY_GUI";
    case GUIMenuState::GAME_EXIT_CONFIRM_GUI: return "GAME_EXIT_CONFIRM_GUI";
  }
  // Reached only by a value outside the enum, such as a cast integer, so log text can be built
  // from the result without a null check.
  return "unknown screen";
}

void GameMenuGUIStackManagerScript::Awake() {
  GUIMenuStack.clear();
  BuildMenuStateMap();
  // Guards against a repeated Awake, which would otherwise make each event run its handler twice.
  if (!subscribed) {
    OnShowNewScreen.Add(this, &GameMenuGUIStackManagerScript::Push);
    OnBackPressedFromScreen.Add(this, &GameMenuGUIStackManagerScript::Pop);
    OnClearStack.Add(this, &GameMenuGUIStackManagerScript::ClearStack);
    subscribed = true;
  }
}

void GameMenuGUIStackManagerScript::OnDestroy() {
  OnShowNewScreen.Remove(this, &GameMenuGUIStackManagerScript::Push);
  OnBackPressedFromScreen.Remove(this, &GameMenuGUIStackManagerScript::Pop);
  OnClearStack.Remove(this, &GameMenuGUIStackManagerScript::ClearStack);
  subscribed = false;
  closeCheckers.clear();
}

void GameMenuGUIStackManagerScript::BuildMenuStateMap() {
  menuStateMap.clear();
  std::size_t i = 0;
  // States and screens are paired by position, so the order of MyEnumValueList decides the
  // mapping: list entry 3 becomes the screen of GAME_PAUSE_GUI.
  for (GUIMenuState state : MyUtils::GetValues<GUIMenuState>()) {
    if (i >= menuScreenList.size()) break;
    menuStateMap[state] = menuScreenList[i];
    ++i;
  }
}

engine::GameObject* GameMenuGUIStackManagerScript::MappedScreen(GUIMenuState state) const {
  const auto it = menuStateMap.find(state);
  // A state without an entry and an entry whose reference is empty both come out as nullptr.
  return it == menuStateMap.end() ? nullptr : it->second.Get();
}

engine::GameObject* GameMenuGUIStackManagerScript::GetScreen(GUIMenuState state) const {
  engine::GameObject* screen = MappedScreen(state);
  if (!screen) {
    engine::Log::Warning(std::string("Menu stack: no screen is set for ") + StateName(state));
  }
  return screen;
}

bool GameMenuGUIStackManagerScript::IsClosing(const engine::GameObject* screen) const {
  return std::any_of(closeCheckers.begin(), closeCheckers.end(), [screen](const CloseChecker& c) {
    // Finished checkers can stay in the list until the next sweep, so a matching screen alone does
    // not mean it is closing.
    return c.screen.Get() == screen && c.routine.IsRunning();
  });
}

void GameMenuGUIStackManagerScript::Push(GUIMenuState state) {
  if (!GUIMenuStack.empty()) {
    // MappedScreen is used for closing because a missing screen was already reported by GetScreen
    // when it was to be shown.
    if (engine::GameObject* top = MappedScreen(GUIMenuStack.back())) CloseAnimator(*top);
  }
  GUIMenuStack.push_back(state);
  PlayMenuSound(true);
  // Pushing the state already on top also works: the close just started is cancelled here and the
  // same screen opens again.
  ShowScreenOf(state);
}

void GameMenuGUIStackManagerScript::Pop() {
  // Returning before the sound keeps a back request on an empty stack silent.
  if (GUIMenuStack.empty()) return;
  PlayMenuSound(false);
  // The close must come before pop_back, while back() still names the screen to leave. With play,
  // pause and settings stacked, settings closes and pause is shown again.
  if (engine::GameObject* top = MappedScreen(GUIMenuStack.back())) CloseAnimator(*top);
  GUIMenuStack.pop_back();
  if (!GUIMenuStack.empty()) ShowScreenOf(GUIMenuStack.back());
}

void GameMenuGUIStackManagerScript::ClearStack() {
  GUIMenuStack.clear();
  HideAll();
}

void GameMenuGUIStackManagerScript::HideAll() {
  // A close still playing must not reach a screen opened again later.
  CancelAllCloseCheckers();
  // Walks the whole screen list, not the stack, so a popped screen still playing its close is
  // hidden too.
  for (const engine::Ref<engine::GameObject>& screen : menuScreenList) {
    if (engine::GameObject* object = screen.Get()) object->SetActive(false);
  }
}

void GameMenuGUIStackManagerScript::ShowScreenOf(GUIMenuState state) {
  engine::GameObject* screen = GetScreen(state);
  if (!screen) return;
  // Without this, a checker left from an earlier close could deactivate the screen after it has
  // been shown.
  CancelCloseChecker(screen);
  screen->SetActive(true);
  OpenAnimator(*screen);
}

void GameMenuGUIStackManagerScript::OpenAnimator(engine::GameObject& screen) {
  if (engine::Animator* animator = screen.GetComponent<engine::Animator>()) {
    animator->SetBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, true);
  }
}

void GameMenuGUIStackManagerScript::CloseAnimator(engine::GameObject& screen) {
  engine::Animator* animator = screen.GetComponent<engine::Animator>();
  // The parameter marks a controller that has a hidden state to reach. Without that check the
  // routine could wait for a state that never comes.
  if (animator && MyUtils::ContainsParam(animator, MyConstants::IDLE_AND_HIDDEN_STATE)) {
    animator->SetBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, false);
    // Drops an earlier wait on the same screen, so at most one checker per screen is kept.
    CancelCloseChecker(&screen);
    engine::RoutineHandle routine = StartRoutine(OnCloseAnimationCompleteChecker(animator, &screen));
    // The checker may have finished at once, when the animator already rests hidden.
    if (routine.IsRunning()) closeCheckers.push_back({&screen, std::move(routine)});
    return;
  }
  screen.SetActive(false);
}

engine::Routine GameMenuGUIStackManagerScript::OnCloseAnimationCompleteChecker(
    engine::Ref<engine::Animator> animator, engine::Ref<engine::GameObject> screen) {
  // Checked in the routine phase, after the animators have stepped this frame.
  while (true) {
    engine::Animator* a = animator.Get();
    // Both are held as references and looked up again each frame, because either object may be
    // gone before the animation ends; the wait then simply stops.
    if (!a || !screen) co_return;
    const engine::AnimatorStateInfo info = a->CurrentStateInfo();
    if (info.name == MyConstants::IDLE_AND_HIDDEN_STATE && info.normalizedTime < 1.0f) break;
    co_await engine::NextFrame();
  }
  if (engine::GameObject* object = screen.Get()) object->SetActive(false);
}

void GameMenuGUIStackManagerScript::CancelCloseChecker(const engine::GameObject* screen) {
  for (auto it = closeCheckers.begin(); it != closeCheckers.end();) {
    // Besides the given screen's checker, this sweeps out entries whose screen is gone or whose
    // routine has ended, which keeps the list from growing.
    if (it->screen.Get() == screen || !it->screen || !it->routine.IsRunning()) {
      StopRoutine(it->routine);
      // erase returns the next element, so the iterator advances only in the other branch.
      it = closeCheckers.erase(it);
    } else {
      ++it;
    }
  }
}

void GameMenuGUIStackManagerScript::CancelAllCloseCheckers() {
  // The routines are stopped first, since clearing the list discards the handles needed to stop
  // them.
  for (CloseChecker& checker : closeCheckers) StopRoutine(checker.routine);
  closeCheckers.clear();
}

void GameMenuGUIStackManagerScript::PlayMenuSound(bool opening) {
  AudioManagerScript* audio = AudioManagerScript::Current();
  // Sound is optional: without an audio manager the screens still open and close.
  if (!audio) return;
  if (opening) {
    audio->OnMenuOpen.Raise();
  } else {
    audio->OnMenuBack.Raise();
  }
}

}  // namespace game
