// Tests of the help screen's script: the sample count on the fixed step, and showing and hiding the demonstrations.
#include <gtest/gtest.h>

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/TimelinePlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIText.h"
#include "game/ui/HelpMenuUIScript.h"

namespace game {
namespace {

// Drives the help screen's script through a real runtime. The fixture builds the screen inactive
// so that its text fields and demonstration objects can be set before SetActive(true) opens it.
// One test then draws frames and reads the two sample texts, and the other opens, closes and
// reopens the screen and looks at the demonstrations' active flags and timelines.
constexpr double kFrame = 1.0 / 60.0;

class HelpMenu : public ::testing::Test {
 protected:
  void SetUp() override {
    screen = runtime.CreateObject("Help");
    screen->SetActive(false);
    help = screen->AddComponent<HelpMenuUIScript>();
    help->scoreText = runtime.CreateObject("Score", screen)->AddComponent<engine::UIText>();
    help->diamondsText = runtime.CreateObject("Diamonds", screen)->AddComponent<engine::UIText>();
  }
  // The object starts inactive, so a later ActiveSelf() of true can only come from the screen's
  // opening. Without a timeline it stands for a demonstration that is shown but has nothing to
  // play.
  engine::GameObject* Demo(const char* name, bool timeline) {
    engine::GameObject* demo = runtime.CreateObject(name, screen);
    demo->SetActive(false);
    if (timeline) demo->AddComponent<engine::TimelinePlayer>(std::make_shared<engine::AnimationClip>(name, 1.0f, true));
    return demo;
  }

  engine::Runtime runtime;
  engine::GameObject* screen = nullptr;
  HelpMenuUIScript* help = nullptr;
};

TEST_F(HelpMenu, TheSampleScoreCountsAHundredASecondOfFixedStepsInEightDigits) {
  runtime.GetTime().SetFixedDeltaTime(0.02f);
  help->maxElapsedScoreTime = 2.0f;
  screen->SetActive(true);
  // One fixed step per drawn frame, whatever the frame took: 75 frames are 1.5 s of steps.
  for (int i = 0; i < 75; ++i) runtime.Frame(i % 2 == 0 ? kFrame : 0.1);
  EXPECT_EQ(help->scoreText->Text(), "00000150");
  EXPECT_EQ(help->diamondsText->Text(), "1");

  // Past the limit it starts again from 0.
  for (int i = 0; i < 26; ++i) runtime.Frame(kFrame);
  // 101 steps of 0.02 s make 2.02 s, past the limit of 2. The text still shows that last value
  // while the elapsed time is already back at 0, so the restart shows one step later, as 0.02 s.
  EXPECT_EQ(help->scoreText->Text(), "00000202");
  EXPECT_EQ(help->elapsedScoreTimeF, 0.0f);
  runtime.Frame(kFrame);
  EXPECT_EQ(help->scoreText->Text(), "00000002");
  EXPECT_EQ(help->diamondsText->Text(), "0");
  // The hundredths are cut off, not rounded: 1234.567 s gives 123456, not 123457.
  EXPECT_EQ(HelpMenuUIScript::SampleScoreText(1234.567f), "00123456");
}

TEST_F(HelpMenu, OpeningShowsAndStartsTheDemonstrationsAndClosingHidesThem) {
  engine::GameObject* drag = Demo("drag", true);
  engine::GameObject* ink = Demo("ink", true);
  engine::GameObject* score = Demo("score", false);
  ink->GetComponent<engine::TimelinePlayer>()->SetPlayOnEnable(true);
  help->dragToDrawObject = drag;
  help->showInkRefill = ink;
  help->showScoreIncrease = score;
  // The tap, diamond demonstrations are missing: skipped.

  screen->SetActive(true);
  for (engine::GameObject* demo : {drag, ink, score}) EXPECT_TRUE(demo->ActiveSelf()) << demo->Name();
  // This timeline was not set to play on enable, so the script has to start it.
  EXPECT_TRUE(drag->GetComponent<engine::TimelinePlayer>()->IsPlaying());
  EXPECT_TRUE(ink->GetComponent<engine::TimelinePlayer>()->IsPlaying());  // by itself

  screen->SetActive(false);
  for (engine::GameObject* demo : {drag, ink, score}) EXPECT_FALSE(demo->ActiveSelf()) << demo->Name();
  screen->SetActive(true);
  EXPECT_TRUE(drag->ActiveSelf());
  EXPECT_TRUE(drag->GetComponent<engine::TimelinePlayer>()->IsPlaying());
}

}  // namespace
}  // namespace game
