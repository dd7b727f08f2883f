// Tests of the menu stack: push, pop and clear, the open/close protocol and the close checker's timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

using testing::ScreenKind;

bool IsOpen(engine::GameObject* screen) {
  return screen->GetComponent<engine::Animator>()->GetBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE);
}

const std::string& StateOf(engine::GameObject* screen) {
  return screen->GetComponent<engine::Animator>()->CurrentStateName();
}

// The first three states mapped: the ready screen, the (never opened) title slot and the HUD,
// then the pause menu, each animated unless a test says otherwise.
class MenuStack : public testing::ScreensLogicTest {
 protected:
  void Build(ScreenKind kind = ScreenKind::ANIMATED) {
    ready = MakeScreen("Ready", kind);
    hud = MakeScreen("Hud", kind);
    pause = MakeScreen("Pause", kind);
    MakeMenuStack({ready, nullptr, hud, pause});
  }

  // Frames until the screen is no longer active; the count, or -1 past `limit`.
  int FramesUntilHidden(engine::GameObject* screen, int limit = 120) {
    for (int i = 1; i <= limit; ++i) {
      runtime->Frame(testing::kFrame);
      if (!screen->ActiveSelf()) return i;
    }
    return -1;
  }

  std::vector<GUIMenuState> Stack() const { return menuStack->MenuStack(); }

  engine::GameObject* ready = nullptr;
  engine::GameObject* hud = nullptr;
  engine::GameObject* pause = nullptr;
};

TEST_F(MenuStack, MapFollowsTheStateOrderAndLeavesTheRestUnmapped) {
  Build();
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::READY_TO_START_GUI), ready);
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::GAME_TITLE_GUI), nullptr);
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::GAME_PLAY_GUI), hud);
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::GAME_PAUSE_GUI), pause);
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::GAME_SETTINGS_GUI), nullptr);

  // A list longer than the enumeration has its extra entries ignored.
  std::vector<engine::GameObject*> many;
  for (int i = 0; i < 21; ++i) many.push_back(MakeScreen("Screen" + std::to_string(i)));
  MakeMenuStack(many);
  EXPECT_EQ(menuStack->GetScreen(GUIMenuState::GAME_STORY_GUI), many[18]);
}

TEST_F(MenuStack, PushOnEmptyOpensOnlyTheNewScreen) {
  Build();
  Push(GUIMenuState::READY_TO_START_GUI);
  EXPECT_EQ(Stack(), std::vector<GUIMenuState>{GUIMenuState::READY_TO_START_GUI});
  EXPECT_TRUE(ready->ActiveSelf());
  EXPECT_TRUE(IsOpen(ready));
  EXPECT_FALSE(hud->ActiveSelf());
  EXPECT_FALSE(IsOpen(hud));
}

TEST_F(MenuStack, PushClosesTheTopWhichStaysOnTheStackAndBackReopensIt) {
  Build();
  Push(GUIMenuState::READY_TO_START_GUI);
  Frames(30);
  Push(GUIMenuState::GAME_PLAY_GUI);
  EXPECT_FALSE(IsOpen(ready));
  EXPECT_TRUE(IsOpen(hud));
  EXPECT_EQ(Stack(), (std::vector<GUIMenuState>{GUIMenuState::READY_TO_START_GUI, GUIMenuState::GAME_PLAY_GUI}));
  EXPECT_GT(FramesUntilHidden(ready), 0);

  Back();
  EXPECT_EQ(Stack(), std::vector<GUIMenuState>{GUIMenuState::READY_TO_START_GUI});
  EXPECT_TRUE(ready->ActiveSelf());
  EXPECT_TRUE(IsOpen(ready));
  EXPECT_FALSE(IsOpen(hud));
}

TEST_F(MenuStack, PopOfTheLastScreenLeavesTheStackEmptyAndPopOnEmptyIsIgnored) {
  Build(ScreenKind::PLAIN);
  Push(GUIMenuState::READY_TO_START_GUI);
  Back();
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(ready->ActiveSelf());
  Back();
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(ready->ActiveSelf());
}

TEST_F(MenuStack, ScreensWithoutTheMarkerAreHiddenAtOnce) {
  for (ScreenKind kind : {ScreenKind::PLAIN, ScreenKind::OPEN_ONLY}) {
    SCOPED_TRACE(kind == ScreenKind::PLAIN ? "no animator" : "no marker parameter");
    Build(kind);
    Push(GUIMenuState::READY_TO_START_GUI);
    EXPECT_TRUE(ready->ActiveSelf());
    if (kind == ScreenKind::OPEN_ONLY) {
      EXPECT_TRUE(IsOpen(ready));
    }
    Push(GUIMenuState::GAME_PLAY_GUI);
    EXPECT_FALSE(ready->ActiveSelf());
    EXPECT_FALSE(menuStack->IsClosing(ready));
    EXPECT_TRUE(hud->ActiveSelf());
  }
}

TEST_F(MenuStack, AnimatedCloseHidesInTheFirstFrameRestingInTheHiddenState) {
  Build();
  Push(GUIMenuState::READY_TO_START_GUI);
  Frames(30);
  ASSERT_EQ(StateOf(ready), "Opened");
  Push(GUIMenuState::GAME_PLAY_GUI);
  EXPECT_TRUE(menuStack->IsClosing(ready));

  int frames = 0;
  while (StateOf(ready) != MyConstants::IDLE_AND_HIDDEN_STATE && frames < 120) {
    EXPECT_TRUE(ready->ActiveSelf()) << "hidden before its close animation ended, frame " << frames;
    runtime->Frame(testing::kFrame);
    ++frames;
  }
  // The close plays over several frames, and the frame that enters the hidden state hides it.
  EXPECT_GE(frames, static_cast<int>(testing::kCloseSeconds / testing::kFrame) - 1);
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_FALSE(menuStack->IsClosing(ready));
  EXPECT_TRUE(hud->ActiveSelf());
}

TEST_F(MenuStack, ClearHidesEveryScreenAtOnceEvenMidClose) {
  Build();
  Push(GUIMenuState::READY_TO_START_GUI);
  Frames(30);
  Push(GUIMenuState::GAME_PLAY_GUI);
  Frames(3);
  ASSERT_TRUE(ready->ActiveSelf());
  menuStack->OnClearStack.Raise();
  EXPECT_TRUE(Stack().empty());
  EXPECT_FALSE(ready->ActiveSelf());
  EXPECT_FALSE(hud->ActiveSelf());
  EXPECT_FALSE(menuStack->IsClosing(ready));

  // The next run opens the same screen; no close left over from before may hide it.
  Push(GUIMenuState::READY_TO_START_GUI);
  EXPECT_EQ(FramesUntilHidden(ready, 90), -1);
  EXPECT_TRUE(IsOpen(ready));
}

TEST_F(MenuStack, TheSameScreenPushedTwiceStaysOpenAndIsStackedTwice) {
  Build();
  Push(GUIMenuState::GAME_PLAY_GUI);
  Frames(30);
  Push(GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(Stack(), (std::vector<GUIMenuState>{GUIMenuState::GAME_PLAY_GUI, GUIMenuState::GAME_PLAY_GUI}));
  EXPECT_EQ(FramesUntilHidden(hud, 90), -1);
  EXPECT_TRUE(IsOpen(hud));

  // One back closes it for the copy on top and reopens it for the one beneath.
  Back();
  EXPECT_EQ(FramesUntilHidden(hud, 90), -1);
  EXPECT_TRUE(IsOpen(hud));
}

TEST_F(MenuStack, ReopeningDuringTheCloseAnimationKeepsTheScreenShown) {
  Build();
  Push(GUIMenuState::GAME_PLAY_GUI);
  Frames(30);
  Push(GUIMenuState::GAME_PAUSE_GUI);
  Frames(5);
  ASSERT_EQ(StateOf(hud), "Closing");
  Back();
  EXPECT_FALSE(menuStack->IsClosing(hud));
  // Long enough for the close to have come to rest and the screen to have opened again.
  EXPECT_EQ(FramesUntilHidden(hud, 90), -1);
  EXPECT_TRUE(IsOpen(hud));
  EXPECT_EQ(StateOf(hud), "Opened");
  EXPECT_FALSE(pause->ActiveSelf());
}

TEST_F(MenuStack, UnmappedStateShowsNothingButKeepsTheStackShape) {
  Build(ScreenKind::PLAIN);
  Push(GUIMenuState::GAME_PLAY_GUI);
  Push(GUIMenuState::GAME_LOADING_UI);
  EXPECT_EQ(Stack(), (std::vector<GUIMenuState>{GUIMenuState::GAME_PLAY_GUI, GUIMenuState::GAME_LOADING_UI}));
  EXPECT_FALSE(hud->ActiveSelf());
  Back();
  EXPECT_TRUE(hud->ActiveSelf());
}

}  // namespace
}  // namespace game
