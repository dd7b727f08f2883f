// End-to-end tests of the game services in the booted game: a run's scores and unlocks reach the local service, its views open from the buttons, and the Lord of Driftwink at the ready screen.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/GameServiceViews.h"
#include "engine/platform/Harness.h"
#include "engine/platform/LocalGameService.h"
#include "engine/platform/ScriptedGameService.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/RunReportScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/services/GameServicesCatalog.h"
#include "game/services/GameServicesManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using GUIMenuState = GameMenuGUIStackManagerScript::GUIMenuState;
using State = GameServicesManagerScript::STATE;
using C = MyConstants;

// The fixture boots the whole game on a harness, with either the local game service, which keeps
// its data in a SQLite file, or a scripted one. Tests bring it to the ready screen, act through
// game events, taps and keys, then check the run report, the saved prefs, the database and the
// open view.
class GameServicesGame : public PlaySceneFixture {
 protected:
  GameServicesGame() : PlaySceneFixture("driftwink-gameservices-") {}

  engine::HarnessOptions Options(bool scripted) {
    engine::HarnessOptions options;
    options.scriptedGameService = scripted;
    options.gameService = GameServicesCatalog::Content();
    return options;
  }
  // As the executable starts it: the run report beside the boot.
  void StartGame(bool scripted) {
    NewHarness(Options(scripted));
    DriftwinkGame::Start(Runtime());
  }
  // Two launches are needed: the first stops in the intro, and the second goes on to the ready
  // screen. The optional callback runs between them, so the prefs it writes are already there when
  // the second launch boots.
  void LaunchToReady(bool scripted, const std::function<void()>& beforeSecondLaunch = {}) {
    StartGame(scripted);
    ASSERT_TRUE(Until([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::PLAYING_INTRO; }, 10.0));
    if (beforeSecondLaunch) beforeSecondLaunch();
    StartGame(scripted);
    // The scripted service has to be told to answer, and the new harness brings a new service, so
    // this follows the second start.
    if (scripted) harness->Services().ScriptedGameServices()->AnswerEverything();
    ASSERT_TRUE(Until([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 10.0));
  }
  GameServicesManagerScript* Manager() const {
    GameManagerScript* gm = Runtime().FindObjectOfType<GameManagerScript>();
    return gm ? gm->CurrentGameServicesManagerScript() : nullptr;
  }
  // The cast is unchecked, so call this only after a launch with scripted set to false.
  engine::LocalGameService& Local() { return static_cast<engine::LocalGameService&>(harness->Services().GameServices()); }
  // Reads the IDs from the run report's JSON and keeps their order, which one test relies on.
  std::vector<std::string> Reported() {
    std::vector<std::string> ids;
    const engine::Json json = Runtime().FindObjectOfType<RunReportScript>(true)->ToJson();
    for (std::size_t i = 0; i < json["achievementsReported"].Size(); ++i) ids.push_back(json["achievementsReported"][i].AsString());
    return ids;
  }
  void TapObject(GameObject* object) {
    ASSERT_NE(object, nullptr);
    const engine::PixelRect r = object->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    // The tap takes fractions of the view, not pixels. A button at x 100 and 200 wide in a view
    // 800 wide is tapped at (100 + 100) / 800 = 0.25.
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    harness->Step(2);
  }
  // A missing screen or button gives null, which TapObject turns into a test failure.
  GameObject* ScreenButton(GUIMenuState screen, const char* name) const {
    GameObject* root = MenuStack()->GetScreen(screen);
    return root ? root->FindInDescendants(name) : nullptr;
  }
  // The service's answers wait for its disk work, which no frame waits for.
  bool SignedInOnTheLocalService() {
    // The loop waits for the disk work first and steps afterwards, so that a finished answer is
    // delivered on the next frame. After 120 rounds it gives up and returns false.
    for (int i = 0; i < 120; ++i) {
      if (Manager() && Manager()->CurrentState() == State::SIGNED_IN_AND_IDLE) return true;
      Local().WaitForWork();
      harness->Step(1);
    }
    return false;
  }
  // Opens its own read-only connection and returns the first column of the last row. A failed
  // open, an empty result and a NULL all come back as an empty string.
  std::string Query(const char* sql) {
    sqlite3* db = nullptr;
    std::string out;
    if (sqlite3_open_v2(Local().DatabasePath().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
      // SQLite takes a plain function pointer, so the lambda can capture nothing and gets the
      // output string through the void pointer.
      sqlite3_exec(db, sql, [](void* text, int, char** values, char**) {
        *static_cast<std::string*>(text) = values[0] ? values[0] : "";
        return 0;
      }, &out, nullptr);
    }
    // SQLite normally hands out a handle even when opening fails, so the close stands outside the
    // condition.
    sqlite3_close(db);
    return out;
  }
  bool ViewOpen() {
    Local().WaitForWork();
    harness->Step(1);
    return Local().View() != nullptr;
  }
};

TEST_F(GameServicesGame, ARunsScoresAndUnlocksReachTheLocalServiceAndItsViewsShowThem) {
  LaunchToReady(false);
  ASSERT_TRUE(SignedInOnTheLocalService());

  // Raising an event nobody listens to would do nothing, and the checks further down would then
  // fail with no hint of the cause.
  ASSERT_TRUE(Play()->OnGameStarted.HasHandlers());
  Play()->OnGameStarted.Raise();
  harness->Step(30);
  // The three diamonds show up twice in the submissions read below: each row is
  // board:value:diamonds, so the time board ends in its score and 3, and the diamonds board in
  // 3:3.
  for (int i = 0; i < 3; ++i) Play()->OnADiamondEarnedUpdate.Raise();
  Play()->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD);
  harness->Step(2);
  GuiManagerScript::Current()->OnGameOverConfirmedButtonPress();
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::GAME_GAME_OVER_GUI; }, 2.0));
  // The submissions are written off the frame loop, so they are waited for before the file is
  // read; the steps then deliver the answers.
  Local().WaitForWork();
  harness->Step(2);

  EXPECT_TRUE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_FIRST_DIAMOND));
  EXPECT_TRUE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_MY_FIRST_BEST));
  const std::vector<std::string> reported = Reported();
  ASSERT_GE(reported.size(), 2u);
  EXPECT_EQ(reported[0], C::ACHIEVEMENT_FIRST_DIAMOND) << "in the order they were raised";
  EXPECT_NE(std::find(reported.begin(), reported.end(), C::ACHIEVEMENT_MY_FIRST_BEST), reported.end());
  // The file on disk, read as any SQLite reader would.
  EXPECT_EQ(Query("SELECT group_concat(board || ':' || value || ':' || diamonds, ' ') FROM submission"),
            std::string(C::PLAYED_TIME_SCORE_LEADERBOARD_ID) + ":" +
                std::to_string(Runtime().FindObjectOfType<RunReportScript>(true)->Runs()[0].score) + ":3 " +
                C::DIAMONDS_COLLECTED_LEADERBOARD_ID + ":3:3");
  // Exactly one row with an unlock time shows that the achievement was unlocked, not just listed.
  EXPECT_EQ(Query("SELECT count(*) FROM achievement WHERE id = 'ACHIEVEMENT_FIRST_DIAMOND' AND unlocked_at > 0"), "1");

  // The results screen's button opens the boards; Escape closes them and leaves the results.
  ASSERT_TRUE(Until([&] { return Manager()->CurrentState() == State::SIGNED_IN_AND_IDLE; }, 1.0));
  // The tap is aimed at the button's rectangle as it stands at that moment, so the screen gets 60
  // steps to come to rest first.
  harness->Step(60);
  TapObject(ScreenButton(GUIMenuState::GAME_GAME_OVER_GUI, "LeaderboardsButton"));
  ASSERT_TRUE(ViewOpen());
  EXPECT_EQ(Manager()->CurrentState(), State::SHOWING_LEADERBOARD);
  EXPECT_NE(Local().View()->FindInDescendants(std::string(C::DIAMONDS_COLLECTED_LEADERBOARD_ID) +
                                              engine::GameServiceViews::kBestSuffix),
            nullptr);
  harness->Key("Escape");
  harness->Step(3);
  // Closing the view has two effects to check: the view object is gone, and the manager hears of
  // it and returns to idle. Without that report it would stay in SHOWING_LEADERBOARD.
  EXPECT_EQ(Local().View(), nullptr);
  EXPECT_EQ(Manager()->CurrentState(), State::SIGNED_IN_AND_IDLE) << "closed is reported";
  EXPECT_EQ(Top(), GUIMenuState::GAME_GAME_OVER_GUI) << "the press was the view's, not the results screen's";
}

TEST_F(GameServicesGame, TheAchievementsButtonOpensEveryAchievement) {
  LaunchToReady(false);
  ASSERT_TRUE(SignedInOnTheLocalService());
  harness->Step(60);
  TapObject(ScreenButton(GUIMenuState::READY_TO_START_GUI, "AchievementsButton"));
  ASSERT_TRUE(ViewOpen());
  // Each available achievement must have an entry, locked ones included, as no run has been played
  // here.
  for (const std::string& id : MyPrefs::ListOfAvailableAchievements()) {
    EXPECT_NE(Local().View()->FindInDescendants(engine::GameServiceViews::kAchievementPrefix + id), nullptr) << id;
  }
  // The close button lies over the ready screen, so a tap that went through would reach the game
  // below it; the state check afterwards rules out that it started a run.
  TapObject(Local().View()->FindInDescendants(engine::GameServiceViews::kCloseButtonName));
  EXPECT_EQ(Local().View(), nullptr);
  EXPECT_EQ(Play()->CurrentPlayState(), PLAY_STATE::READY_TO_START) << "no press reached the game";
}

TEST_F(GameServicesGame, TheLordOfDriftwinkIsReportedAtTheReadyScreenOnceEveryOtherIsRecorded) {
  // Every achievement but the Lord itself is marked as unlocked between the launches, so the
  // second boot finds the condition already met.
  LaunchToReady(true, [] {
    for (const std::string& id : MyPrefs::ListOfAvailableAchievements()) {
      if (id != C::ACHIEVEMENT_LORD_OF_DRIFTWINK) MyPrefs::SetAAchievementUnlockedNow(id);
    }
  });
  // The test does nothing more to earn it: being at the ready screen must be enough within 2 s.
  // Both the saved unlock and the report are checked, as one could happen without the other.
  ASSERT_TRUE(Until([&] { return MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_LORD_OF_DRIFTWINK); }, 2.0));
  const std::vector<std::string> reported = Reported();
  EXPECT_NE(std::find(reported.begin(), reported.end(), C::ACHIEVEMENT_LORD_OF_DRIFTWINK), reported.end());
}

}  // namespace
}  // namespace game
