// Tests of the play manager's runs: states, per-run objects, second chances, focus and the trackers.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/core/MyUtils.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/services/RewardedAdCallbackInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using Stack = std::vector<GUIMenuState>;

// Gives the counted manager templates a component without any behaviour of its own.
class Marker : public engine::Component {};

// The play scene as far as the play manager needs it: a game manager, a menu stack of plain
// screens, the GUI manager with its HUD texts, and the play manager with counting templates.
class PlayRun : public ::testing::Test {
 protected:
  // Starts from an empty settings folder and cleared singletons, but launches nothing: the tests
  // choose between a first and a later launch themselves.
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-pm-");
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
  }
  void TearDown() override {
    // The service pointer is cleared first, then the runtime goes while the store still exists,
    // and the folder is deleted last, once nothing is using it.
    if (runtime) runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  // Builds the scene by hand and runs no frame, so a test can still look at or change things
  // before the managers take their first step.
  void Launch(bool firstLaunch) {
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());
    // Written once the store is in place and before any manager exists, so they start up already
    // seeing a later launch. On a first launch the flag stays unset and the intro plays.
    if (!firstLaunch) MyPrefs::SetGameAlreadyLaunchedBefore();
    for (const char* name : {PlayManagerScript::kIntroCutSceneName, PlayManagerScript::kHowToPlaySceneName}) {
      // Only the loader is registered here. The scene's content appears when the play manager asks
      // for the scene.
      runtime->Scenes().Register(name, [this, name](engine::Scene&) { runtime->CreateObject(std::string(name) + "Content"); });
    }
    gameManager = runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();

    engine::GameObject* menus = runtime->CreateObject("Menus");
    menus->SetActive(false);  // the stack maps its list when it first wakes
    stack = menus->AddComponent<GameMenuGUIStackManagerScript>();
    // One inactive screen per menu state, named after that state. Walking the enum's values means
    // a newly added state gets its screen without a change here.
    for (GUIMenuState state : MyUtils::GetValues<GUIMenuState>()) {
      engine::GameObject* screen = runtime->CreateObject(GameMenuGUIStackManagerScript::StateName(state), menus);
      screen->SetActive(false);
      stack->menuScreenList.emplace_back(screen);
    }
    // The list is complete by now, so the waking stack can map all the screens.
    menus->SetActive(true);

    engine::GameObject* guiObject = runtime->CreateObject("GuiManager");
    gui = guiObject->AddComponent<GuiManagerScript>();
    gui->gameMenuManager = stack;
    gui->timeCountText = runtime->CreateObject("TimeText", guiObject)->AddComponent<engine::UIText>();
    gui->diamondsCountText = runtime->CreateObject("DiamondText", guiObject)->AddComponent<engine::UIText>();
    environment = runtime->CreateObject("Environment");
    // Off zero on every axis, which lets the intro test see that closing the story resets y to 0
    // and leaves x at 1.
    environment->GetTransform().SetPosition({1.0f, -7.0f, 4.0f});
    gui->environmentObject = environment;

    pm = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    // The play manager is handed the object that holds the GUI manager, not the component.
    pm->SetCurrentGuiManager(guiObject);
    pm->inputManagerTemplate = Counted("InputManager");
    pm->difficultyManagerTemplate = Counted("DifficultyManager");
    pm->lineManagerTemplate = Counted("LineManager");
    pm->diamondManagerTemplate = Counted("DiamondManager");
    pm->enemyManagerTemplate = Counted("EnemyManager");
    pm->powerUpManagerTemplate = Counted("PowerUpManager");
    // The hero starts raised and turned so that tests can tell a pose restored from the template
    // from one at the origin or without rotation. The rigid body is needed by HeroFrozen.
    pm->heroTemplate = engine::Template("Hero", [this](engine::GameObject& root) {
      ++made["Hero"];
      root.GetTransform().SetPosition({0.0f, 5.0f, 0.0f});
      root.GetTransform().SetRotation(kHeroRotation);
      root.AddComponent<engine::RigidBody>();
    });
    primary = runtime->CreateObject("PrimaryCamera");
    secondary = runtime->CreateObject("SecondaryCamera");
    uiCamera = runtime->CreateObject("UiCamera");
    canvas = runtime->CreateObject("Canvas");
    boundary = runtime->CreateObject("BoundaryPlanes");
    attractors = runtime->CreateObject("Attractors");
    // The two cameras start at different positions: the attractors are expected to end up at the
    // secondary camera's, and the primary's depth of -4 is expected to become -10 after the story.
    secondary->GetTransform().SetPosition({0.0f, 2.5f, -10.0f});
    primary->GetTransform().SetPosition({2.0f, 3.0f, -4.0f});
    pm->primaryGameCamera = primary;
    pm->secondaryGameCamera = secondary;
    pm->uiGameCamera = uiCamera;
    pm->canvas = canvas;
    pm->boundaryPlanes = boundary;
    pm->particleAttractors = attractors;
  }

  // Makes a template that counts its instances under the given name, so tests can tell a reused
  // manager from a newly made one. The name is copied into the closure because the template
  // outlives this call.
  engine::Template Counted(std::string name) {
    return engine::Template(name, [this, name](engine::GameObject& root) {
      ++made[name];
      root.AddComponent<Marker>();
    });
  }

  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) runtime->Frame(dt);
  }
  // A later launch, past the title reveal.
  void ReachReadyScreen() {
    // The one frame lets the managers start up, so that the play manager is listening when the
    // title is reported as revealed.
    Launch(false);
    Frames(1);
    pm->OnTitleRevealed.Raise();
  }
  // The first line of a run, as the line manager reports it.
  void StartRun() {
    ReachReadyScreen();
    // A failed assertion here leaves only this helper, and the calling test carries on.
    ASSERT_TRUE(pm->OnGameStarted.HasHandlers());
    pm->OnGameStarted.Raise();
  }
  PLAY_STATE State() const { return pm->CurrentPlayState(); }
  const Stack& Shown() const { return stack->MenuStack(); }
  // Frozen means that the body is kinematic. Call it only while there is a hero, since the pointer
  // isn't checked.
  bool HeroFrozen() const { return pm->CurrentHero()->GetComponent<engine::RigidBody>()->IsKinematic(); }
  // Stands in for the ad service and answers inside the request itself, so the second chance is
  // settled by the time the GUI call that asked for it returns.
  void AdServiceRewards(bool rewarded) {
    gameManager->OnRewardedAdRequest.Add(this, [rewarded](RewardedAdCallbackInterface* answer) {
      if (rewarded) answer->CanBeRwarded();
      else answer->CannotBeRewarded();
    });
  }

  // 60 degrees about z.
  static constexpr engine::Quat kHeroRotation{0.0f, 0.0f, 0.5f, 0.8660254f};

  std::filesystem::path dir;
  // Declared before the plain pointers to the objects it owns. Those pointers are invalid once
  // TearDown has reset it.
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  GameManagerScript* gameManager = nullptr;
  GameMenuGUIStackManagerScript* stack = nullptr;
  GuiManagerScript* gui = nullptr;
  PlayManagerScript* pm = nullptr;
  engine::GameObject* environment = nullptr;
  engine::GameObject* primary = nullptr;
  engine::GameObject* secondary = nullptr;
  engine::GameObject* uiCamera = nullptr;
  engine::GameObject* canvas = nullptr;
  engine::GameObject* boundary = nullptr;
  engine::GameObject* attractors = nullptr;
  // Instances made so far, by template name. Reading a missing name with [] adds it with zero,
  // which matters to a comparison of the whole map.
  std::map<std::string, int> made;
};

// Follows a first launch from the story to the ready screen, then replays the story from the menu.
// The play scene stays loaded underneath, so its objects are hidden and shown again rather than
// rebuilt.
TEST_F(PlayRun, FirstLaunchPlaysTheStoryOverThePlaySceneThenRevealsTheTitle) {
  Launch(true);
  Frames(1);
  EXPECT_EQ(State(), PLAY_STATE::PLAYING_INTRO);
  EXPECT_EQ(gui->CurrentState(), GuiManagerScript::STATE::PLAYING_INTRO);
  EXPECT_FALSE(environment->ActiveSelf());
  EXPECT_FALSE(primary->ActiveSelf());
  EXPECT_FALSE(uiCamera->ActiveSelf());
  EXPECT_FALSE(boundary->ActiveSelf());

  // Remembered before the story scene becomes the active one, to check that the same scene is
  // active again afterwards.
  engine::Scene* playScene = runtime->Scenes().ActiveScene();
  Frames(2);
  ASSERT_TRUE(runtime->Scenes().IsLoaded(PlayManagerScript::kIntroCutSceneName));
  EXPECT_EQ(runtime->Scenes().ActiveScene()->Name(), PlayManagerScript::kIntroCutSceneName);
  // The canvas and the secondary camera are checked here, once the story scene is loaded, while
  // the objects above were already hidden after the first frame.
  EXPECT_FALSE(canvas->ActiveSelf());
  EXPECT_FALSE(secondary->ActiveSelf());

  // The story ends.
  gui->OnQuitFromStory();
  EXPECT_EQ(State(), PLAY_STATE::TITLE_REVEAL);
  // The active scene switches back within the call, whereas the story scene's unloading is checked
  // a frame later.
  EXPECT_EQ(runtime->Scenes().ActiveScene(), playScene);
  for (engine::GameObject* back : {canvas, secondary, primary, uiCamera, boundary, environment}) {
    EXPECT_TRUE(back->ActiveSelf()) << back->Name();
  }
  // From (1, -7, 4): the height is reset and the sideways offset is kept.
  EXPECT_FLOAT_EQ(environment->GetTransform().Position().y, 0.0f);
  EXPECT_FLOAT_EQ(environment->GetTransform().Position().x, 1.0f);
  EXPECT_FLOAT_EQ(primary->GetTransform().Position().z, -10.0f);
  Frames(1);
  EXPECT_FALSE(runtime->Scenes().IsLoaded(PlayManagerScript::kIntroCutSceneName));

  pm->OnTitleRevealed.Raise();
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
  EXPECT_EQ(Shown(), Stack{GUIMenuState::READY_TO_START_GUI});

  // Watching the story again from the menus leaves the play state alone.
  EXPECT_FALSE(pm->OnTitleRevealed.HasHandlers());
  gui->OnStoryButtonPressed();
  Frames(2);
  gui->OnQuitFromStory();
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
}

// Checks both sides of the run's start: what exists on the ready screen, and what the first line
// adds.
TEST_F(PlayRun, FirstLineStartsARunOnceAndCountsOnePlayedGame) {
  Launch(false);
  Frames(1);
  EXPECT_EQ(State(), PLAY_STATE::TITLE_REVEAL);
  pm->OnTitleRevealed.Raise();
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
  // Compared as a whole map, so a hero or diamond manager made too early would show up as an extra
  // entry.
  EXPECT_EQ((std::map<std::string, int>{{"DifficultyManager", 1}, {"InputManager", 1}, {"LineManager", 1}}), made);
  // Raising this event returns the listener's answer, which is how other objects ask the play
  // manager about the run.
  EXPECT_FALSE(pm->OnRequestIfGameHasStarted.Raise());
  EXPECT_EQ(pm->GameplayTimeTracker(), nullptr);

  pm->OnGameStarted.Raise();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(MyPrefs::GetGamePlayedCount(), 1);
  EXPECT_EQ(made["Hero"], 1);
  EXPECT_EQ(made["DiamondManager"], 1);
  EXPECT_NE(pm->CurrentEnemyManager(), nullptr);
  EXPECT_NE(pm->CurrentPowerUpManager(), nullptr);
  ASSERT_NE(pm->GameplayTimeTracker(), nullptr);
  EXPECT_EQ(pm->GameplayTimeTracker()->CurrentState(), GameplayTimeTrackerScript::STATE::UPDATING_TIMER);
  EXPECT_EQ(pm->DiamondCountTracker()->CurrentState(), DiamondCountTrackerScript::STATE::LISTENING);
  // The ink tracker exists from the start of the run but idles until a line is drawn, unlike the
  // timer and the diamond count.
  EXPECT_EQ(pm->DrawingInkTracker()->CurrentState(), DrawingInkTrackerScript::STATE::IDLE);
  EXPECT_EQ(gui->CurrentState(), GuiManagerScript::STATE::PLAYING);
  EXPECT_TRUE(pm->OnRequestIfGameHasStarted.Raise());
  // Later lines ask whether a run has started, and do not raise OnGameStarted again.
  EXPECT_FALSE(pm->OnGameStarted.HasHandlers());

  Frames(25);
  // 25 frames of 0.02 are half a second, or about 50 hundredths. The bound of 40 leaves room for
  // the steps around the start.
  EXPECT_GT(pm->GameplayTimeTracker()->GetCurrentPlayedTime(), 40);
  EXPECT_EQ(gui->timeCountText->Text(),
            GameplayTimeTrackerScript::FormatScore(static_cast<std::int32_t>(pm->GameplayTimeTracker()->GetCurrentPlayedTime())));
  EXPECT_EQ(attractors->GetTransform().Position(), secondary->GetTransform().Position());
}

// Advances frames and reports a catch both while paused and after resuming, so the same input must
// be ignored once and counted once.
TEST_F(PlayRun, PauseStopsTheClockAndTheCountingUntilResumed) {
  StartRun();
  Frames(10);
  const std::int64_t before = pm->GameplayTimeTracker()->GetCurrentPlayedTime();

  gui->OnPauseButtonPress();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  EXPECT_TRUE(pm->OnRequestIfGameIsPaused.Raise());
  EXPECT_EQ(runtime->GetTime().TimeScale(), 0.0f);
  // The pause screen lies on top of the play screen, which is why resuming only has to remove the
  // top entry.
  EXPECT_EQ(Shown(), (Stack{GUIMenuState::READY_TO_START_GUI, GUIMenuState::GAME_PLAY_GUI, GUIMenuState::GAME_PAUSE_GUI}));
  Frames(10);
  // The catch is still raised while paused, so leaving it out of the count is up to the game, not
  // to the event.
  pm->OnHeroCaughtADiamond.Raise();
  EXPECT_EQ(pm->GameplayTimeTracker()->GetCurrentPlayedTime(), before);
  EXPECT_EQ(pm->DiamondCountTracker()->GetDiamondCount(), 0);

  gui->OnResumeButtonPress();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_FALSE(pm->OnRequestIfGameIsPaused.Raise());
  EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);
  EXPECT_EQ(Shown(), (Stack{GUIMenuState::READY_TO_START_GUI, GUIMenuState::GAME_PLAY_GUI}));
  Frames(10);
  pm->OnHeroCaughtADiamond.Raise();
  EXPECT_GT(pm->GameplayTimeTracker()->GetCurrentPlayedTime(), before);
  EXPECT_EQ(pm->DiamondCountTracker()->GetDiamondCount(), 1);
}

// Restarting replaces the hero, the per-run managers and the trackers, but keeps the line, input
// and difficulty managers. The new run then waits for a countdown before play begins.
TEST_F(PlayRun, RestartFromPauseClearsTheRunAndWaitsWithAFrozenHero) {
  StartRun();
  engine::GameObject* lineManager = pm->CurrentLineManager();
  // A child of the line manager, which itself survives the restart, to check that drawn lines are
  // cleared from under it.
  engine::Ref<engine::GameObject> line = runtime->CreateObject("Line", lineManager);
  // A Ref turns false once its object is destroyed, so these can be tested after the restart,
  // where a plain pointer could not.
  engine::Ref<engine::GameObject> oldHero = pm->CurrentHero();
  engine::Ref<engine::GameObject> oldDiamonds = pm->CurrentDiamondManager();
  engine::GameObject* input = pm->CurrentInputManager();
  engine::GameObject* difficulty = pm->CurrentDifficultyManager();
  Frames(20);

  gui->OnPauseButtonPress();
  // The button alone does not restart: the confirmation that follows carries it out.
  gui->OnRestartButtonPressed();
  gui->ConfirmedRestart();
  EXPECT_EQ(State(), PLAY_STATE::GAME_RESTARTED_STARTING);
  // The restarted run is counted at once, before its countdown has ended.
  EXPECT_EQ(MyPrefs::GetGamePlayedCount(), 2);
  EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);
  EXPECT_FALSE(line);
  EXPECT_FALSE(oldHero);
  EXPECT_FALSE(oldDiamonds);
  EXPECT_EQ(pm->CurrentDiamondManager(), nullptr);
  // The trackers are gone during the countdown and are made anew when play begins, so code running
  // in between must expect null.
  EXPECT_EQ(pm->GameplayTimeTracker(), nullptr);
  EXPECT_EQ(pm->DrawingInkTracker(), nullptr);
  EXPECT_EQ(pm->CurrentLineManager(), lineManager);
  EXPECT_EQ(pm->CurrentInputManager(), input);
  EXPECT_EQ(pm->CurrentDifficultyManager(), difficulty);
  EXPECT_EQ(Shown(), Stack{GUIMenuState::GAME_RESTART_TIMER_UI});

  // The countdown: the new hero waits frozen where its template puts it.
  ASSERT_NE(pm->CurrentHero(), nullptr);
  engine::GameObject* hero = pm->CurrentHero();
  EXPECT_TRUE(HeroFrozen());
  Frames(30);
  EXPECT_FLOAT_EQ(hero->GetTransform().Position().y, 5.0f);

  gui->GameAboutToRestartAfterRestartTimer();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  // The hero from the countdown is released rather than replaced, so the total stays at two: one
  // for the first run and one for the restart.
  EXPECT_EQ(pm->CurrentHero(), hero);
  EXPECT_FALSE(HeroFrozen());
  EXPECT_EQ(made["Hero"], 2);
  EXPECT_EQ(made["DiamondManager"], 2);
  EXPECT_EQ(made["LineManager"], 1);
  ASSERT_NE(pm->GameplayTimeTracker(), nullptr);
  EXPECT_EQ(pm->GameplayTimeTracker()->GetCurrentPlayedTime(), 0);
  EXPECT_EQ(pm->GameplayTimeTracker()->CurrentState(), GameplayTimeTrackerScript::STATE::UPDATING_TIMER);
  EXPECT_EQ(Shown(), Stack{GUIMenuState::GAME_PLAY_GUI});
  // The restart listener is dropped once it has served, so a stray countdown signal can't begin
  // the run again.
  EXPECT_FALSE(pm->OnCanBeRestarted.HasHandlers());
}

// Plays through the allowance: the first game over offers a second chance, the next one in the
// same run is final, and a new run offers it again.
TEST_F(PlayRun, OneSecondChancePerRunAndARestartGivesItBack) {
  StartRun();
  ASSERT_EQ(pm->MaxChancesForExtraLife(), 1);
  AdServiceRewards(true);
  engine::GameObject* hero = pm->CurrentHero();
  // Moves and straightens the hero first, so the pose found after the second chance must have been
  // set by it.
  hero->GetTransform().SetPosition({3.0f, -4.0f, 0.0f});
  hero->GetTransform().SetRotation(engine::Quat::Identity());

  // No connectivity listener: the device counts as online and the offer is made.
  pm->OnGameOver.Raise();
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);
  EXPECT_EQ(gui->CurrentState(), GuiManagerScript::STATE::GAME_OVER);

  gui->OnGameRelifeOptionSelected();
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED);
  EXPECT_EQ(pm->CurrentChancesForExtraLifeUsed(), 1);
  // The position goes to the origin, not to the template's (0, 5, 0), while the rotation does
  // return to the template's 60 degrees.
  EXPECT_EQ(hero->GetTransform().Position(), engine::Vec3(0.0f, 0.0f, 0.0f));
  EXPECT_NEAR(hero->GetTransform().Rotation().ZAngle(), 60.0f, 1e-3f);
  // The hero is held until the resume countdown ends, as after a restart.
  EXPECT_TRUE(HeroFrozen());
  EXPECT_EQ(Shown().back(), GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI);

  gui->GameAboutToResumeAfterResumeTimer();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_FALSE(HeroFrozen());
  EXPECT_EQ(Shown().back(), GUIMenuState::GAME_PLAY_GUI);

  // The run's allowance is used up.
  pm->OnGameOver.Raise();
  // One chance of one is used, so GAME_OVER with its offer is skipped and the result is confirmed
  // immediately.
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_EQ(Shown().back(), GUIMenuState::GAME_GAME_OVER_GUI);

  gui->OnPlayAgainButtonClicked();
  // The count is already back at zero when the restart begins, before the countdown.
  EXPECT_EQ(pm->CurrentChancesForExtraLifeUsed(), 0);
  gui->GameAboutToRestartAfterRestartTimer();
  pm->OnGameOver.Raise();
  // The offer state again, not the confirmed one.
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);
}

// Goes from the results to the title and into a second run, to separate what is kept between runs
// from what is cleared.
TEST_F(PlayRun, QuitFromTheResultsRevealsTheTitleAndTheNextRunReusesTheManagers) {
  StartRun();
  engine::GameObject* input = pm->CurrentInputManager();
  engine::GameObject* lines = pm->CurrentLineManager();
  pm->OnGameOver.Raise();
  // Declines the second chance, which ends the run. The time tracker stops but still exists until
  // the player leaves the results.
  gui->OnGameOverConfirmedButtonPress();
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_EQ(pm->GameplayTimeTracker()->CurrentState(), GameplayTimeTrackerScript::STATE::NONE);

  gui->OnMainMenuClciked();
  EXPECT_EQ(State(), PLAY_STATE::TITLE_REVEAL);
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(pm->CurrentHero(), nullptr);
  EXPECT_EQ(pm->DiamondCountTracker(), nullptr);
  // The pause and game over listeners belong to a run. While they are detached, such an event at
  // the title has no effect on the play manager.
  EXPECT_FALSE(pm->OnGamePaused.HasHandlers());
  EXPECT_FALSE(pm->OnGameOver.HasHandlers());

  pm->OnTitleRevealed.Raise();
  EXPECT_EQ(Shown(), Stack{GUIMenuState::READY_TO_START_GUI});
  // The same event that starts a first run also starts this one, so its listener must have been
  // attached again.
  pm->OnGameStarted.Raise();
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(pm->CurrentInputManager(), input);
  EXPECT_EQ(pm->CurrentLineManager(), lines);
  // Still one input manager but two heroes.
  EXPECT_EQ(made["InputManager"], 1);
  EXPECT_EQ(made["Hero"], 2);
  EXPECT_EQ(MyPrefs::GetGamePlayedCount(), 2);
}

// Takes the focus away in four situations: playing, already paused, after the results and on the
// ready screen. Only the first may change the state.
TEST_F(PlayRun, LosingFocusPausesOnlyARunBeingPlayed) {
  StartRun();
  runtime->NotifyFocus(false);
  EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  EXPECT_EQ(Shown().back(), GUIMenuState::GAME_PAUSE_GUI);
  // Coming back keeps the game paused.
  runtime->NotifyFocus(true);
  EXPECT_EQ(State(), PLAY_STATE::GAME_PAUSE);
  EXPECT_EQ(runtime->GetTime().TimeScale(), 0.0f);
  runtime->NotifyFocus(false);
  EXPECT_EQ(Shown().back(), GUIMenuState::GAME_PAUSE_GUI);
  // Ready, play and pause screens: a second loss of focus must not push another pause screen, or
  // one resume would no longer be enough.
  EXPECT_EQ(Shown().size(), 3u);

  gui->OnResumeButtonPress();
  pm->OnGameOver.Raise();
  gui->OnGameOverConfirmedButtonPress();
  runtime->NotifyFocus(false);
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  // Outside a run, the clock keeps running even though the focus is lost.
  EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);

  gui->OnMainMenuClciked();
  pm->OnTitleRevealed.Raise();
  runtime->NotifyFocus(false);
  EXPECT_EQ(State(), PLAY_STATE::READY_TO_START);
  EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);
}

// With no listener to say whether a run has started, the loss of focus falls back to stopping time
// directly. No pause state is entered, so regaining the focus can start time again.
TEST_F(PlayRun, LosingFocusWithNobodyToAskOnlyStopsTime) {
  StartRun();
  // Removes the play manager's own answer while leaving the run itself untouched.
  pm->OnRequestIfGameHasStarted.Remove(pm, &PlayManagerScript::HasGameStarted);
  runtime->NotifyFocus(false);
  EXPECT_EQ(State(), PLAY_STATE::GAME_PLAYING);
  EXPECT_EQ(runtime->GetTime().TimeScale(), 0.0f);
  runtime->NotifyFocus(true);
  EXPECT_EQ(runtime->GetTime().TimeScale(), 1.0f);
}

// The help scene arrives some frames after the button press, so the back button can come first.
// The late scene must then not appear or hide anything.
TEST_F(PlayRun, HelpSceneClosedBeforeItLoadedLeavesThePlaySceneShown) {
  ReachReadyScreen();
  engine::GameObject* input = pm->CurrentInputManager();
  gui->OnHelpButtonPressed();
  // The input manager and the primary camera are hidden at the press, before the scene has loaded,
  // so leaving early has to bring them back.
  EXPECT_FALSE(input->ActiveSelf());
  EXPECT_FALSE(primary->ActiveSelf());
  gui->OnHelpSceneBackPressed();
  // Gives a pending load the time to show up if it had not been cancelled.
  Frames(3);
  EXPECT_FALSE(runtime->Scenes().IsLoaded(PlayManagerScript::kHowToPlaySceneName));
  EXPECT_TRUE(input->ActiveSelf());
  EXPECT_TRUE(primary->ActiveSelf());
  EXPECT_TRUE(canvas->ActiveSelf());
  EXPECT_TRUE(secondary->ActiveSelf());

  gui->OnHelpButtonPressed();
  Frames(2);
  EXPECT_EQ(runtime->Scenes().ActiveScene()->Name(), PlayManagerScript::kHowToPlaySceneName);
  // The canvas is hidden once the help scene is in place. The boundary planes stay active here,
  // whereas the story hides them.
  EXPECT_FALSE(canvas->ActiveSelf());
  EXPECT_TRUE(boundary->ActiveSelf());
  gui->OnHelpSceneBackPressed();
  Frames(1);
  EXPECT_FALSE(runtime->Scenes().IsLoaded(PlayManagerScript::kHowToPlaySceneName));
  EXPECT_TRUE(canvas->ActiveSelf());
  EXPECT_TRUE(input->ActiveSelf());
}

// One event feeds two trackers: three catches raise the count to 3 and also add ink.
TEST_F(PlayRun, CaughtDiamondsReachTheCountAndTheInk) {
  StartRun();
  DrawingInkTrackerScript* ink = pm->DrawingInkTracker();
  // Takes the level from 1 to 0.9, to leave room for a refill and then reach the upper limit.
  ink->UpdateInkAmount(-0.1f);
  for (int i = 0; i < 3; ++i) pm->OnHeroCaughtADiamond.Raise();
  EXPECT_EQ(pm->DiamondCountTracker()->GetDiamondCount(), 3);
  EXPECT_EQ(gui->diamondsCountText->Text(), "3");
  // 0.9 plus a catch is a full tank, not more.
  EXPECT_FLOAT_EQ(ink->FillPercentage(), 1.0f);
}

// Pins the drawing rate to the step: 200 steps leave a remainder and the next one reaches exactly
// zero, so a step takes roughly 0.005 of the tank.
TEST_F(PlayRun, DrawingEmptiesAFullTankOnThe201stStep) {
  StartRun();
  DrawingInkTrackerScript* ink = pm->DrawingInkTracker();
  std::vector<float> announced;
  ink->OnInkAmountUpdate.Add(this, [&announced](float level) { announced.push_back(level); });
  ink->StartedDrawingLine();
  Frames(200);
  EXPECT_GT(ink->FillPercentage(), 0.0f);
  Frames(1);
  EXPECT_EQ(ink->FillPercentage(), 0.0f);
  // One more step at empty checks that the level stays at zero and is still announced, giving 200
  // + 1 + 1 = 202 calls.
  Frames(1);
  EXPECT_EQ(announced.size(), 202u);  // every step, also at empty

  // Lifting the finger refills at the base rate; the refill power-up outweighs drawing.
  ink->StoppedDrawingLine();
  Frames(10);
  // Ten steps for 0.01 make 0.001 a step, about a fifth of the speed at which drawing empties the
  // tank.
  EXPECT_NEAR(ink->FillPercentage(), 0.01f, 1e-6f);
  // The tracker learns about power-ups by asking through this event, so a handler that says yes to
  // one type is enough to switch it on.
  gui->OnRequestPowerUpStatus.Add(this, [](GuiManagerScript::POWERUP_TYPE type) {
    return type == GuiManagerScript::POWERUP_TYPE::INK_REFILL;
  });
  ink->StartedDrawingLine();
  const float before = ink->FillPercentage();
  Frames(10);
  // The level rises although a line is being drawn: a net gain of 0.003 a step.
  EXPECT_NEAR(ink->FillPercentage(), before + 0.03f, 1e-5f);
}

// One run of the score test: the step length, the number of steps before and after the multiplier
// begins, and the expected score as a number and as shown text.
struct TimeScoreCase {
  float step;
  int normalSteps;
  int multipliedSteps;
  std::int64_t score;
  const char* text;
};

// Reuses the play scene fixture, with the step and the expectations supplied as a parameter.
class TimeScore : public PlayRun, public ::testing::WithParamInterface<TimeScoreCase> {};

// Ten seconds of play, the last four under the time multiplier: the score is single-precision
// hundredths, so the small step falls just short.
TEST_P(TimeScore, CountsHundredthsTwiceAsFastUnderTheMultiplier) {
  const TimeScoreCase& c = GetParam();
  Launch(false);
  // Set to the same length as the frames below, so that a frame advances the fixed clock by one
  // step.
  runtime->GetTime().SetFixedDeltaTime(c.step);
  Frames(1, c.step);
  pm->OnTitleRevealed.Raise();
  pm->OnGameStarted.Raise();
  Frames(c.normalSteps, c.step);
  // Attached between the two stretches, so the multiplier holds for the second one only, and the
  // other power-ups remain off.
  gui->OnRequestPowerUpStatus.Add(this, [](GuiManagerScript::POWERUP_TYPE type) {
    return type == GuiManagerScript::POWERUP_TYPE::TIME_MULTIPLIER;
  });
  Frames(c.multipliedSteps, c.step);
  // For steps of 0.25: 24 steps are 6 seconds or 600 hundredths, and 16 steps are 4 seconds
  // counted twice, or 800, together 1400. A quarter is exact in binary, so nothing is lost, unlike
  // with 0.02.
  EXPECT_EQ(pm->GameplayTimeTracker()->GetCurrentPlayedTime(), c.score);
  EXPECT_EQ(gui->timeCountText->Text(), c.text);
}

INSTANTIATE_TEST_SUITE_P(Steps, TimeScore,
                         ::testing::Values(TimeScoreCase{0.25f, 24, 16, 1400, "00001400"},
                                           TimeScoreCase{0.02f, 300, 200, 1399, "00001399"}),
                         [](const ::testing::TestParamInfo<TimeScoreCase>& info) {
                           // Test names must be unique within the suite and may not contain a
                           // decimal point, so the whole-number score is used instead of the step.
                           return "Score" + std::to_string(info.param.score);
                         });

// Thresholds match by equality, so the neighbours 49, 251, 9999 and 10001 report nothing. A total
// that jumped over a threshold would report nothing either.
TEST(DiamondCountTrackerScriptTotals, ReportsOnlyTheExactThresholds) {
  const std::map<std::int64_t, bool> cases{{0, false}, {1, true},    {2, false},   {10, true},    {25, true},
                                           {49, false}, {50, true},  {100, true},  {250, true},   {251, false},
                                           {500, true}, {1000, true}, {9999, false}, {10000, true}, {10001, false}};
  for (const auto& [total, reported] : cases) {
    // A null result means that the total has no achievement.
    EXPECT_EQ(DiamondCountTrackerScript::AchievementForTotal(total) != nullptr, reported) << total;
  }
  // Compares the text rather than the pointers, so the identifier may be stored in more than one
  // place.
  EXPECT_STREQ(DiamondCountTrackerScript::AchievementForTotal(250), MyConstants::ACHIEVEMENT_EASY_DIAMONDS);
}

}  // namespace
}  // namespace game
