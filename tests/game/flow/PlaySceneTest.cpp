// Tests of the play scene as the game runs it: its objects, the story on first launch, and whole runs
// driven by pressing the real buttons.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/ui/GameTitleScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GameOverDataModel.h"
#include "game/ui/GameRestartedTimerUIScript.h"
#include "game/ui/GameResumedTimerUIScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/RelifeUiScript.h"
#include "game/ui/screens/ScreenAnimation.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using Stack = std::vector<GUIMenuState>;

// Launches of the game on one data folder, booted as the app boots it. With
// DRIFTWINK_SCENE_FRAMES set to a folder, frames are drawn and saved there as PNG at the
// moments the tests name, for looking at the screens.
class PlaySceneGame : public PlaySceneFixture {
 protected:
  PlaySceneGame() : PlaySceneFixture("driftwink-play-") {}

  // The second launch, on the ready screen: the first one goes to the story.
  void LaunchTwice() {
    LaunchPastTheStory([&] { return Play() && Top() == GUIMenuState::READY_TO_START_GUI; }, 8.0, Options());
  }
  void Launch() { PlaySceneFixture::Launch(Options()); }
  engine::HarnessOptions Options() {
    engine::HarnessOptions options = DrawnIfFramesWanted();
    options.deviceEvents = deviceEvents;
    return options;
  }

  /// Real SDL events read into the device layer before each frame, as a window reads them.
  bool deviceEvents = false;

  GuiManagerScript* Gui() const { return harness->GetRuntime().FindObjectOfType<GuiManagerScript>(); }
  PLAY_STATE State() const { return Play()->CurrentPlayState(); }
  Stack Screens() const {
    const GameMenuGUIStackManagerScript* s = MenuStack();
    return s ? s->MenuStack() : Stack{};
  }
  GameObject* Screen(GUIMenuState state) const {
    return MenuStack()->menuScreenList[static_cast<std::size_t>(state)].Get();
  }
  // `name` is an object anywhere in the screen, or "object/child".
  std::string TextOf(GUIMenuState state, const std::string& name) const {
    const std::size_t slash = name.find('/');
    GameObject* object = Screen(state)->FindInDescendants(name.substr(0, slash));
    if (object && slash != std::string::npos) object = object->FindChild(name.substr(slash + 1));
    return object ? object->GetComponent<engine::UIText>()->Text() : "(missing)";
  }

  // Waits for the screen on top to be fully open, then taps the centre of one of its buttons.
  void Press(GUIMenuState screen, const std::string& button) {
    ASSERT_EQ(Top(), screen);
    GameObject* root = Screen(screen);
    engine::Animator* animator = root->GetComponent<engine::Animator>();
    ASSERT_TRUE(Until([&] {
      return !animator->IsInState(ScreenAnimation::kOpening) && !animator->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE);
    }, 1.0));
    PressObject(root->FindInDescendants(button));
  }
  void PressObject(GameObject* button) {
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(button->ActiveInHierarchy());
    const engine::PixelRect r = button->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    harness->Step(2);
  }
  // A press of Escape and its release.
  void Escape() {
    harness->Key("Escape");
    harness->Step(2);
  }
  // The same as a player's keyboard sends it: SDL's key down and key up events, read by the
  // device layer (the harness launched with device events).
  void EscapeFromTheKeyboard() {
    for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
      SDL_Event event{};
      event.type = type;
      event.key.keysym.sym = SDLK_ESCAPE;
      event.key.keysym.scancode = SDL_SCANCODE_ESCAPE;
      ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError();
    }
    harness->Step(2);
  }
  // The run's start and end come from the line manager and the hero, which raise these.
  // Runs here are about the screens: they start and end on cue, with no hero of their own to
  // fall onto the spikes meanwhile.
  void RaiseGameStarted() {
    Play()->heroTemplate = engine::Template{};
    ASSERT_TRUE(Play()->OnGameStarted.HasHandlers());
    Play()->OnGameStarted.Raise();
  }
  void RaiseGameOver() {
    ASSERT_TRUE(Play()->OnGameOver.HasHandlers());
    Play()->OnGameOver.Raise();
  }
};


TEST_F(PlaySceneGame, BuildsEveryScreenInMenuOrderAndWiresTheManagersWithTheTuning) {
  GameTuning tuning;
  tuning.play.diamondScoreMultiplier = 7;
  tuning.play.maxChancesForExtraLife = 2;
  tuning.screens.restartCountdownStartAt = 4;
  tuning.screens.secondChanceCountdownStartAt = 2;
  tuning.screens.secondChanceOfferSeconds = 9.0f;
  tuning.screens.secondChanceOfferSpeed = 1.5f;
  GameTuning::SetCurrent(tuning);
  LaunchTwice();

  const struct {
    GUIMenuState state;
    const char* screen;  // nullptr: never opened, no screen
  } expected[] = {
      {GUIMenuState::READY_TO_START_GUI, "ReadyToStartScreen"},
      {GUIMenuState::GAME_TITLE_GUI, nullptr},
      {GUIMenuState::GAME_PLAY_GUI, "PlayHudScreen"},
      {GUIMenuState::GAME_PAUSE_GUI, "PauseScreen"},
      {GUIMenuState::GAME_SETTINGS_GUI, "SettingsScreen"},
      {GUIMenuState::GAME_RESTART_CONFIRM_GUI, "RestartConfirmScreen"},
      {GUIMenuState::GAME_QUIT_CONFIRM_GUI, "QuitConfirmScreen"},
      {GUIMenuState::GAME_HELP_GUI, "HelpScreen"},
      {GUIMenuState::GAME_EXTRAS_GUI, "ExtrasScreen"},
      {GUIMenuState::GAME_RELIFE_GUI, "RelifeScreen"},
      {GUIMenuState::GAME_GAME_OVER_GUI, "ResultsScreen"},
      {GUIMenuState::GAME_RESTART_TIMER_UI, "RestartCountdownScreen"},
      {GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI, "ResumeCountdownScreen"},
      {GUIMenuState::GAME_LOADING_UI, "LoadingScreen"},
      {GUIMenuState::GAME_ABOUT_GUI, "AboutScreen"},
      {GUIMenuState::GAME_STATS_GUI, nullptr},
      {GUIMenuState::GAME_RATE_US_GUI, nullptr},
      {GUIMenuState::GAME_FEEDBACK_GUI, nullptr},
      {GUIMenuState::GAME_STORY_GUI, nullptr},
      {GUIMenuState::GAME_EXIT_CONFIRM_GUI, "ExitConfirmScreen"},
  };
  const GameMenuGUIStackManagerScript* stack = MenuStack();
  ASSERT_EQ(stack->menuScreenList.size(), std::size(expected));
  GameObject* canvas = harness->GetRuntime().FindObject("Canvas");
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    SCOPED_TRACE(GameMenuGUIStackManagerScript::StateName(expected[i].state));
    ASSERT_EQ(static_cast<std::size_t>(expected[i].state), i);
    GameObject* screen = stack->menuScreenList[i].Get();
    if (!expected[i].screen) {
      EXPECT_EQ(screen, nullptr);
      continue;
    }
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->Name(), expected[i].screen);
    EXPECT_EQ(screen->Parent(), canvas);
    EXPECT_EQ(screen->ActiveSelf(), expected[i].state == GUIMenuState::READY_TO_START_GUI);
  }

  // The secondary game camera converts touches; the game cameras show 9 x 16 world units.
  PlayManagerScript* play = Play();
  ASSERT_NE(play->SecondaryGameCameraScript(), nullptr);
  EXPECT_EQ(engine::Camera::Main(), play->SecondaryGameCameraScript());
  for (const engine::Camera* camera : {play->PrimaryGameCameraScript(), play->SecondaryGameCameraScript()}) {
    ASSERT_NE(camera, nullptr);
    EXPECT_NEAR(camera->OrthographicHalfExtent().x, 4.5f, 0.01f);
    EXPECT_NEAR(camera->OrthographicHalfExtent().y, 8.0f, 0.01f);
  }
  EXPECT_EQ(play->canvas.Get(), canvas);
  EXPECT_NE(play->uiGameCamera.Get(), nullptr);
  EXPECT_NE(play->eventSystem.Get(), nullptr);
  EXPECT_NE(play->boundaryPlanes.Get(), nullptr);
  EXPECT_NE(play->particleAttractors.Get(), nullptr);
  EXPECT_EQ(play->CurrentGuiManagerScript(), Gui());
  EXPECT_EQ(play->DiamondScoreMultiplier(), 7);
  EXPECT_EQ(play->MaxChancesForExtraLife(), 2);
  EXPECT_EQ(Screen(GUIMenuState::GAME_RESTART_TIMER_UI)->GetComponent<GameRestartedTimerUIScript>()->pauseCounterStartAt, 4);
  EXPECT_EQ(Screen(GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI)->GetComponent<GameResumedTimerUIScript>()->pauseCounterStartAt,
            2);
  const auto* offer = Screen(GUIMenuState::GAME_RELIFE_GUI)->GetComponent<RelifeUiScript>();
  EXPECT_FLOAT_EQ(offer->waitTime, 9.0f);
  EXPECT_FLOAT_EQ(offer->speed, 1.5f);

  // The GUI manager writes into the HUD and reveals the title.
  const GuiManagerScript* gui = Gui();
  GameObject* hud = Screen(GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(gui->gameMenuManager.Get(), stack);
  EXPECT_EQ(&gui->timeCountText->GetGameObject(), hud->FindInDescendants("TimeScore"));
  EXPECT_EQ(&gui->diamondsCountText->GetGameObject(), hud->FindInDescendants("Count"));
  EXPECT_EQ(gui->inkManager.Get(), hud->FindInDescendants("InkBar"));
  EXPECT_EQ(gui->powerUpGaugeManager.Get(), hud->FindInDescendants("PowerUpGauge"));
  EXPECT_EQ(gui->environmentObject.Get(), harness->GetRuntime().FindObject("Environment"));
  ASSERT_NE(gui->GameTitleScript(), nullptr);
  EXPECT_FALSE(gui->GameTitleScript()->IsDissolved());
}

TEST_F(PlaySceneGame, FirstLaunchTellsTheStoryThenTheHelpOpensOverTheReadyScreen) {
  Launch();
  engine::SceneManager& scenes = harness->GetRuntime().Scenes();
  ASSERT_TRUE(Until([&] { return scenes.IsLoaded(PlayManagerScript::kIntroCutSceneName); }, 10.0));
  harness->Step(2);
  EXPECT_EQ(State(), PLAY_STATE::PLAYING_INTRO);
  EXPECT_FALSE(Play()->canvas->ActiveSelf());
  Shot("story");

  PressObject(harness->GetRuntime().FindObject("StoryCanvas")->FindInDescendants("SkipButton"));
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 3.0));
  EXPECT_FALSE(scenes.IsLoaded(PlayManagerScript::kIntroCutSceneName));
  EXPECT_TRUE(Play()->canvas->ActiveSelf());
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);

  // "How to play" opens the tutorial over the play scene; Escape is its back button.
  Press(GUIMenuState::READY_TO_START_GUI, "HowToPlayButton");
  ASSERT_TRUE(Until([&] { return scenes.IsLoaded(PlayManagerScript::kHowToPlaySceneName); }, 1.0));
  harness->Step(2);
  EXPECT_FALSE(Play()->canvas->ActiveSelf());
  Shot("how-to-play");
  Escape();
  harness->Step(2);
  EXPECT_FALSE(scenes.IsLoaded(PlayManagerScript::kHowToPlaySceneName));
  EXPECT_TRUE(Play()->canvas->ActiveSelf());
  EXPECT_EQ(Screens(), Stack{GUIMenuState::READY_TO_START_GUI});
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
}

TEST_F(PlaySceneGame, ARunPlayedWithTheRealButtonsFromTheReadyScreenToTheMainMenu) {
  LaunchTwice();
  Seconds(1.0);
  Shot("ready");

  RaiseGameStarted();
  harness->Step(1);
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(Screens(), (Stack{GUIMenuState::READY_TO_START_GUI, GUIMenuState::GAME_PLAY_GUI}));
  Seconds(2.0);
  Shot("hud");
  const std::string playedTime = TextOf(GUIMenuState::GAME_PLAY_GUI, "TimeScore");
  EXPECT_NE(playedTime, "00000000");

  // Paused: time stands still while the pause menu animates in.
  Press(GUIMenuState::GAME_PLAY_GUI, "PauseButton");
  EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PAUSE_GUI);
  EXPECT_EQ(harness->GetRuntime().GetTime().TimeScale(), 0.0f);
  const std::string pausedTime = TextOf(GUIMenuState::GAME_PLAY_GUI, "TimeScore");
  Seconds(0.5);
  Shot("pause");
  EXPECT_EQ(TextOf(GUIMenuState::GAME_PLAY_GUI, "TimeScore"), pausedTime);
  Press(GUIMenuState::GAME_PAUSE_GUI, "ResumeButton");
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);

  // Escape pauses, and a second Escape on the pause menu resumes.
  Escape();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PAUSE_GUI);
  Escape();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
  Seconds(1.0);

  // The hero dies: the second chance is offered and declined.
  RaiseGameOver();
  harness->Step(1);
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);
  ASSERT_EQ(Top(), GUIMenuState::GAME_RELIFE_GUI);
  Seconds(0.6);
  Shot("second-chance");
  EXPECT_NE(TextOf(GUIMenuState::GAME_RELIFE_GUI, "Quote"), "");
  Press(GUIMenuState::GAME_RELIFE_GUI, "DeclineButton");
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_EQ(Screens(), (Stack{GUIMenuState::READY_TO_START_GUI, GUIMenuState::GAME_PLAY_GUI,
                              GUIMenuState::GAME_RELIFE_GUI, GUIMenuState::GAME_GAME_OVER_GUI}));

  // The results count up to the run's numbers; the first run is a new best.
  const GameOverDataModel* results = Gui()->GameOverDataModel();
  ASSERT_NE(results, nullptr);
  EXPECT_GT(results->Score(), 0);
  EXPECT_TRUE(results->IsHighScore());
  Seconds(1.5);
  Shot("results");
  EXPECT_EQ(TextOf(GUIMenuState::GAME_GAME_OVER_GUI, "TimeScoreRow/Value"), std::to_string(results->Score()));
  EXPECT_EQ(TextOf(GUIMenuState::GAME_GAME_OVER_GUI, "DiamondsRow/Value"), "0");
  EXPECT_EQ(TextOf(GUIMenuState::GAME_GAME_OVER_GUI, "FinalScore"), std::to_string(results->FinalScore()));
  EXPECT_TRUE(Screen(GUIMenuState::GAME_GAME_OVER_GUI)->FindInDescendants("NewBest")->ActiveSelf());

  // Play again: the restart countdown, then a fresh run.
  Press(GUIMenuState::GAME_GAME_OVER_GUI, "PlayAgainButton");
  EXPECT_EQ(State(), PLAY_STATE::GAME_RESTARTED_STARTING);
  EXPECT_EQ(Screens(), Stack{GUIMenuState::GAME_RESTART_TIMER_UI});
  EXPECT_EQ(TextOf(GUIMenuState::GAME_RESTART_TIMER_UI, "Number"), "3");
  Seconds(1.2);
  Shot("countdown");
  EXPECT_EQ(TextOf(GUIMenuState::GAME_RESTART_TIMER_UI, "Number"), "2");
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_PLAYING; }, 4.0));
  EXPECT_EQ(Screens(), Stack{GUIMenuState::GAME_PLAY_GUI});
  Seconds(0.5);

  // A shorter run: offered a second chance again, declined with Escape; no new best this time.
  RaiseGameOver();
  harness->Step(1);
  ASSERT_EQ(Top(), GUIMenuState::GAME_RELIFE_GUI);
  Seconds(0.5);
  Escape();
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  ASSERT_EQ(Top(), GUIMenuState::GAME_GAME_OVER_GUI);
  ASSERT_NE(Gui()->GameOverDataModel(), nullptr);
  EXPECT_FALSE(Gui()->GameOverDataModel()->IsHighScore());
  Seconds(1.0);
  EXPECT_FALSE(Screen(GUIMenuState::GAME_GAME_OVER_GUI)->FindInDescendants("NewBest")->ActiveSelf());

  // The main menu: back through the title reveal to the ready screen.
  Press(GUIMenuState::GAME_GAME_OVER_GUI, "MainMenuButton");
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 3.0));
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
  EXPECT_EQ(Screens(), Stack{GUIMenuState::READY_TO_START_GUI});
  EXPECT_FALSE(Gui()->GameTitleScript()->IsDissolved());
}

// Quit straight after the first line: the title is still dissolving (frozen by the pause) when
// the menu asks it back, and the ready screen must come all the same.
TEST_F(PlaySceneGame, QuittingARunMomentsAfterItsStartReturnsToTheReadyScreen) {
  LaunchTwice();
  RaiseGameStarted();
  harness->Step(3);
  ASSERT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  Escape();
  ASSERT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  Press(GUIMenuState::GAME_PAUSE_GUI, "QuitButton");
  Press(GUIMenuState::GAME_QUIT_CONFIRM_GUI, "ConfirmButton");
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::READY_TO_START_GUI; }, 3.0)) << "stuck in the title reveal";
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
  EXPECT_FALSE(Gui()->GameTitleScript()->IsDissolved());
  Seconds(1.0);
  EXPECT_TRUE(Gui()->GameTitleScript()->GetGameObject().ActiveSelf()) << "the title stays up over the ready screen";
}

// Escape from a real keyboard: each press comes up again, so every press counts.
TEST_F(PlaySceneGame, EscapeFromTheKeyboardPausesAndTheNextEscapeResumesAgainAndAgain) {
  deviceEvents = true;
  LaunchTwice();
  Seconds(1.0);
  RaiseGameStarted();
  harness->Step(1);
  ASSERT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  for (int round = 0; round < 2; ++round) {
    EscapeFromTheKeyboard();
    EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE) << round;
    EXPECT_EQ(Top(), GUIMenuState::GAME_PAUSE_GUI) << round;
    EscapeFromTheKeyboard();
    EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING) << round;
    EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI) << round;
  }
  EXPECT_FALSE(harness->GetInput().GetKey("Escape"));
  // F11 toggles fullscreen and is no key for the game: the run goes on.
  for (const Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
    SDL_Event event{};
    event.type = type;
    event.key.keysym.sym = SDLK_F11;
    event.key.keysym.scancode = SDL_SCANCODE_F11;
    ASSERT_EQ(SDL_PushEvent(&event), 1);
  }
  harness->Step(2);
  EXPECT_EQ(harness->FullscreenToggles(), 1);
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
}

}  // namespace
}  // namespace game
