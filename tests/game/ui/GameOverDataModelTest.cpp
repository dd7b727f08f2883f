// Tests of a finished run's record: the final score waits for both numbers and uses the play manager's multiplier.
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/ui/GameOverDataModel.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

using GameOverData = testing::ScreensLogicTest;

TEST_F(GameOverData, FinalScoreIsTheTimeScorePlusDiamondsTimesTheMultiplier) {
  playManager->SetDiamondScoreMultiplier(5);
  GameOverDataModel model;
  model.SetDiamondCount(20);
  EXPECT_EQ(model.FinalScore(), 0) << "waits for the time score";
  model.SetScore(1234);
  EXPECT_EQ(model.FinalScore(), 1334);

  // Either order; a later change of either recomputes it.
  GameOverDataModel other;
  other.SetScore(700);
  other.SetDiamondCount(0);
  EXPECT_EQ(other.FinalScore(), 700);
  other.SetDiamondCount(3);
  EXPECT_EQ(other.FinalScore(), 715);
  other.SetFinalScore(9);
  EXPECT_EQ(other.FinalScore(), 9);
  EXPECT_TRUE(other.AddedScore());
  EXPECT_TRUE(other.AddedDiamondCount());
}

TEST_F(GameOverData, HugeNumbersHoldAtTheLimitInsteadOfWrapping) {
  playManager->SetDiamondScoreMultiplier(1000);
  GameOverDataModel model;
  model.SetScore(std::numeric_limits<std::int64_t>::max() - 10);
  model.SetDiamondCount(std::numeric_limits<std::int64_t>::max() / 10);
  EXPECT_EQ(model.FinalScore(), std::numeric_limits<std::int64_t>::max());
}

TEST_F(GameOverData, EachRunHasItsOwnIdAndCopiesKeepIt) {
  GameOverDataModel first;
  GameOverDataModel second;
  EXPECT_NE(first.RunId(), second.RunId());
  const GameOverDataModel copy = first;
  EXPECT_EQ(copy.RunId(), first.RunId());
}

}  // namespace
}  // namespace game
