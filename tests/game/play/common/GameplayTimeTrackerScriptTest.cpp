// Tests of the time score: hundredths of play, doubled under the time multiplier, frozen while paused.
#include <gtest/gtest.h>

#include <string>

#include "game/play/common/GameplayTimeTrackerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using TIMER_STATE = GameplayTimeTrackerScript::STATE;

class TimeScoring : public DiamondFieldFixture {};

// Six plain seconds are 600 hundredths. Four seconds under the multiplier are 400, doubled to 800,
// which makes 1400.
TEST_F(TimeScoring, TwentyFourPlainAndSixteenStarredQuarterSecondsScore1400) {
  engine::GameObject* guiObject = runtime->CreateObject("GuiManager");
  auto* gui = guiObject->AddComponent<GuiManagerScript>();
  // The component is here just to answer the power-up query through its event.
  gui->SetEnabled(false);
  playManager->SetCurrentGuiManager(guiObject);
  bool starActive = false;
  // The flag is captured by reference, so setting it further down switches the multiplier on
  // without a new listener.
  gui->OnRequestPowerUpStatus.Add(this, [&starActive](GuiManagerScript::POWERUP_TYPE type) {
    return starActive && type == GuiManagerScript::POWERUP_TYPE::TIME_MULTIPLIER;
  });

  GameplayTimeTrackerScript tracker(2);
  std::string shown;
  tracker.OnGameplayTimeUpdate.Add(this, [&shown](const std::string& text) { shown = text; });
  tracker.ChangeState(TIMER_STATE::START_TIMER);
  for (int i = 0; i < 24; ++i) tracker.OnUpdate(0.25f);
  EXPECT_EQ(tracker.GetCurrentPlayedTime(), 600);
  tracker.ChangeState(TIMER_STATE::PAUSE_TIMER);
  // 2.5 seconds of updates while paused must add nothing, although the caller keeps passing time
  // in.
  for (int i = 0; i < 10; ++i) tracker.OnUpdate(0.25f);
  EXPECT_EQ(tracker.GetCurrentPlayedTime(), 600);
  tracker.ChangeState(TIMER_STATE::RESUME_TIMER);
  starActive = true;
  EXPECT_EQ(tracker.GetMultiplier(), 2);
  for (int i = 0; i < 16; ++i) tracker.OnUpdate(0.25f);
  EXPECT_EQ(tracker.GetCurrentPlayedTime(), 1400);
  EXPECT_EQ(tracker.RequestCurrentPlayedTime.Raise(), 1400);
  // The text is padded with zeros to eight digits.
  EXPECT_EQ(shown, "00001400");
}

}  // namespace
}  // namespace game
