// Tests of the play scene's screens: open and close animations, touch gating, tags and bindings.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/platform/Harness.h"
#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/ui/BackButtonScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/PlayHudMenuAnimationHandleScript.h"
#include "game/ui/screens/MenuScreenScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace game {
namespace {

using engine::GameObject;
using HudEvent = PlayHudMenuAnimationHandleScript::PLAY_HUD_MENU_ANIMATION_STATES;

// The play scene of a second launch, stopped on the ready screen. With DRIFTWINK_SCENE_FRAMES
// set to a folder, frames are drawn and each screen is saved there as PNG once open.
class PlaySceneScreens : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    engine::HarnessOptions options;
    if (const char* frames = std::getenv("DRIFTWINK_SCENE_FRAMES")) {
      framesFolder = frames;
      options.renderer = engine::RendererKind::SOFTWARE;
    }
    harness = std::make_unique<engine::Harness>(options);
    engine::Runtime& runtime = harness->GetRuntime();
    MyPrefs::SetGameAlreadyLaunchedBefore();
    // A game manager that loads nothing: the test loads the play scene itself.
    runtime.CreateObject("GameManager")->AddComponent<GameManagerScript>();
    RegisterGameScenes(runtime.Scenes());
    runtime.Scenes().LoadScene(GameTuning::Current().game.playSceneName);
    ASSERT_TRUE(harness->StepUntil([this] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 600));
    stack = runtime.FindObjectOfType<GameMenuGUIStackManagerScript>();
    ASSERT_NE(stack, nullptr);
  }
  void TearDown() override {
    harness.reset();
    MySingletonParent::ResetForTests();
  }

  GameMenuGUIStackManagerScript* Stack() const {
    return harness->GetRuntime().FindObjectOfType<GameMenuGUIStackManagerScript>();
  }
  std::optional<GUIMenuState> Top() const {
    const GameMenuGUIStackManagerScript* s = Stack();
    if (!s || s->MenuStack().empty()) return std::nullopt;
    return s->MenuStack().back();
  }
  GameObject* Screen(GUIMenuState state) const {
    return stack->menuScreenList[static_cast<std::size_t>(state)].Get();
  }
  static engine::Animator* AnimatorOf(GameObject* screen) { return screen->GetComponent<engine::Animator>(); }
  static float Alpha(GameObject* screen) { return screen->GetComponent<engine::UICanvasGroup>()->Alpha(); }
  static bool Resting(GameObject* screen) {
    const engine::Animator* a = AnimatorOf(screen);
    return !a->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE) && !a->IsInState(ScreenAnimation::kOpening);
  }

  void Push(GUIMenuState state) { stack->OnShowNewScreen.Raise(state); }
  void Back() { stack->OnBackPressedFromScreen.Raise(); }

  // A real press: down and up over the centre of the object, as a finger would.
  void Tap(GameObject& object) {
    const engine::PixelRect r = object.GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
  }

  void Shot(const std::string& name) {
    if (!framesFolder.empty()) harness->SaveScreenshot(framesFolder + "/" + name + ".png");
  }

  std::string framesFolder;
  std::unique_ptr<engine::Harness> harness;
  GameMenuGUIStackManagerScript* stack = nullptr;
};

// Where each screen's animator rests once open: the offer loops its idle after its opening event,
// and the results take their branch (no run recorded here: not a new best).
const char* RestState(GUIMenuState state) {
  switch (state) {
    case GUIMenuState::GAME_RELIFE_GUI: return "LoopedIdle";
    case GUIMenuState::GAME_GAME_OVER_GUI: return "NotHighScore";
    default: return ScreenAnimation::kOpen;
  }
}

TEST_F(PlaySceneScreens, EveryScreenOpensAndClosesWithItsAnimationWhilePaused) {
  // Paused: the animations run on real time, and the screens' game-time countdowns stand still.
  harness->GetRuntime().GetTime().SetTimeScale(0.0f);
  stack->OnClearStack.Raise();
  int shown = 0;
  for (GUIMenuState state : MyUtils::GetValues<GUIMenuState>()) {
    GameObject* screen = Screen(state);
    if (!screen) continue;
    SCOPED_TRACE(GameMenuGUIStackManagerScript::StateName(state));
    ++shown;
    Push(state);
    harness->Step(1);
    EXPECT_TRUE(screen->ActiveSelf());
    EXPECT_TRUE(AnimatorOf(screen)->IsInState(ScreenAnimation::kOpening));
    EXPECT_LT(Alpha(screen), 1.0f);

    ASSERT_TRUE(harness->StepUntil([&] { return Resting(screen); }, 30));
    harness->Step(2);
    EXPECT_TRUE(AnimatorOf(screen)->IsInState(RestState(state))) << AnimatorOf(screen)->CurrentStateName();
    EXPECT_FLOAT_EQ(Alpha(screen), 1.0f);
    EXPECT_TRUE(screen->GetComponent<MenuScreenScript>()->AcceptsTouches());
    Shot(GameMenuGUIStackManagerScript::StateName(state));

    Back();
    harness->Step(1);
    EXPECT_TRUE(screen->ActiveSelf()) << "hidden before its close animation";
    EXPECT_TRUE(AnimatorOf(screen)->IsInState(ScreenAnimation::kClosing));
    EXPECT_FALSE(screen->GetComponent<engine::UICanvasGroup>()->BlocksRaycasts());
    ASSERT_TRUE(harness->StepUntil([&] { return !screen->ActiveSelf(); }, 30));
    EXPECT_TRUE(AnimatorOf(screen)->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE));
    EXPECT_FLOAT_EQ(Alpha(screen), 0.0f);
  }
  EXPECT_EQ(shown, 15);
}

TEST_F(PlaySceneScreens, EveryButtonIsAnInterfaceTapBoundToAHandler) {
  int buttons = 0;
  for (const engine::Ref<GameObject>& entry : stack->menuScreenList) {
    GameObject* screen = entry.Get();
    if (!screen) continue;
    SCOPED_TRACE(screen->Name());
    for (engine::UIButton* button : screen->GetComponentsInChildren<engine::UIButton>(true)) {
      ++buttons;
      EXPECT_EQ(button->GetGameObject().Tag(), MyConstants::TAG_UI_TAP_CONSIDERED) << button->GetGameObject().Name();
      EXPECT_TRUE(button->OnClick().HasHandlers()) << button->GetGameObject().Name();
    }
    for (engine::UISlider* slider : screen->GetComponentsInChildren<engine::UISlider>(true)) {
      EXPECT_EQ(slider->GetGameObject().Tag(), MyConstants::TAG_UI_TAP_CONSIDERED);
    }
  }
  EXPECT_GT(buttons, 30);
}

// A headless run must start nothing outside the game, whichever button is pressed: each button
// of each screen is pressed on a fresh play scene, and the links are only logged and listed.
TEST_F(PlaySceneScreens, PressingEveryButtonOfEveryScreenStartsNoOutsideProgram) {
  std::vector<std::pair<GUIMenuState, std::string>> presses;
  for (GUIMenuState state : MyUtils::GetValues<GUIMenuState>()) {
    GameObject* screen = Screen(state);
    if (!screen) continue;
    for (engine::UIButton* button : screen->GetComponentsInChildren<engine::UIButton>(true)) {
      presses.emplace_back(state, button->GetGameObject().Name());
    }
  }
  ASSERT_GT(presses.size(), 30u);
  std::vector<std::string> opened;
  for (const auto& [state, name] : presses) {
    SCOPED_TRACE(std::string(GameMenuGUIStackManagerScript::StateName(state)) + " " + name);
    TearDown();
    SetUp();
    GameObject* screen = Screen(state);
    Push(state);
    ASSERT_TRUE(harness->StepUntil([&] { return Resting(screen); }, 60));
    harness->Step(2);
    GameObject* button = screen->FindInDescendants(name);
    ASSERT_NE(button, nullptr);
    if (!button->ActiveInHierarchy()) continue;  // not offered on this screen now
    Tap(*button);
    harness->Step(30);
    EXPECT_EQ(harness->SpawnAttempts(), 0);
    for (const std::string& address : harness->OpenedAddresses()) {
      EXPECT_TRUE(engine::UrlOpener::IsAllowed(address)) << address;
      opened.push_back(address);
    }
  }
  EXPECT_NE(std::find(opened.begin(), opened.end(), MyConstants::PRIVACY_POLICY_LINK), opened.end());
}

TEST_F(PlaySceneScreens, AScreenClosingTakesNoSecondPress) {
  Push(GUIMenuState::GAME_PLAY_GUI);
  Push(GUIMenuState::GAME_PAUSE_GUI);
  GameObject* pause = Screen(GUIMenuState::GAME_PAUSE_GUI);
  ASSERT_TRUE(harness->StepUntil([&] { return Resting(pause); }, 30));
  GameObject* resume = pause->FindInDescendants("ResumeButton");
  ASSERT_NE(resume, nullptr);

  Tap(*resume);
  harness->Step(2);
  ASSERT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
  // The pause menu is still fading out over the HUD when the impatient second tap lands.
  ASSERT_TRUE(pause->ActiveSelf());
  Tap(*resume);
  harness->Step(2);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(stack->MenuStack().size(), 2u);
}

TEST_F(PlaySceneScreens, AScreenHiddenAtOnceOpensAgainFromHidden) {
  GameObject* pause = Screen(GUIMenuState::GAME_PAUSE_GUI);
  Push(GUIMenuState::GAME_PAUSE_GUI);
  ASSERT_TRUE(harness->StepUntil([&] { return Resting(pause); }, 30));
  stack->OnClearStack.Raise();
  harness->Step(1);
  ASSERT_FALSE(pause->ActiveSelf());

  Push(GUIMenuState::GAME_PAUSE_GUI);
  harness->Step(1);
  EXPECT_TRUE(AnimatorOf(pause)->IsInState(ScreenAnimation::kOpening));
  EXPECT_LT(Alpha(pause), 0.5f);
}

TEST_F(PlaySceneScreens, HudSwellsTheInkBarWhileALineIsDrawnAndOpensAtRest) {
  GameObject* hud = Screen(GUIMenuState::GAME_PLAY_GUI);
  auto* handle = hud->GetComponent<PlayHudMenuAnimationHandleScript>();
  GameObject* inkBar = hud->FindInDescendants("InkBar");
  ASSERT_NE(inkBar, nullptr);
  Push(GUIMenuState::GAME_PLAY_GUI);
  ASSERT_TRUE(harness->StepUntil([&] { return handle->OpenCompleted(); }, 30));

  handle->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  ASSERT_TRUE(harness->StepUntil([&] { return AnimatorOf(hud)->IsInState("InkInUse"); }, 30));
  EXPECT_GT(inkBar->GetTransform().LocalScale().x, 1.05f);

  // Closed in the middle of a line, it comes back with the bar at its normal size.
  Back();
  ASSERT_TRUE(harness->StepUntil([&] { return !hud->ActiveSelf(); }, 30));
  Push(GUIMenuState::GAME_PLAY_GUI);
  ASSERT_TRUE(harness->StepUntil([&] { return Resting(hud); }, 30));
  EXPECT_FLOAT_EQ(inkBar->GetTransform().LocalScale().x, 1.0f);

  ASSERT_TRUE(harness->StepUntil([&] { return handle->OpenCompleted(); }, 30));
  handle->HandleAnimationEvents(HudEvent::DRAWING_STARTED);
  ASSERT_TRUE(harness->StepUntil([&] { return AnimatorOf(hud)->IsInState("InkInUse"); }, 30));
  handle->HandleAnimationEvents(HudEvent::DRAWING_STOPPED);
  ASSERT_TRUE(harness->StepUntil([&] { return AnimatorOf(hud)->IsInState(ScreenAnimation::kOpen); }, 30));
  EXPECT_FLOAT_EQ(inkBar->GetTransform().LocalScale().x, 1.0f);
}

// The ready screen's hint comes back whole each time the screen opens: after a quit the note
// under it shows again, as on the first opening.
TEST_F(PlaySceneScreens, TheReadyScreensNoteShowsAgainAfterAQuit) {
  GameObject* ready = Screen(GUIMenuState::READY_TO_START_GUI);
  GameObject* note = ready->FindInDescendants("StartNote");
  ASSERT_NE(note, nullptr);
  ASSERT_TRUE(harness->StepUntil([&] { return Resting(ready); }, 60));
  EXPECT_TRUE(note->ActiveInHierarchy());

  PlayManagerScript* play = harness->GetRuntime().FindObjectOfType<PlayManagerScript>();
  play->OnGameStarted.Raise();  // as the first line does
  ASSERT_EQ(play->CurrentPlayState(), PlayManagerScript::PLAY_STATE::GAME_PLAYING);
  ASSERT_TRUE(harness->StepUntil([&] { return !ready->ActiveSelf(); }, 60));
  EXPECT_FALSE(note->ActiveInHierarchy());
  harness->Step(60);  // the title has dissolved, long before a player could quit

  play->CurrentGuiManagerScript()->ConfirmedQuit();
  ASSERT_TRUE(harness->StepUntil([&] { return Top() == GUIMenuState::READY_TO_START_GUI && Resting(ready); }, 600));
  EXPECT_TRUE(ready->FindInDescendants("DragHint")->ActiveInHierarchy());
  EXPECT_TRUE(note->ActiveInHierarchy());
}

// Escape presses the button the player would press on the screen shown. Here no run has started,
// so the HUD and the pause menu leave it alone.
TEST_F(PlaySceneScreens, EscapePressesTheBackChoiceOfTheScreenShown) {
  GuiManagerScript* gui = harness->GetRuntime().FindObjectOfType<GuiManagerScript>();
  ASSERT_NE(gui, nullptr);
  using S = GUIMenuState;
  const struct {
    std::vector<S> opened;  // pushed above the ready screen
    bool acts;
    std::vector<S> after;
  } cases[] = {
      // The ready screen asks whether to leave the game; Escape again stays.
      {{}, true, {S::READY_TO_START_GUI, S::GAME_EXIT_CONFIRM_GUI}},
      {{S::GAME_EXIT_CONFIRM_GUI}, true, {S::READY_TO_START_GUI}},
      {{S::GAME_SETTINGS_GUI}, true, {S::READY_TO_START_GUI}},
      {{S::GAME_EXTRAS_GUI}, true, {S::READY_TO_START_GUI}},
      {{S::GAME_SETTINGS_GUI, S::GAME_ABOUT_GUI}, true, {S::READY_TO_START_GUI, S::GAME_SETTINGS_GUI}},
      {{S::GAME_PAUSE_GUI, S::GAME_RESTART_CONFIRM_GUI}, true, {S::READY_TO_START_GUI, S::GAME_PAUSE_GUI}},
      {{S::GAME_PAUSE_GUI, S::GAME_QUIT_CONFIRM_GUI}, true, {S::READY_TO_START_GUI, S::GAME_PAUSE_GUI}},
      {{S::GAME_PLAY_GUI}, false, {S::READY_TO_START_GUI, S::GAME_PLAY_GUI}},
      {{S::GAME_PLAY_GUI, S::GAME_PAUSE_GUI}, false, {S::READY_TO_START_GUI, S::GAME_PLAY_GUI, S::GAME_PAUSE_GUI}},
      {{S::GAME_RESTART_TIMER_UI}, false, {S::READY_TO_START_GUI, S::GAME_RESTART_TIMER_UI}},
      {{S::GAME_LOADING_UI}, false, {S::READY_TO_START_GUI, S::GAME_LOADING_UI}},
  };
  for (const auto& c : cases) {
    stack->OnClearStack.Raise();
    Push(S::READY_TO_START_GUI);
    for (S state : c.opened) Push(state);
    SCOPED_TRACE(GameMenuGUIStackManagerScript::StateName(stack->MenuStack().back()));
    EXPECT_EQ(BackButtonScript::PressBack(*gui), c.acts);
    EXPECT_EQ(stack->MenuStack(), c.after);
  }
}

}  // namespace
}  // namespace game
