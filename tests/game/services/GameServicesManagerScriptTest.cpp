// Tests of the game services manager: sign-in and the view rules, submissions and unlocks from any state, the records they leave, the queries, the request path from the game manager.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScriptedGameService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/services/GameServicesInterface.h"
#include "game/services/GameServicesManagerScript.h"
#include "game/services/GameServicesManagerTemplates.h"
#include "game/services/GameServicesTrackerScript.h"

namespace game {
namespace {

using State = GameServicesManagerScript::STATE;
using Call = engine::ScriptedGameService::Call;
using C = MyConstants;

// Drives the game services manager from both ends: requests go in through the game manager's
// events or the manager's own, and a scripted service answers when a test completes the call. The
// fixture's Start makes the services object and leaves its sign-in waiting; SignedIn completes
// that too and hands over an idle manager. Tests then read the manager's state, the service's
// request list, the achievement records and the log. The spy plays the caller, keeping the order
// of its callbacks and the last info and score.
struct AnswerSpy : GameServicesInterface {
  std::vector<std::string> answers;
  std::optional<GameServicesPlayerInfoModel> info;
  std::optional<GameServicesPlayerScoreModel> score;
  void CurrentPlayerScore(const GameServicesPlayerScoreModel& s) override {
    score = s;
    answers.push_back("CurrentPlayerScore");
  }
  void FailedFetchingPlayerScore() override { answers.push_back("FailedFetchingPlayerScore"); }
  void CurrentPlayerInfo(const GameServicesPlayerInfoModel& i) override {
    info = i;
    answers.push_back("CurrentPlayerInfo");
  }
  void FailedFetchingPlayerInfo() override { answers.push_back("FailedFetchingPlayerInfo"); }
};

// A runtime with a settings store, a scripted game service and a game manager that makes the
// game services object when asked, as the play manager asks at the ready screen.
class GameServicesManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The singleton state is static, not part of this fixture's runtime, so it is cleared before
    // the first object is made and again in TearDown.
    MySingletonParent::ResetForTests();
    // mkdtemp writes the name it chose over the six X characters, so this has to be a writable
    // array and not a pointer to a literal.
    char pattern[] = "/tmp/driftwink-services-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    store = std::make_unique<engine::SettingsStore>(folder);
    // Registered before the first object is created, so a component that looks for the store while
    // it starts will find it.
    runtime.SetService<engine::SettingsStore>(store.get());
    gameManager = runtime.CreateObject("GameManager")->AddComponent<GameManagerScript>();
    // The game manager makes the services object from this template when the request comes, so it
    // is set before any request is raised.
    gameManager->gameServicesManager = MakeGameServicesManagerTemplate();
    Frame();
  }
  void TearDown() override {
    // Members are destroyed in reverse order, which puts the store before the runtime. Taking it
    // out here keeps the runtime from holding a pointer to a store that is gone.
    runtime.SetService<engine::SettingsStore>(nullptr);
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(folder);
  }

  // Each step is a sixtieth of a second, so Frame(3) moves the runtime on by 0.05 seconds.
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  // The services object made and started: its sign-in is waiting for the service.
  GameServicesManagerScript& Start() {
    gameManager->OnInitializeGameServicesRequest.Raise();
    // The new object starts during this frame and asks to sign in then. Without it no SIGN_IN
    // would be waiting for Complete.
    Frame();
    GameServicesManagerScript* manager = gameManager->CurrentGameServicesManagerScript();
    // The ASSERT macros return without a value, so they do not compile in a function that returns
    // a reference; EXPECT does.
    EXPECT_NE(manager, nullptr);
    return *manager;
  }
  GameServicesManagerScript& SignedIn() {
    GameServicesManagerScript& manager = Start();
    service.Complete(Call::SIGN_IN, true);
    Frame();
    EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
    return manager;
  }
  // Every record but the Lord's and the one named.
  static void RecordEveryAchievementBut(const std::string& left) {
    for (const std::string& id : MyPrefs::ListOfAvailableAchievements()) {
      // Writes straight to the records, with no unlock request through the manager. The Lord's
      // record is left out because its rule is judged from the others.
      if (id != C::ACHIEVEMENT_LORD_OF_DRIFTWINK && id != left) MyPrefs::SetAAchievementUnlockedNow(id);
    }
  }

  // Declared ahead of the service, which takes the runtime in its constructor; the order of these
  // two members matters.
  engine::Runtime runtime;
  engine::ScriptedGameService service{runtime};
  std::string folder;
  std::unique_ptr<engine::SettingsStore> store;
  GameManagerScript* gameManager = nullptr;
};

TEST_F(GameServicesManagerTest, IsMadeOnceAtTheFirstRequestAndSignsInAtStart) {
  EXPECT_EQ(gameManager->CurrentGameServicesManagerScript(), nullptr);
  // The handlers arrive with the services object, so until the first request a press on the
  // leaderboards button has nobody to hear it.
  EXPECT_FALSE(gameManager->OnShowLeaderboardsRequest.HasHandlers());
  GameServicesManagerScript& manager = Start();
  // A second request must find the object already there: same address, still one child under the
  // game manager, still one SIGN_IN at the service.
  gameManager->OnInitializeGameServicesRequest.Raise();
  Frame();
  EXPECT_EQ(gameManager->CurrentGameServicesManagerScript(), &manager);
  EXPECT_EQ(gameManager->GetGameObject().Children().size(), 1u);
  EXPECT_NE(gameManager->GameServicesTracker(), nullptr);
  EXPECT_EQ(service.Count(Call::SIGN_IN), 1);
  EXPECT_EQ(manager.CurrentState(), State::YET_TO_SIGN_IN);
}

TEST_F(GameServicesManagerTest, TheSixRequestEventsReachTheServiceThroughTheTracker) {
  GameServicesManagerScript& manager = SignedIn();
  AnswerSpy spy;
  gameManager->OnSubmitScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, 1234, &spy);
  gameManager->OnUnlockAchievement.Raise(C::ACHIEVEMENT_INK_TANK, &spy);
  gameManager->OnGetCurrentUserScores.Raise(C::DIAMONDS_COLLECTED_LEADERBOARD_ID, &spy);
  gameManager->OnGetCurrentUserInfo.Raise(&spy);
  // The sign-in is request 0, so the score, the unlock and the score load are 1, 2 and 3. The info
  // request never reaches the service, which makes four in all.
  ASSERT_EQ(service.Requests().size(), 4u);
  EXPECT_EQ(service.Requests()[1].call, Call::SUBMIT_SCORE);
  EXPECT_EQ(service.Requests()[1].id, C::PLAYED_TIME_SCORE_LEADERBOARD_ID);
  EXPECT_EQ(service.Requests()[1].value, 1234);
  EXPECT_EQ(service.Requests()[1].context, 0);
  EXPECT_EQ(service.Requests()[2].id, C::ACHIEVEMENT_INK_TANK);
  EXPECT_EQ(service.Requests()[3].call, Call::LOAD_SCORE);
  EXPECT_EQ(spy.answers, std::vector<std::string>{"CurrentPlayerInfo"}) << "info is answered at once";

  // Answering the submission and the unlock brings the manager back to idle, from where a view may
  // open. The score load is still unanswered and does not hold the views back.
  service.Complete(Call::SUBMIT_SCORE, true);
  service.Complete(Call::UNLOCK_ACHIEVEMENT, true);
  gameManager->OnShowLeaderboardsRequest.Raise();
  EXPECT_EQ(manager.CurrentState(), State::SHOWING_LEADERBOARD);
  gameManager->OnShowAchievementsRequest.Raise();
  EXPECT_EQ(service.Count(Call::SHOW_ACHIEVEMENTS), 0) << "ignored while the leaderboards show";
  service.Complete(Call::SHOW_LEADERBOARDS, true);
  EXPECT_EQ(manager.CurrentState(), State::SHOWING_LEADERBOARD) << "open until the player closes it";
  ASSERT_TRUE(service.CloseLeaderboards());
  Frame();
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
  // The same request that was ignored above now gets through, since closing the leaderboards made
  // the manager idle again.
  gameManager->OnShowAchievementsRequest.Raise();
  EXPECT_EQ(service.Count(Call::SHOW_ACHIEVEMENTS), 1);
}

TEST_F(GameServicesManagerTest, ViewsDoNothingBeforeSignInOrAfterItFailed) {
  GameServicesManagerScript& manager = Start();
  manager.OnTriggerShowLeaderboards.Raise();
  manager.OnTriggerShowAchievements.Raise();
  EXPECT_EQ(manager.CurrentState(), State::YET_TO_SIGN_IN);
  // The result reaches the manager inside Complete: no frame runs before the state is read.
  service.Complete(Call::SIGN_IN, false);
  EXPECT_EQ(manager.CurrentState(), State::SIGN_IN_ERROR);
  manager.OnTriggerShowLeaderboards.Raise();
  manager.OnTriggerShowAchievements.Raise();
  // The counts cover the whole test, so zero rules out the presses made while the sign-in was
  // waiting as well as those made after it failed.
  EXPECT_EQ(service.Count(Call::SHOW_LEADERBOARDS), 0);
  EXPECT_EQ(service.Count(Call::SHOW_ACHIEVEMENTS), 0);
}

// SIGNED_IN_AND_IDLE does not prove a sign-in: the state goes from SIGN_IN_ERROR to
// SUBMIT_SCORE_REQUESTED, and the first submission's answer, here a failure, moves it on to idle.
// From there the boards open although no sign-in ever succeeded.
TEST_F(GameServicesManagerTest, AfterAFailedSignInBothScoresGoOutAndTheBoardsThenOpen) {
  GameServicesManagerScript& manager = Start();
  service.Complete(Call::SIGN_IN, false);
  AnswerSpy spy;
  gameManager->OnSubmitScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, 900, &spy);
  EXPECT_EQ(manager.CurrentState(), State::SUBMIT_SCORE_REQUESTED);
  // Raised while the first submission is still waiting. Submissions do not need an idle manager,
  // so neither score is dropped and the service counts 2.
  gameManager->OnSubmitScore.Raise(C::DIAMONDS_COLLECTED_LEADERBOARD_ID, 9, &spy);
  EXPECT_EQ(service.Count(Call::SUBMIT_SCORE), 2);
  service.Complete(Call::SUBMIT_SCORE, false);
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE) << "a failed result frees the views too";
  service.Complete(Call::SUBMIT_SCORE, true);
  gameManager->OnShowLeaderboardsRequest.Raise();
  EXPECT_EQ(service.Count(Call::SHOW_LEADERBOARDS), 1);
  EXPECT_EQ(manager.CurrentState(), State::SHOWING_LEADERBOARD);
}

// Unlike the leaderboards, this view holds no state of its own while it is open. Neither request
// is answered here, so the return to idle does not depend on the service's answer.
TEST_F(GameServicesManagerTest, TheAchievementsViewReturnsToIdleAtOnceSoASecondPressOpensItAgain) {
  GameServicesManagerScript& manager = SignedIn();
  manager.OnTriggerShowAchievements.Raise();
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
  manager.OnTriggerShowAchievements.Raise();
  EXPECT_EQ(service.Count(Call::SHOW_ACHIEVEMENTS), 2);
}

TEST_F(GameServicesManagerTest, ALeaderboardsViewThatCannotOpenLeavesTheManagerIdle) {
  GameServicesManagerScript& manager = SignedIn();
  // Failing within the call, or a frame later: either way the next press is heard.
  for (const bool throws : {true, false}) {
    SCOPED_TRACE(throws ? "the call throws" : "the answer fails");
    engine::ScriptedGameService::Outcome failure;
    failure.ok = false;
    failure.throws = throws;
    failure.error = "no view";
    // The outcome is scripted ahead of the press, so no Complete is needed: a throw fails inside
    // Raise, the other kind is delivered by the frame that follows.
    service.Script(Call::SHOW_LEADERBOARDS, failure);
    // A new capture for each pass, so the line logged by the first failure cannot satisfy the
    // check on the second.
    engine::ScopedLogCapture log;
    manager.OnTriggerShowLeaderboards.Raise();
    Frame();
    EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
    EXPECT_TRUE(log.Contains("Failed to start Leaderboards native view: no view"));
  }
}

// The record follows the service's answer, not the request. Three unlocks are traced: one
// confirmed, the same one confirmed again, and another refused, which ends with no record and an
// idle manager.
TEST_F(GameServicesManagerTest, AConfirmedUnlockIsRecordedOnceAndAFailedOneLeavesNoRecord) {
  GameServicesManagerScript& manager = SignedIn();
  engine::ScopedLogCapture log;
  manager.OnTriggerUnlockAchievement.Raise(C::ACHIEVEMENT_I_HATE_ENEMIES);
  EXPECT_EQ(manager.CurrentState(), State::UNLOCK_ACHIEVEMENT_REQUESTED);
  EXPECT_FALSE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_I_HATE_ENEMIES)) << "recorded only once confirmed";
  service.Complete(Call::UNLOCK_ACHIEVEMENT, true);
  EXPECT_TRUE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_I_HATE_ENEMIES));
  EXPECT_TRUE(log.Contains("Unlocked"));
  EXPECT_TRUE(log.Contains("Achievement unlock success"));

  // Confirmed again: the record is left as it is.
  const std::size_t entries = store->Entries().size();
  manager.OnTriggerUnlockAchievement.Raise(C::ACHIEVEMENT_I_HATE_ENEMIES);
  service.Complete(Call::UNLOCK_ACHIEVEMENT, true);
  EXPECT_TRUE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_I_HATE_ENEMIES));
  // A repeat that stored something under a new key would raise this count.
  EXPECT_EQ(store->Entries().size(), entries);

  manager.OnTriggerUnlockAchievement.Raise(C::ACHIEVEMENT_INK_TANK);
  // The error text given here comes back in the log after "Failed: ", so the two strings have to
  // match.
  service.Complete(Call::UNLOCK_ACHIEVEMENT, false, "offline");
  EXPECT_FALSE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_INK_TANK));
  EXPECT_TRUE(log.Contains("Failed: offline"));
  EXPECT_TRUE(log.Contains("Achievement unlock failed"));
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
  EXPECT_EQ(service.Waiting(Call::UNLOCK_ACHIEVEMENT), 0) << "a failed unlock is not retried";
}

TEST_F(GameServicesManagerTest, AFailedLastUnlockKeepsTheLordRuleFromFiring) {
  GameServicesManagerScript& manager = SignedIn();
  // The last of the others: its rule fires, the service refuses.
  RecordEveryAchievementBut(C::ACHIEVEMENT_KING_OF_CONSISTENCY);
  // ReportAchievement is static and is given no manager; it works on the live one, which SignedIn
  // has just made.
  GameServicesManagerScript::ReportAchievement(C::ACHIEVEMENT_KING_OF_CONSISTENCY);
  service.Complete(Call::UNLOCK_ACHIEVEMENT, false);
  EXPECT_FALSE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_KING_OF_CONSISTENCY));
  // The rule wants every other achievement recorded. The refused unlock left one out, so it stays
  // false; after the second, confirmed attempt the last record is in and it turns true.
  EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());

  GameServicesManagerScript::ReportAchievement(C::ACHIEVEMENT_KING_OF_CONSISTENCY);
  service.Complete(Call::UNLOCK_ACHIEVEMENT, true);
  EXPECT_TRUE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
}

TEST_F(GameServicesManagerTest, PlayerInfoIsAnsweredFromTheLastUpdateAndScoresGoToTheLastCaller) {
  GameServicesManagerScript& manager = Start();
  AnswerSpy early;
  // Sign-in is still waiting, so there is no player to report and the failure is answered within
  // Raise.
  manager.OnRequestCurrentUserInfo.Raise(&early);
  EXPECT_EQ(early.answers, std::vector<std::string>{"FailedFetchingPlayerInfo"});

  // Set before the sign-in completes, so that the update coming with that result carries this
  // player.
  service.SetPlayer({true, "id-7", "alias-7", "Seven"});
  service.Complete(Call::SIGN_IN, true);
  AnswerSpy later;
  manager.OnRequestCurrentUserInfo.Raise(&later);
  ASSERT_TRUE(later.info);
  EXPECT_EQ(later.info->Id, "id-7");
  EXPECT_EQ(later.info->Alias, "alias-7");
  EXPECT_EQ(later.info->DisplayName, "Seven");

  AnswerSpy replaced;
  AnswerSpy current;
  service.SetScore({4200, 3, 0, {}});
  // The manager keeps one score caller, and the next request replaces this one. Two loads are then
  // waiting: the first answer goes to the later caller, who is then dropped, and the second, a
  // failure, finds nobody to tell. That is why the first spy stays empty and the other holds one
  // answer.
  manager.OnRequestCurrentUserScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, &replaced);
  manager.OnRequestCurrentUserScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, &current);
  service.Complete(Call::LOAD_SCORE, true);
  service.Complete(Call::LOAD_SCORE, false);
  EXPECT_TRUE(replaced.answers.empty());
  ASSERT_EQ(current.answers, std::vector<std::string>{"CurrentPlayerScore"}) << "answered once, then forgotten";
  EXPECT_EQ(current.score->Value, 4200);
  EXPECT_EQ(current.score->Rank, 3);
}

// Each answer of the service, as the wrapper logs it.
TEST_F(GameServicesManagerTest, TheWrapperLogsEveryResultWithItsText) {
  GameServicesManagerScript& manager = SignedIn();
  AnswerSpy spy;
  // One row holds the request to raise, the service call it turns into, the answer to give and the
  // lines that must then be in the log.
  struct Case {
    std::function<void()> request;
    Call call;
    bool ok;
    std::vector<std::string> lines;
  };
  // The order of the rows counts at the end: the successful sign-out comes last, so the manager
  // finishes in SIGNED_OUT. The lambdas hold references to the manager and the spy, which outlive
  // the table.
  const std::vector<Case> cases = {
      {[&] { manager.OnTriggerSubmitScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, 5); }, Call::SUBMIT_SCORE, true,
       {"Score submitted successfully"}},
      {[&] { manager.OnTriggerSubmitScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, 5); }, Call::SUBMIT_SCORE, false,
       {"Failed to submit score: disk full"}},
      {[&] { manager.OnRequestCurrentUserScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, &spy); }, Call::LOAD_SCORE,
       true, {"score.Value: 4200", "score.Rank: 1", "score.Context: 0", "score.Date: 0"}},
      {[&] { manager.OnRequestCurrentUserScore.Raise(C::PLAYED_TIME_SCORE_LEADERBOARD_ID, &spy); }, Call::LOAD_SCORE,
       false, {"Failed to load player score disk full"}},
      {[&] { manager.OnTriggerSignOut.Raise(); }, Call::SIGN_OUT, false, {"Sing out failed: disk full"}},
      {[&] { manager.OnTriggerSignOut.Raise(); }, Call::SIGN_OUT, true, {"Player is just out"}},
  };
  // Set before the loop because the load row reads it back: value 4200 and rank 1 become
  // "score.Value: 4200" and "score.Rank: 1".
  service.SetScore({4200, 1, 0, {}});
  for (const Case& c : cases) {
    engine::ScopedLogCapture log;
    c.request();
    // The text is passed for successes too, where no expected line uses it. Each row answers its
    // own request, so one row leaves nothing waiting for the next. The ASSERT stops the test if
    // the request never reached the service.
    ASSERT_TRUE(service.Complete(c.call, c.ok, "disk full"));
    for (const std::string& line : c.lines) EXPECT_TRUE(log.Contains(line)) << line;
  }
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_OUT);
}

TEST_F(GameServicesManagerTest, WithoutAServiceEveryRequestFailsAtOnceAndNothingIsRecorded) {
  // Taken out before Start, because the sign-in goes out as the services object starts.
  runtime.SetService<engine::GameService>(nullptr);
  GameServicesManagerScript& manager = Start();
  EXPECT_EQ(manager.CurrentState(), State::SIGN_IN_ERROR);
  GameServicesManagerScript::ReportAchievement(C::ACHIEVEMENT_FIRST_DIAMOND);
  // With no service the unlock fails inside the call, and its failed result takes the manager from
  // SIGN_IN_ERROR to idle, just as a refused one does. No Complete is involved, and nothing was
  // confirmed, so no record is written.
  EXPECT_EQ(manager.CurrentState(), State::SIGNED_IN_AND_IDLE);
  EXPECT_FALSE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_FIRST_DIAMOND));
}

}  // namespace
}  // namespace game
