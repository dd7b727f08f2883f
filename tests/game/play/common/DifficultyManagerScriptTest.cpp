// Tests of the difficulty manager: time played, pauses, the stored totals and achievements, the level.
#include <gtest/gtest.h>

#include <cstdint>

#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using DIFFICULTY_STATE = DifficultyManagerScript::DIFFICULTY_MANAGER_STATE;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// Quarter-second steps keep the game clock exact over long runs.
constexpr double kStep = 0.25;

// Fixture that drives the difficulty manager from outside, through its own events and the play
// manager's, and lets time pass in quarter-second frames. The order matters: a run is opened with
// StartRun, time is spent with Seconds, and catches raised in between reach the level in a later
// frame. Stopping a run clears its time, so tests read the time played first and the stored totals
// afterwards.
class DifficultyRun : public DiamondFieldFixture {
 protected:
  void SetUp() override {
    DiamondFieldFixture::SetUp();
    // The fixed step equals the frame step. A quarter second is exact in binary, so thousands of
    // frames add up without rounding error.
    runtime->GetTime().SetFixedDeltaTime(static_cast<float>(kStep));
  }
  // The cast drops any remainder, so pass multiples of a quarter second: 40.0 gives 160 frames,
  // while 0.2 would give none.
  void Seconds(double seconds) { Frames(static_cast<int>(seconds / kStep), kStep); }
  // Raising the event does not begin the evaluation by itself; a frame has to pass before the
  // state is EVALUATING_DIFFICULTY. A failed ASSERT leaves this helper but not the calling test.
  void StartRun() {
    difficulty->OnCanStartEvaluatingDifficulty.Raise();
    Seconds(kStep);
    ASSERT_EQ(difficulty->CurrentDifficultyManagerState(), DIFFICULTY_STATE::EVALUATING_DIFFICULTY);
  }
  // Raises the event that the difficulty manager counts. The count is up to date at once, the
  // level after the next frame.
  void Catch(int diamonds) {
    for (int i = 0; i < diamonds; ++i) playManager->OnADiamondEarnedUpdate.Raise();
  }
};

struct RunLengthCase {
  std::int64_t seconds;
  // Null means that a run of this length earns nothing.
  const char* achievement;
};

class DifficultyRunLength : public DifficultyRun, public ::testing::WithParamInterface<RunLengthCase> {};

TEST_P(DifficultyRunLength, StoresTheTimeAndEarnsThePlayingTimeAchievement) {
  const RunLengthCase& c = GetParam();
  StartRun();
  Seconds(static_cast<double>(c.seconds));
  // Read before the stop below, which sets the time back to 0.
  EXPECT_EQ(difficulty->TimePlayed(), c.seconds);
  difficulty->OnStopEvaluatingDifficulty.Raise();
  // With a single run the total and the longest run are the same number; the test of later runs
  // tells them apart.
  EXPECT_EQ(MyPrefs::GetTotalTimePlayed(), c.seconds);
  EXPECT_EQ(MyPrefs::GetHighestTimePlayedPerGame(), c.seconds);
  const char* earned = DifficultyManagerScript::PlayTimeAchievement(c.seconds);
  if (c.achievement) EXPECT_STREQ(earned, c.achievement);
  else EXPECT_EQ(earned, nullptr);
  EXPECT_EQ(difficulty->CurrentDifficultyManagerState(), DIFFICULTY_STATE::IDLE);
  EXPECT_EQ(difficulty->TimePlayed(), 0);
}

// 1799 is one second short of the half hour, so the first two cases pin the threshold to exactly
// 1800. The hour takes 14400 frames.
INSTANTIATE_TEST_SUITE_P(Runs, DifficultyRunLength,
                         ::testing::Values(RunLengthCase{1799, nullptr},
                                           RunLengthCase{1800, MyConstants::ACHIEVEMENT_HALF_AN_HOUR_FUN},
                                           RunLengthCase{3600, MyConstants::ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING}),
                         [](const ::testing::TestParamInfo<RunLengthCase>& info) {
                           return "Seconds" + std::to_string(info.param.seconds);
                         });

// The total adds up to 40 + 25 = 65, while the second, shorter run must not replace the longest
// one of 40.
TEST_F(DifficultyRun, LaterRunsAddToTheTotalAndKeepTheLongestRun) {
  StartRun();
  Seconds(40.0);
  difficulty->OnStopEvaluatingDifficulty.Raise();
  StartRun();
  Seconds(25.0);
  difficulty->OnStopEvaluatingDifficulty.Raise();
  EXPECT_EQ(MyPrefs::GetTotalTimePlayed(), 65);
  EXPECT_EQ(MyPrefs::GetHighestTimePlayedPerGame(), 40);
}

struct PauseCase {
  const char* name;
  bool pauseMenu;  ///< the pause menu stops the clock; the second-chance offer does not
  // Time played after 10 seconds of play, a wait of 60 and 5 more of play: 10 + 5 = 15 if the
  // clock stood still, 10 + 60 + 5 = 75 if it ran on.
  std::int64_t timePlayed;
};

class DifficultyPause : public DifficultyRun, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(DifficultyPause, CountsOnlyTheGameClock) {
  StartRun();
  Seconds(10.0);
  if (GetParam().pauseMenu) {
    Pause(true);
  } else {
    playManager->SetCurrentPlayState(PLAY_STATE::GAME_OVER);
  }
  // Both cases raise the same pause event, so the difference in the result can come only from
  // whether the game clock kept running.
  difficulty->OnPauseEvaluatingDifficulty.Raise();
  Seconds(60.0);
  // The reading is frozen at 10 in both cases. The offer's 60 seconds show up only once the
  // evaluation resumes.
  EXPECT_EQ(difficulty->TimePlayed(), 10);
  Pause(false);
  difficulty->OnResumeEvaluatingDifficulty.Raise();
  Seconds(5.0);
  EXPECT_EQ(difficulty->TimePlayed(), GetParam().timePlayed);
}

INSTANTIATE_TEST_SUITE_P(Waits, DifficultyPause,
                         ::testing::Values(PauseCase{"PauseMenu", true, 15}, PauseCase{"SecondChanceOffer", false, 75}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) { return info.param.name; });

TEST_F(DifficultyRun, LevelIsTheHigherOfTheTwoCurvesAndOutlivesTheRun) {
  // One level per ten seconds against one level per diamond: 20 seconds give 2, and three catches
  // then lift the higher of the two to 3.
  difficulty->playTimeThresholdForDiffcultyIncreaseMap = engine::Curve::Linear(0.0f, 0.0f, 100.0f, 10.0f);
  difficulty->diamondThresholdForDiffcultyIncreaseMap = engine::Curve::Linear(0.0f, 0.0f, 10.0f, 10.0f);
  difficulty->maxDifficultyLevel = 5.0f;

  // Stopped and started twice first: each catch must still count once.
  for (int run = 0; run < 2; ++run) {
    StartRun();
    difficulty->OnStopEvaluatingDifficulty.Raise();
  }
  StartRun();
  Seconds(20.0);
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 2.0f);
  Catch(3);
  EXPECT_EQ(difficulty->NumberOfDiamondsCatched(), 3.0f);
  // The level is recomputed in a frame, not in the catch itself.
  Seconds(kStep);
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 3.0f);
  EXPECT_FLOAT_EQ(DifficultyManagerScript::CurrentLevel(), 3.0f);

  difficulty->OnStopEvaluatingDifficulty.Raise();
  Seconds(10.0);
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 3.0f);
  difficulty->OnCanStartEvaluatingDifficulty.Raise();
  Seconds(kStep);
  // The first frame after the restart only moves the state on, so the old level still stands. The
  // next one recomputes it, and 0 shows that the three old catches are gone, as they would have
  // kept it at 3.
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 3.0f);
  Seconds(kStep);
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 0.0f);

  // Past the maximum it is no longer recomputed.
  Catch(6);
  Seconds(kStep);
  // The level is not clamped: six catches give 6 although the maximum is 5. After that, eight
  // catches would give 8, but the level stays.
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 6.0f);
  Catch(2);
  Seconds(30.0);
  EXPECT_FLOAT_EQ(difficulty->currentDifficultyLevel, 6.0f);
}

TEST_F(DifficultyRun, NothingIsEvaluatedWithoutAnAnswerToThePauseQuery) {
  // With no listener left to say whether the game is paused, the manager waits in its start state,
  // here for 20 frames, instead of assuming that play goes on.
  playManager->OnRequestIfGameIsPaused.Clear();
  difficulty->OnCanStartEvaluatingDifficulty.Raise();
  Seconds(5.0);
  EXPECT_EQ(difficulty->CurrentDifficultyManagerState(), DIFFICULTY_STATE::START_EVALUATING_DIFFICULTY);
}

}  // namespace
}  // namespace game
