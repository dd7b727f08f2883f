// Tests of the run's diamond count: counting while listening, its text, and the lifetime-total achievements.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/diamonds/DiamondCountTrackerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using TRACKER_STATE = DiamondCountTrackerScript::STATE;

class DiamondCounting : public DiamondFieldFixture {};

// The threshold is the stored total plus this run's count.
TEST_F(DiamondCounting, SecondCatchOnAStoredTotalOf248ReachesEasyDiamondsAndTheThirdNothing) {
  MyPrefs::AddToCurrentUserTotalDiamondHighscore(248);
  DiamondCountTrackerScript tracker;
  std::vector<std::string> texts;
  tracker.OnDiamondCountUpdate.Add(this, [&texts](const std::string& text) { texts.push_back(text); });
  tracker.ChangeState(TRACKER_STATE::LISTENING);
  tracker.ChangeState(TRACKER_STATE::LISTENING);  // never attached twice

  std::vector<const char*> reached;
  for (int i = 0; i < 3; ++i) {
    playManager->OnADiamondEarnedUpdate.Raise();
    reached.push_back(tracker.AchievementForCatch());
  }
  EXPECT_EQ(reached[0], nullptr);
  EXPECT_STREQ(reached[1], MyConstants::ACHIEVEMENT_EASY_DIAMONDS);
  EXPECT_EQ(reached[2], nullptr);
  EXPECT_EQ(tracker.GetDiamondCount(), 3);
  EXPECT_EQ(tracker.RequestDiamondCount.Raise(), 3);
  EXPECT_EQ(texts, (std::vector<std::string>{"0", "0", "1", "2", "3"}));

  // Paused: catches are not counted.
  tracker.ChangeState(TRACKER_STATE::NOT_LISTENING);
  playManager->OnADiamondEarnedUpdate.Raise();
  EXPECT_EQ(tracker.GetDiamondCount(), 3);
}

}  // namespace
}  // namespace game
