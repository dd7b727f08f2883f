// Tests of the GUI manager: the screens through a run, the dialogs' orders, results, links and sharing.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/core/MyUtils.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GameOverDataModel.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using STATE = GuiManagerScript::STATE;
using Stack = std::vector<GUIMenuState>;
using G = GUIMenuState;

// A play scene with the real menu stack over plain screens, the GUI manager and the play manager
// (no templates: the run has its trackers but no managers or hero).
class GuiRun : public ::testing::Test {
 protected:
  // Builds the scene in order of dependence: settings, game manager, menu stack, GUI manager, then
  // the play manager that is pointed at the GUI object.
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-gui-");
    // Clears what an interrupted earlier run may have left, so no stored high score leaks into
    // these tests.
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    // Registered before the first MyPrefs call below. The runtime gets a raw pointer, while the
    // fixture keeps ownership.
    runtime->SetService<engine::SettingsStore>(store.get());
    MyPrefs::SetGameAlreadyLaunchedBefore();
    gameManager = runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();

    engine::GameObject* menus = runtime->CreateObject("Menus");
    // The stack stays inactive until its list is complete, so it does not wake up with screens
    // missing.
    menus->SetActive(false);
    stack = menus->AddComponent<GameMenuGUIStackManagerScript>();
    // One plain screen for each state, appended in the order GetValues() returns them.
    for (GUIMenuState state : MyUtils::GetValues<GUIMenuState>()) {
      engine::GameObject* screen = runtime->CreateObject(GameMenuGUIStackManagerScript::StateName(state), menus);
      screen->SetActive(false);
      stack->menuScreenList.emplace_back(screen);
    }
    menus->SetActive(true);

    engine::GameObject* guiObject = runtime->CreateObject("GuiManager");
    gui = guiObject->AddComponent<GuiManagerScript>();
    gui->gameMenuManager = stack;
    gui->timeCountText = runtime->CreateObject("TimeText", guiObject)->AddComponent<engine::UIText>();
    gui->diamondsCountText = runtime->CreateObject("DiamondText", guiObject)->AddComponent<engine::UIText>();
    pm = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    // Takes the object that carries the GUI manager, not the component.
    pm->SetCurrentGuiManager(guiObject);
    // One frame lets start-up work that waits for a frame finish before a test acts.
    runtime->Frame(0.02);
  }
  void TearDown() override {
    // The service is withdrawn before the store is destroyed, so the runtime is not left with a
    // dangling pointer. The folder goes last, once the store that uses it is gone.
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  void StartRun() {
    // The title is reported as revealed only if the play manager still waits for it, so a test may
    // call this from the title or from the ready screen.
    if (pm->CurrentPlayState() == PLAY_STATE::TITLE_REVEAL) pm->OnTitleRevealed.Raise();
    // Raising an event nobody listens to would let a test carry on without a run. A failed ASSERT
    // here leaves this helper, not the test that called it.
    ASSERT_TRUE(pm->OnGameStarted.HasHandlers());
    pm->OnGameStarted.Raise();
  }
  // A run of `seconds` of play and `diamonds` catches, ended by the hero.
  void PlayAndDie(float seconds, int diamonds) {
    // Feeds the whole play time to the tracker in one call, without running frames. The tracker
    // exists only during a run, so StartRun() has to come first.
    pm->GameplayTimeTracker()->OnUpdate(seconds);
    for (int i = 0; i < diamonds; ++i) pm->OnHeroCaughtADiamond.Raise();
    // Leads to the second-chance offer on a run's first death, and straight to confirmed once the
    // chance has been used.
    pm->OnGameOver.Raise();
  }
  // Bottom screen first, so back() is the one on top.
  const Stack& Shown() const { return stack->MenuStack(); }
  PLAY_STATE Play() const { return pm->CurrentPlayState(); }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  GameManagerScript* gameManager = nullptr;
  GameMenuGUIStackManagerScript* stack = nullptr;
  GuiManagerScript* gui = nullptr;
  PlayManagerScript* pm = nullptr;
};

TEST_F(GuiRun, ScreensFollowARunFromTheReadyScreenToTheMainMenu) {
  pm->OnTitleRevealed.Raise();
  EXPECT_EQ(Shown(), Stack{G::READY_TO_START_GUI});
  StartRun();
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI}));
  // Pause opens over the play screen and the confirm dialog over pause. Cancelling either dialog
  // takes off just that dialog, so the pause screen comes back.
  gui->OnPauseButtonPress();
  gui->OnRestartButtonPressed();
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI, G::GAME_PAUSE_GUI, G::GAME_RESTART_CONFIRM_GUI}));
  gui->OnRestartButtonClickedByAccident();
  gui->OnQuitButtonPressed();
  EXPECT_EQ(Shown().back(), G::GAME_QUIT_CONFIRM_GUI);
  gui->OnQuitButtonClickedByAccident();
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI, G::GAME_PAUSE_GUI}));
  gui->OnResumeButtonPress();
  EXPECT_EQ(Play(), PLAY_STATE::GAME_PLAYING);

  // The offer runs out of time: the results open above it.
  PlayAndDie(1.0f, 0);
  EXPECT_EQ(Shown().back(), G::GAME_RELIFE_GUI);
  gui->OnGameOverConfirmedButtonPress();
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI, G::GAME_RELIFE_GUI, G::GAME_GAME_OVER_GUI}));

  // Playing again replaces the whole stack instead of adding to it. After the countdown the play
  // screen stands alone, without the ready screen that lay under the first run.
  gui->OnPlayAgainButtonClicked();
  EXPECT_EQ(Shown(), Stack{G::GAME_RESTART_TIMER_UI});
  gui->GameAboutToRestartAfterRestartTimer();
  EXPECT_EQ(Shown(), Stack{G::GAME_PLAY_GUI});

  // No rewarded-ad service: accepting the offer ends the run at once, without the overlay.
  PlayAndDie(1.0f, 0);
  gui->OnGameRelifeOptionSelected();
  EXPECT_EQ(Play(), PLAY_STATE::GAME_OVER_CONFIRMED);
  // Unlike the timed-out offer above, an accepted one is taken off the stack, so the results lie
  // directly on the play screen.
  EXPECT_EQ(Shown(), (Stack{G::GAME_PLAY_GUI, G::GAME_GAME_OVER_GUI}));

  // Leaving for the main menu empties the stack and brings both managers back to the title
  // together.
  gui->OnMainMenuClciked();
  EXPECT_TRUE(Shown().empty());
  EXPECT_EQ(Play(), PLAY_STATE::TITLE_REVEAL);
  EXPECT_EQ(gui->CurrentState(), STATE::TITLE_REVEAL);
}

TEST_F(GuiRun, LeavingTheStoryOpenedFromTheReadyScreenKeepsTheReadyScreen) {
  pm->OnTitleRevealed.Raise();
  gui->OnStoryButtonPressed();
  runtime->Frame(0.02);
  gui->OnQuitFromStory();
  runtime->Frame(0.02);
  // The play state is checked as well as the stack, since going back to the title would leave the
  // ready screen without a run to start.
  EXPECT_EQ(Shown(), Stack{G::READY_TO_START_GUI});
  EXPECT_EQ(Play(), PLAY_STATE::READY_TO_START);
}

TEST_F(GuiRun, RewardedSecondChanceShowsTheOverlayThenTheCountdownAndRelaysOnce) {
  // Filled by the handler below when the request arrives. The test then plays the ad service and
  // answers through it.
  RewardedAdCallbackInterface* pending = nullptr;
  // This stand-in takes the ad tracker's place, so the request waits for the test's answer.
  gameManager->OnRewardedAdRequest.Clear();
  gameManager->OnRewardedAdRequest.Add(this, [&pending](RewardedAdCallbackInterface* answer) { pending = answer; });
  StartRun();
  PlayAndDie(1.0f, 1);
  gui->OnGameRelifeOptionSelected();
  // The loading overlay takes the place of the offer, and the countdown later takes the place of
  // the overlay, so neither is left underneath when play resumes.
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI, G::GAME_LOADING_UI}));
  // The GUI manager hands itself over as the receiver of the answer.
  ASSERT_EQ(pending, gui);

  pending->CanBeRwarded();
  EXPECT_EQ(Play(), PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED);
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI, G::GAME_SECOND_CHANCE_RESUME_TIMER_UI}));
  gui->GameAboutToResumeAfterResumeTimer();
  EXPECT_EQ(Shown(), (Stack{G::READY_TO_START_GUI, G::GAME_PLAY_GUI}));
  EXPECT_EQ(gui->CurrentState(), STATE::RESUME);

  // Resuming after a second chance subscribes again without a pause in between: still once.
  EXPECT_EQ(pm->GameplayTimeTracker()->OnGameplayTimeUpdate.HandlerCount(), 1u);
  EXPECT_EQ(pm->DiamondCountTracker()->OnDiamondCountUpdate.HandlerCount(), 1u);
  EXPECT_EQ(pm->DrawingInkTracker()->OnInkAmountUpdate.HandlerCount(), 1u);
  // A resume that subscribed without first dropping the old handlers would leave 2 here.
  EXPECT_EQ(gui->OnRequestPowerUpStatus.HandlerCount(), 1u);
  pm->OnHeroCaughtADiamond.Raise();
  // One diamond from before the death and one from after it: the second chance carries the count
  // on.
  EXPECT_EQ(gui->diamondsCountText->Text(), "2");

  // The chance is spent, so this death skips the offer and goes directly to confirmed. The relays
  // must be gone by then too.
  pm->OnGameOver.Raise();
  EXPECT_EQ(Play(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_FALSE(pm->GameplayTimeTracker()->OnGameplayTimeUpdate.HasHandlers());
  EXPECT_FALSE(gui->OnRequestPowerUpStatus.HasHandlers());
}

TEST_F(GuiRun, RelaysStopWhilePaused) {
  StartRun();
  pm->GameplayTimeTracker()->OnUpdate(1.0f);
  // A second of play scores 100 points, shown padded to eight digits.
  EXPECT_EQ(gui->timeCountText->Text(), "00000100");
  gui->OnPauseButtonPress();
  EXPECT_FALSE(pm->GameplayTimeTracker()->OnGameplayTimeUpdate.HasHandlers());
  EXPECT_FALSE(pm->DrawingInkTracker()->OnInkAmountUpdate.HasHandlers());
  gui->OnResumeButtonPress();
  // The tracker goes on from the first second, so the text reads 200, and it can change only if
  // resuming has subscribed the relay again.
  pm->GameplayTimeTracker()->OnUpdate(1.0f);
  EXPECT_EQ(gui->timeCountText->Text(), "00000200");
}

TEST_F(GuiRun, CancellingRestartPopsFirstAndCancellingQuitPausesFirst) {
  StartRun();
  gui->OnPauseButtonPress();
  std::vector<STATE> stateAtBack;
  // Notes the GUI manager's state at the very moment a screen is popped. Both cancellations end in
  // PAUSE, so checking afterwards could not tell the two orders apart.
  stack->OnBackPressedFromScreen.Add(this, [this, &stateAtBack] { stateAtBack.push_back(gui->CurrentState()); });

  gui->OnRestartButtonPressed();
  gui->OnRestartButtonClickedByAccident();
  EXPECT_EQ(gui->CurrentState(), STATE::PAUSE);
  gui->OnQuitButtonPressed();
  gui->OnQuitButtonClickedByAccident();
  EXPECT_EQ(gui->CurrentState(), STATE::PAUSE);
  // Cancelling the restart pops while the state is still GAME_RESTART_CLICKED. Cancelling the quit
  // has already returned to PAUSE when its pop comes.
  EXPECT_EQ(stateAtBack, (std::vector<STATE>{STATE::GAME_RESTART_CLICKED, STATE::PAUSE}));
  EXPECT_EQ(Shown().back(), G::GAME_PAUSE_GUI);
  EXPECT_EQ(Play(), PLAY_STATE::GAME_PAUSE);
}

TEST_F(GuiRun, ResultsAskWhetherItIsABestBeforeStoringIt) {
  pm->diamondScoreMultiplier = 50;
  // The run ends with 12 * 100 + 2 * 50 = 1300, which beats this. Were the result stored before
  // the question is asked, 1300 would be compared with itself and would not count as a best.
  MyPrefs::SetCurrentUserHighscore(1000);
  std::vector<std::pair<std::string, std::int64_t>> submitted;
  // Keeps the id and the value and ignores the answer interface, so no submission is ever answered
  // and the results must not wait for one.
  gameManager->OnSubmitScore.Add(this, [&submitted](const std::string& id, std::int64_t value, GameServicesInterface*) {
    submitted.emplace_back(id, value);
  });

  StartRun();
  PlayAndDie(12.0f, 2);
  gui->OnGameOverConfirmedButtonPress();
  const GameOverDataModel* model = gui->GameOverDataModel();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(model->Score(), 1200);
  EXPECT_EQ(model->DiamondCount(), 2);
  EXPECT_EQ(model->FinalScore(), 1300);
  EXPECT_TRUE(model->IsHighScore());
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 1300);
  EXPECT_EQ(MyPrefs::GetCurrentUserDiamondHighscore(), 2);
  // The totals add up over runs while the high scores keep the best. After this first run the two
  // are still equal.
  EXPECT_EQ(MyPrefs::GetCurrentUserTotalHighscore(), 1300);
  EXPECT_EQ(MyPrefs::GetCurrentUserTotalDiamondHighscore(), 2);
  // The time leaderboard gets the time score, not the final score.
  EXPECT_EQ(submitted, (std::vector<std::pair<std::string, std::int64_t>>{
                           {MyConstants::PLAYED_TIME_SCORE_LEADERBOARD_ID, 1200},
                           {MyConstants::DIAMONDS_COLLECTED_LEADERBOARD_ID, 2}}));

  gui->OnPlayAgainButtonClicked();
  gui->GameAboutToRestartAfterRestartTimer();
  // The old results are dropped with the restart, so they cannot be taken for those of the new
  // run.
  EXPECT_EQ(gui->GameOverDataModel(), nullptr);
  EXPECT_EQ(gui->diamondsCountText->Text(), "0");
  // 5 s without diamonds gives 500: too low to replace 1300, but still added to the total, 1300 +
  // 500 = 1800.
  PlayAndDie(5.0f, 0);
  gui->OnGameOverConfirmedButtonPress();
  EXPECT_FALSE(gui->GameOverDataModel()->IsHighScore());
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 1300);
  EXPECT_EQ(MyPrefs::GetCurrentUserTotalHighscore(), 1800);
}

TEST_F(GuiRun, ResultsAreStoredAndShownWithoutGameServicesOrTrackers) {
  StartRun();
  PlayAndDie(3.0f, 1);
  gui->OnGameOverConfirmedButtonPress();
  // 3 s give 300, and the single diamond adds the multiplier as configured, which this test does
  // not set.
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 300 + pm->DiamondScoreMultiplier());
  EXPECT_EQ(Shown().back(), G::GAME_GAME_OVER_GUI);

  // Results asked for with no run behind them read the missing trackers as 0.
  gui->OnMainMenuClciked();
  // Shows that returning to the main menu really removed the trackers. Otherwise the zeros below
  // would prove nothing.
  ASSERT_EQ(pm->GameplayTimeTracker(), nullptr);
  gui->GameOverConfirmed();
  ASSERT_NE(gui->GameOverDataModel(), nullptr);
  EXPECT_EQ(gui->GameOverDataModel()->FinalScore(), 0);
  // A score of 0 does not beat the one stored a moment ago.
  EXPECT_FALSE(gui->GameOverDataModel()->IsHighScore());
  EXPECT_EQ(Shown().back(), G::GAME_GAME_OVER_GUI);
}

using SHARE_EVENT = GuiManagerScript::ShareRequest::SHARE_EVENT;
using Request = GuiManagerScript::ShareRequest;

// The request builders are static, so these cases need neither a runtime nor a scene. One platform
// has no page and yields NONE with no texts, while an unknown name falls back to the web page.
TEST(GuiManagerScriptDispatch, GamePagesByPlatform) {
  const std::vector<std::pair<std::string, Request>> cases{
      {"facebook", {SHARE_EVENT::OPEN_GAME_FACEBOOK_PAGE, {MyConstants::FACEBOOK_COMPANY_LINK_WEB}}},
      {"twitter", {SHARE_EVENT::OPEN_GAME_TWITTER_PAGE, {MyConstants::TWITTER_COMPANY_LINK_WEB}}},
      {"instagram", {SHARE_EVENT::OPEN_GAME_INSTAGRAM_PAGE, {MyConstants::INSTAGRAM_COMPANY_LINK_WEB}}},
      {"whatsapp", {SHARE_EVENT::NONE, {}}},
      {"web", {SHARE_EVENT::OPEN_GAME_WEB_PAGE, {MyConstants::QUORVANE_COMPANY_LINK_WEB}}},
      {"myspace", {SHARE_EVENT::OPEN_GAME_WEB_PAGE, {MyConstants::QUORVANE_COMPANY_LINK_WEB}}},
      {"", {SHARE_EVENT::OPEN_GAME_WEB_PAGE, {MyConstants::QUORVANE_COMPANY_LINK_WEB}}},
  };
  for (const auto& [platform, expected] : cases) {
    EXPECT_EQ(GuiManagerScript::GamePageRequest(platform), expected) << platform;
  }
}

TEST(GuiManagerScriptDispatch, SharingByPlatform) {
  const std::string game = MyConstants::NATIVE_SHARING_GAME_TITLE_TEXT_CONTENT;
  const std::string maker = MyConstants::NATIVE_SHARING_COMPANY_TITLE_TEXT_CONTENT;
  const std::string page = MyConstants::NATIVE_SHARING_COMPANY_WEBSITE_LINK;
  // Pinned as literal text, because the expectations below are built from the same constants and
  // would follow a changed title without failing.
  ASSERT_EQ(game, "Driftwink - Zadazir");
  // The match is case-sensitive: the capitalised name in the last row falls through to native
  // sharing. So does "web", although it has a page of its own in the test above.
  const std::vector<std::pair<std::string, SHARE_EVENT>> cases{
      {"facebook", SHARE_EVENT::FACEBOOK_SHARE},   {"instagram", SHARE_EVENT::INSTAGRAM_SHARE},
      {"twitter", SHARE_EVENT::TWITTER_SHARE},     {"whatsapp", SHARE_EVENT::WHATSAPP_SHARE},
      {"native_share", SHARE_EVENT::NATIVE_SHARE}, {"web", SHARE_EVENT::NATIVE_SHARE},
      {"Facebook", SHARE_EVENT::NATIVE_SHARE},
  };
  for (const auto& [platform, event] : cases) {
    // Two of the platforms are sent no texts, so for them both kinds of request must carry an
    // empty list. The others get a title followed by a second text.
    const bool takesTexts = event != SHARE_EVENT::FACEBOOK_SHARE && event != SHARE_EVENT::INSTAGRAM_SHARE;
    EXPECT_EQ(GuiManagerScript::ShareGameRequest(platform),
              (Request{event, takesTexts ? std::vector<std::string>{game, ""} : std::vector<std::string>{}}))
        << platform;
    EXPECT_EQ(GuiManagerScript::ShareCompanyRequest(platform),
              (Request{event, takesTexts ? std::vector<std::string>{maker, page} : std::vector<std::string>{}}))
        << platform;
  }
  // Feedback depends on no platform. Its four texts are told apart by position, so their order is
  // part of the check.
  EXPECT_EQ(GuiManagerScript::FeedbackRequest(),
            (Request{SHARE_EVENT::FEEDBACK_SHARE,
                     {"Feedback", "Hi,", MyConstants::FEEDBACK_LINK, MyConstants::FEEDBACK_TO_ADDRESS}}));
}

TEST_F(GuiRun, PrivacyPageOpensThroughTheAddressOpenerAndFailuresAreOnlyLogged) {
  {
    // No opener is registered yet, so this covers the missing service. The inner block ends this
    // capture before the later one starts.
    engine::ScopedLogCapture log;
    gui->OnPrivacyPolicyPageRequested();
    EXPECT_FALSE(log.Lines().empty());
  }
  std::vector<std::vector<std::string>> started;
  // The opener hands its command to this callback, which records it and reports success, so no
  // browser is started.
  engine::UrlOpener opener([&started](const std::vector<std::string>& argv) {
    started.push_back(argv);
    return true;
  });
  runtime->SetService<engine::UrlOpener>(&opener);
  gui->OnPrivacyPolicyPageRequested();
  ASSERT_EQ(started.size(), 1u);
  // The address has to be the last argument. What precedes it is left unchecked.
  EXPECT_EQ(started[0].back(), MyConstants::PRIVACY_POLICY_LINK);

  engine::UrlOpener broken([](const std::vector<std::string>&) -> bool { throw std::runtime_error("no browser"); });
  runtime->SetService<engine::UrlOpener>(&broken);
  engine::ScopedLogCapture log;
  // The launcher's exception has to stop inside the GUI manager and turn into a log line, since a
  // button press has nobody to catch it.
  EXPECT_NO_THROW(gui->OnPrivacyPolicyPageRequested());
  EXPECT_FALSE(log.Lines().empty());
  // Both openers are locals of this test, so the runtime must let go of them before they are
  // destroyed and TearDown() uses it again.
  runtime->SetService<engine::UrlOpener>(nullptr);
}

}  // namespace
}  // namespace game
