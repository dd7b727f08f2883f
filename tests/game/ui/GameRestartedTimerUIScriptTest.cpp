// Tests of both countdown screens (restart and second-chance resume): the count, "Go!", one GUI call.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/ui/UIText.h"
#include "game/ui/GameRestartedTimerUIScript.h"
#include "game/ui/GameResumedTimerUIScript.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

// What differs between the two countdowns: their screen and the play manager event their end
// leads to through the GUI manager.
template <class T>
struct Countdown;
template <>
struct Countdown<GameRestartedTimerUIScript> {
  static constexpr GUIMenuState kScreen = GUIMenuState::GAME_RESTART_TIMER_UI;
  static engine::Event<void()>& End(PlayManagerScript& pm) { return pm.OnCanBeRestarted; }
};
template <>
struct Countdown<GameResumedTimerUIScript> {
  static constexpr GUIMenuState kScreen = GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI;
  static engine::Event<void()>& End(PlayManagerScript& pm) { return pm.OnCanBeResumedForSecondChance; }
};

template <class T>
class CountdownTimer : public testing::ScreensLogicTest {
 protected:
  // The HUD below and the countdown screen in their menu slots, animated so the countdown stays
  // active through its close; the countdown opened above the HUD.
  void Open(int startAt) {
    hud = MakeScreen("Hud");
    screen = MakeScreen("Countdown");
    engine::GameObject* label = runtime->CreateObject("Count", screen);
    text = label->AddComponent<engine::UIText>();
    timer = screen->AddComponent<T>();
    timer->restartCounterText = text;
    timer->pauseCounterStartAt = startAt;
    std::vector<engine::GameObject*> screens(13, nullptr);
    screens[static_cast<std::size_t>(GUIMenuState::GAME_PLAY_GUI)] = hud;
    screens[static_cast<std::size_t>(Countdown<T>::kScreen)] = screen;
    MakeMenuStack(screens);
    MakeGuiManager();
    Countdown<T>::End(*playManager).Add(this, [this] { ++ended; });
    Push(GUIMenuState::GAME_PLAY_GUI);
    Push(Countdown<T>::kScreen);
  }

  // The texts shown frame by frame (each change once), until `seconds` have passed.
  std::vector<std::string> Shown(double seconds) {
    std::vector<std::string> shown{text->Text()};
    for (double t = 0.0; t < seconds - 1e-9; t += testing::kFrame) {
      runtime->Frame(testing::kFrame);
      if (text->Text() != shown.back()) shown.push_back(text->Text());
    }
    return shown;
  }

  engine::GameObject* hud = nullptr;
  engine::GameObject* screen = nullptr;
  engine::UIText* text = nullptr;
  T* timer = nullptr;
  int ended = 0;
};

using CountdownTypes = ::testing::Types<GameRestartedTimerUIScript, GameResumedTimerUIScript>;
TYPED_TEST_SUITE(CountdownTimer, CountdownTypes);

TYPED_TEST(CountdownTimer, CountsWholeSecondsThenGoAndHandsBackOnce) {
  this->Open(3);
  const std::vector<std::string> early = this->Shown(2.9);
  EXPECT_EQ(early, (std::vector<std::string>{"3", "2", "1"}));
  EXPECT_EQ(this->ended, 0);
  const std::vector<std::string> late = this->Shown(0.2);
  EXPECT_EQ(late, (std::vector<std::string>{"1", "0", "Go!"}));
  EXPECT_EQ(this->ended, 1);
  // The GUI manager went back: the HUD is on top again while the countdown plays its close.
  EXPECT_EQ(this->menuStack->MenuStack().back(), GUIMenuState::GAME_PLAY_GUI);
  this->Seconds(2.0);
  EXPECT_EQ(this->ended, 1);
  EXPECT_EQ(this->menuStack->MenuStack().size(), 1u);
  EXPECT_FALSE(this->screen->ActiveSelf());
  EXPECT_EQ(this->text->Text(), "Go!");
}

TYPED_TEST(CountdownTimer, FromZeroHandsBackOnTheFirstFrameAndOnlyOnce) {
  this->Open(0);
  EXPECT_EQ(this->text->Text(), "0");
  this->Frames(1);
  EXPECT_EQ(this->text->Text(), "Go!");
  EXPECT_EQ(this->ended, 1);
  // Its close animation keeps it active for a while, and the count restarts at 0.
  ASSERT_TRUE(this->screen->ActiveSelf());
  this->Seconds(1.5);
  EXPECT_EQ(this->ended, 1);
  EXPECT_EQ(this->menuStack->MenuStack().size(), 1u);
  EXPECT_EQ(this->text->Text(), "Go!");
}

TYPED_TEST(CountdownTimer, StandsStillWhileTheGameIsFrozenAndStartsOverOnEachOpening) {
  this->Open(3);
  this->Seconds(1.05);
  ASSERT_EQ(this->text->Text(), "2");
  this->runtime->GetTime().SetTimeScale(0.0f);
  this->Seconds(5.0);
  EXPECT_EQ(this->text->Text(), "2");
  EXPECT_EQ(this->ended, 0);
  this->runtime->GetTime().SetTimeScale(1.0f);
  this->Back();
  this->Seconds(0.5);
  ASSERT_FALSE(this->screen->ActiveSelf());
  this->Push(Countdown<TypeParam>::kScreen);
  EXPECT_EQ(this->text->Text(), "3");
  this->Seconds(3.1);
  EXPECT_EQ(this->ended, 1);
}

}  // namespace
}  // namespace game
