// Tests of the HUD's tap-to-jump hint over the played-games count, and of its score-multiplier section.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/ui/PlayHudMenuUIScript.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

// An empty tag list stands for a tap that hit no tagged object. The tests feed such taps to the
// HUD through TouchEvent() and watch the hint, whose allowance of taps depends on the played-games
// count in the preferences. The multiplier section is tested apart from that: it follows the
// answer that the GUI manager's power-up query gives from frame to frame.
const std::vector<std::string> kEmptySpace;

class PlayHud : public testing::ScreensLogicTest {
 protected:
  // The HUD as the scene builds it: inactive, its fields set, then opened.
  void OpenHud(int gamesPlayed) {
    // The count has to be raised before the screen is activated, because with three or more games
    // the hint must already be gone when the HUD opens.
    for (int i = 0; i < gamesPlayed; ++i) MyPrefs::IncrementGamePlayedCount();
    screen = runtime->CreateObject("Hud");
    screen->SetActive(false);
    hint = runtime->CreateObject("TapToJump", screen);
    images = runtime->CreateObject("Images", hint);
    text = runtime->CreateObject("Text", hint);
    section = runtime->CreateObject("ScoreMultiplier", screen);
    hud = screen->AddComponent<PlayHudMenuUIScript>();
    hud->tapToJumpHint = hint;
    hud->tapToJumpHintImages = images;
    hud->tapToJumpHintText = text;
    hud->scoreMultiplierSection = section;
    screen->SetActive(true);
  }

  engine::GameObject* screen = nullptr;
  engine::GameObject* hint = nullptr;
  engine::GameObject* images = nullptr;
  engine::GameObject* text = nullptr;
  engine::GameObject* section = nullptr;
  PlayHudMenuUIScript* hud = nullptr;
};

TEST_F(PlayHud, HintGoesAfterTheTapsItsGameAllows) {
  struct Case {
    int gamesPlayed;
    int tapsToHide;  // 0: hidden as soon as the HUD opens; -1: never goes
  };
  // After one played game the third tap hides the hint, after two the first tap does, and from
  // three on it is hidden at opening. With no game played it stays.
  for (const Case c : {Case{0, -1}, Case{1, 3}, Case{2, 1}, Case{3, 0}, Case{7, 0}}) {
    SCOPED_TRACE(::testing::Message() << "game " << c.gamesPlayed);
    // Starts every case afresh, since OpenHud() adds to the played-games count: without this the
    // case for two games would run with 0 + 1 + 2 = 3.
    TearDown();
    SetUp();
    OpenHud(c.gamesPlayed);
    EXPECT_EQ(hint->ActiveSelf(), c.tapsToHide != 0);
    if (c.tapsToHide == 0) {
      EXPECT_FALSE(images->ActiveSelf());
      EXPECT_FALSE(text->ActiveSelf());
      continue;
    }
    // A hint that never goes has no tap to stop at, so five taps, more than any other case allows,
    // stand in for "never".
    const int taps = c.tapsToHide > 0 ? c.tapsToHide : 5;
    for (int tap = 1; tap <= taps; ++tap) {
      EXPECT_TRUE(hint->ActiveSelf()) << "before tap " << tap;
      hud->TouchEvent(true, kEmptySpace);
    }
    EXPECT_EQ(hud->CurrentTapCount(), taps);
    EXPECT_EQ(hint->ActiveSelf(), c.tapsToHide < 0);
  }
}

TEST_F(PlayHud, OnlyTapsOnEmptySpaceCount) {
  OpenHud(1);
  hud->TouchEvent(true, {MyConstants::TAG_ENEMY});
  hud->TouchEvent(true, {MyConstants::TAG_DIAMOND, MyConstants::TAG_POWER_UP});
  // The first argument tells a tap from a drag, so a touch on empty space with false does not
  // count either.
  hud->TouchEvent(false, kEmptySpace);  // a drag
  EXPECT_EQ(hud->CurrentTapCount(), 0);
  hud->TouchEvent(true, kEmptySpace);
  hud->TouchEvent(true, kEmptySpace);
  EXPECT_TRUE(hint->ActiveSelf());
  hud->TouchEvent(true, kEmptySpace);
  EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(PlayHud, TapCountOutlivesTheHudClosingAndTheHintReturnsWhole) {
  OpenHud(1);
  hud->TouchEvent(true, kEmptySpace);
  hud->TouchEvent(true, kEmptySpace);
  hud->TouchEvent(true, kEmptySpace);
  ASSERT_FALSE(hint->ActiveSelf());
  screen->SetActive(false);
  // The next game: the hint comes back with its text, and goes at the first tap.
  MyPrefs::IncrementGamePlayedCount();
  // Three taps are already counted and two games allow only one, yet the hint is shown: the count
  // is compared when a tap arrives, not at opening. The fourth tap then hides it.
  screen->SetActive(true);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(images->ActiveSelf());
  EXPECT_TRUE(text->ActiveSelf());
  hud->TouchEvent(true, kEmptySpace);
  EXPECT_EQ(hud->CurrentTapCount(), 4);
  EXPECT_FALSE(hint->ActiveSelf());
}

TEST_F(PlayHud, ScoreMultiplierSectionFollowsTheTimeMultiplier) {
  MakeMenuStack({});
  MakeGuiManager();
  // Five played games keep the tap hint out of this test.
  OpenHud(5);
  Frames(1);
  EXPECT_FALSE(section->ActiveSelf()) << "no one answers the power-up query";

  bool running = true;
  std::vector<GuiManagerScript::POWERUP_TYPE> asked;
  // The handler reads the flag by reference, so changing it below changes the answer to the next
  // frame's query.
  gui->OnRequestPowerUpStatus.Add(this, [&](GuiManagerScript::POWERUP_TYPE type) {
    asked.push_back(type);
    return running;
  });
  Frames(1);
  EXPECT_TRUE(section->ActiveSelf());
  ASSERT_FALSE(asked.empty());
  EXPECT_EQ(asked.back(), GuiManagerScript::POWERUP_TYPE::TIME_MULTIPLIER);
  running = false;
  Frames(1);
  EXPECT_FALSE(section->ActiveSelf());
}

}  // namespace
}  // namespace game
