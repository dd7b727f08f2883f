// Tests of the results screen: the diamond-by-diamond count-up, the high-score branch and personal bests.
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "engine/ui/UIText.h"
#include "game/ui/GameoverUIScript.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

// The results controller: an opening clip that ends with OPEN_COMPLETED, and the two branches.
std::shared_ptr<engine::AnimatorController> ResultsController() {
  auto opening = std::make_shared<engine::AnimationClip>("opening", 0.2f);
  // Placed at 0.2 s, the full length of the clip, so the event fires as the opening ends. The
  // state travels as a plain int.
  opening->AddEvent(0.2f, GameoverUIScript::kAnimationEventFunction,
                    static_cast<int>(GameoverUIScript::ANIMATION_STATE::OPEN_COMPLETED));
  auto controller = std::make_shared<engine::AnimatorController>();
  // The two outcomes have separate flags, so a script that sets one must also clear the other.
  controller->AddBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE)
      .AddBool(MyConstants::GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE)
      .AddBool(MyConstants::GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE)
      .AddState("Opening", opening)
      .AddState("Idle")
      .AddExitTransition("Opening", "Idle");
  return controller;
}

// Fixture for a results screen with its three texts. A diamond is worth 5 points, so 20 of them
// add 100 to the time score.
class ResultsScreen : public testing::ScreensLogicTest {
 protected:
  void SetUp() override {
    // The base goes first, because the runtime and play manager used below come from it.
    ScreensLogicTest::SetUp();
    playManager->SetDiamondScoreMultiplier(5);
    screen = runtime->CreateObject("GameOver");
    screen->SetActive(false);
    animator = screen->AddComponent<engine::Animator>(ResultsController());
    scoreText = Text("Score");
    diamondsText = Text("Diamonds");
    finalText = Text("Final");
    results = screen->AddComponent<GameoverUIScript>();
    results->score = scoreText;
    results->diamondsCount = diamondsText;
    results->finalScore = finalText;
  }

  engine::UIText* Text(const std::string& name) {
    return runtime->CreateObject(name, screen)->AddComponent<engine::UIText>();
  }

  // Takes the time score and the diamonds apart. The final score is worked out by the model.
  static GameOverDataModel Run(std::int64_t score, std::int64_t diamonds, bool best) {
    GameOverDataModel model;
    model.SetScore(score);
    model.SetDiamondCount(diamonds);
    model.SetIsHighScore(best);
    return model;
  }

  // Shows the results and samples the diamond and final texts at each change, with its time.
  struct Sample {
    double at;
    std::string diamonds;
    std::string final;
  };
  std::vector<Sample> Roll(const GameOverDataModel& model, double seconds) {
    screen->SetActive(true);
    results->ShowResults(model);
    // Taken before a frame has run, so the first sample holds what ShowResults() writes at once.
    std::vector<Sample> samples{{0.0, diamondsText->Text(), finalText->Text()}};
    double t = 0.0;
    // The small margin keeps rounding in the summed frame times from adding an extra frame at the
    // end.
    for (; t < seconds - 1e-9; t += testing::kFrame) {
      runtime->Frame(testing::kFrame);
      // Both texts are compared together after the frame, so a step that changes the two in one
      // frame gives one sample, stamped with the end of that frame.
      if (diamondsText->Text() != samples.back().diamonds || finalText->Text() != samples.back().final) {
        samples.push_back({t + testing::kFrame, diamondsText->Text(), finalText->Text()});
      }
    }
    return samples;
  }

  engine::GameObject* screen = nullptr;
  engine::Animator* animator = nullptr;
  engine::UIText* scoreText = nullptr;
  engine::UIText* diamondsText = nullptr;
  engine::UIText* finalText = nullptr;
  GameoverUIScript* results = nullptr;
};

TEST_F(ResultsScreen, TwentyDiamondsCountUpInSteps) {
  const GameOverDataModel model = Run(1000, 20, false);
  // 1000 + 20 * 5.
  ASSERT_EQ(model.FinalScore(), 1100);
  const std::vector<Sample> samples = Roll(model, 2.0);
  EXPECT_EQ(scoreText->Text(), "1000");
  // The starting sample plus one for each of the 20 diamonds.
  ASSERT_EQ(samples.size(), 21u);
  EXPECT_EQ(samples[0].diamonds, "0");
  EXPECT_EQ(samples[0].final, "1000");
  // The count waits half a second and then steps every 0.05 s, so the twentieth diamond lands near
  // 0.5 + 19 * 0.05 = 1.45 s, inside the 2 s watched. Times may be off by a frame, since a change
  // shows only at a frame's end.
  EXPECT_NEAR(samples[1].at, 0.5, testing::kFrame + 1e-6);
  for (std::size_t i = 1; i < samples.size(); ++i) {
    EXPECT_EQ(samples[i].diamonds, std::to_string(i));
    EXPECT_EQ(samples[i].final, std::to_string(1000 + 5 * i));
    if (i > 1) {
      EXPECT_NEAR(samples[i].at - samples[i - 1].at, 0.05, testing::kFrame + 1e-6);
    }
  }
  EXPECT_EQ(samples.back().final, std::to_string(model.FinalScore()));
}

TEST_F(ResultsScreen, NoDiamondsShowsTheTimeScoreAsFinal) {
  const std::vector<Sample> samples = Roll(Run(640, 0, false), 1.5);
  // 1.5 s goes well past the half-second wait, so a lone sample means that neither text changed.
  ASSERT_EQ(samples.size(), 1u);
  EXPECT_EQ(samples[0].diamonds, "0");
  EXPECT_EQ(samples[0].final, "640");
  EXPECT_EQ(scoreText->Text(), "640");
}

TEST_F(ResultsScreen, MissingTextsAreSkippedAndTheCountStillRuns) {
  results->diamondsCount.Reset();
  results->finalScore.Reset();
  // Four diamonds need about 0.5 + 3 * 0.05 = 0.65 s. With the texts gone, the running values are
  // read from the script instead: 10 + 4 * 5 = 30.
  Roll(Run(10, 4, false), 1.0);
  EXPECT_EQ(results->TempDiamondInflater(), 4);
  EXPECT_EQ(results->TempScoreInflater(), 30);
}

TEST_F(ResultsScreen, OpeningBranchesOnTheHighScore) {
  // The animator keeps its flags from one pass to the next, so going to false and back to true
  // shows that both are rewritten and not merely set.
  for (bool best : {true, false, true}) {
    SCOPED_TRACE(best ? "high score" : "not a high score");
    screen->SetActive(false);
    // 0.4 s outlasts the 0.2 s opening, so its closing event has fired by the time the flags are
    // read.
    Roll(Run(100, 0, best), 0.4);
    EXPECT_EQ(animator->GetBool(MyConstants::GAMEOVER_MENU_HIGHSCORE_ANIMATION_BOOL_STATE), best);
    EXPECT_EQ(animator->GetBool(MyConstants::GAMEOVER_MENU_NOT_HIGHSCORE_ANIMATION_BOOL_STATE), !best);
    // The exit transition leads from the opening to Idle, so the clip is started again to let its
    // event fire in the next pass.
    animator->Play("Opening");
  }
}

TEST_F(ResultsScreen, PersonalBestAchievementsAtTheFirstSecondThirdAndTenth) {
  // Running from 0 to 12 also covers the gaps: 0, 4 to 9, 11 and 12 must give null.
  for (int count = 0; count <= 12; ++count) {
    SCOPED_TRACE(count);
    const char* expected = nullptr;
    if (count == 1) expected = MyConstants::ACHIEVEMENT_MY_FIRST_BEST;
    if (count == 2) expected = MyConstants::ACHIEVEMENT_LOVE_BEATING_MY_RECORDS;
    if (count == 3) expected = MyConstants::ACHIEVEMENT_THRICE_AND_MORE;
    if (count == 10) expected = MyConstants::ACHIEVEMENT_KING_OF_CONSISTENCY;
    const char* got = GameoverUIScript::PersonalBestAchievement(count);
    if (expected) {
      ASSERT_NE(got, nullptr);
      EXPECT_STREQ(got, expected);
    } else {
      EXPECT_EQ(got, nullptr);
    }
  }
}

TEST_F(ResultsScreen, EachHighScoreRunCountsOnePersonalBest) {
  const GameOverDataModel first = Run(500, 2, true);
  // 0.1 s is shorter than both the opening clip and the wait before the count-up, so the personal
  // best has to be counted without waiting for either.
  Roll(first, 0.1);
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 1);
  Roll(first, 0.1);  // the same results shown again
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 1);
  Roll(Run(400, 0, false), 0.1);
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 1);
  // A different high-score run must count again, even though a lower, ordinary result was shown in
  // between.
  Roll(Run(900, 1, true), 0.1);
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 2);
}

// Through the GUI manager: a run's results open the screen, and a screen opened over it and
// closed again brings it back without counting the run twice.
TEST_F(ResultsScreen, ReopenedForTheSameRunCountsNothingMore) {
  // Slots are indexed by the value of GUIMenuState. The two screens this test opens are filled in
  // and the rest stay null.
  std::vector<engine::GameObject*> screens(11, nullptr);
  engine::GameObject* settings = MakeScreen("Settings", testing::ScreenKind::PLAIN);
  screens[static_cast<std::size_t>(GUIMenuState::GAME_SETTINGS_GUI)] = settings;
  screens[static_cast<std::size_t>(GUIMenuState::GAME_GAME_OVER_GUI)] = screen;
  MakeMenuStack(screens);
  MakeGuiManager();

  // Comes before the tracker calls below, which need the trackers of a prepared run. Both are then
  // put in their running states by hand, before time and diamonds are fed to them.
  playManager->InitializePlayElements(true);
  playManager->GameplayTimeTracker()->ChangeState(GameplayTimeTrackerScript::STATE::START_TIMER);
  playManager->GameplayTimeTracker()->OnUpdate(3.0f);
  playManager->DiamondCountTracker()->ChangeState(DiamondCountTrackerScript::STATE::LISTENING);
  for (int i = 0; i < 4; ++i) playManager->OnADiamondEarnedUpdate.Raise();
  gui->GameOverConfirmed();

  ASSERT_TRUE(screen->ActiveSelf());
  ASSERT_TRUE(results->GameOverData().has_value());
  const std::int64_t score = results->GameOverData()->Score();
  EXPECT_GT(score, 0);
  EXPECT_EQ(results->GameOverData()->DiamondCount(), 4);
  EXPECT_EQ(scoreText->Text(), std::to_string(score));
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 1);

  Push(GUIMenuState::GAME_SETTINGS_GUI);
  // Gives the covered results screen time to close, so that going back really opens it again.
  Frames(30);
  ASSERT_FALSE(screen->ActiveSelf());
  Back();
  ASSERT_TRUE(screen->ActiveSelf());
  EXPECT_EQ(MyPrefs::GetNewPersonalBestReachedCount(), 1);
  // Long enough for four diamonds, which finish after about 0.65 s, so the texts are compared at
  // their final values.
  Seconds(1.0);
  EXPECT_EQ(diamondsText->Text(), "4");
  EXPECT_EQ(finalText->Text(), std::to_string(score + 4 * 5));
}

}  // namespace
}  // namespace game
