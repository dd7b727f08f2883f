// Tests of the drag-to-draw hint: new players see it at once, others after idling, and the idle count keeps.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyPrefs.h"
#include "game/ui/ReadyToStartUIScript.h"

namespace game {
namespace {

// Tests when the ready screen shows its drag-to-draw hint. The number of played games, kept in a
// settings store on a temporary folder, decides whether the hint is there at opening; otherwise it
// waits for the idle time, which the tests let pass frame by frame. A test first sets the games
// count, then calls OpenScreen(), then runs frames and reads the active flags of the hint and its
// text.
constexpr double kFrame = 1.0 / 60.0;

// The ready screen with its hint and the hint's text, over a store on a fresh folder.
class ReadyToStartHint : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the X characters in place with a unique ending, so the pattern must be a
    // writable array and not a string literal.
    char pattern[] = "/tmp/driftwink-ready-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(folder);
    runtime->SetService<engine::SettingsStore>(store.get());
  }
  void TearDown() override {
    // The runtime holds only a raw pointer to the store, so it is detached and destroyed before
    // the store, and the folder is removed last.
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    std::filesystem::remove_all(folder);
  }

  static void PlayGames(int count) {
    for (int i = 0; i < count; ++i) MyPrefs::IncrementGamePlayedCount();
  }

  // Opens the screen the way a scene builds it: the fields are set before it first wakes.
  void OpenScreen(bool withHint = true) {
    screen = runtime->CreateObject("ReadyToStartGUI");
    screen->SetActive(false);
    hint = runtime->CreateObject("DragToDraw", screen);
    text = runtime->CreateObject("HowToDrawText", screen);
    script = screen->AddComponent<ReadyToStartUIScript>();
    if (withHint) script->dragToDrawObject = hint;
    script->howToDrawTextHintImages = text;
    script->maxTimeToForceHintFromFirstLaunch = 3.0f;
    // Six idle seconds bring up the hint; the tests check on both sides of this at 5.9 s and 6.1
    // s.
    script->cooldownPeriodForHintDisplay = 6.0f;
    screen->SetActive(true);
  }

  void Idle(double seconds) {
    // The tiny margin keeps rounding in the sum from adding a frame: 4 s should be 240 frames, not
    // 241.
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) runtime->Frame(kFrame);
  }

  std::string folder;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  engine::GameObject* screen = nullptr;
  engine::GameObject* hint = nullptr;
  engine::GameObject* text = nullptr;
  ReadyToStartUIScript* script = nullptr;
};

TEST_F(ReadyToStartHint, ShownOnOpeningUpToThePlayedGamesLimit) {
  struct Case {
    int played;
    bool shown;
  };
  // The limit is inclusive: three played games still show the hint at opening, four do not.
  for (const Case c : {Case{0, true}, Case{3, true}, Case{4, false}}) {
    SCOPED_TRACE(testing::Message() << c.played << " games played");
    // A fresh folder for each case, as the played games would otherwise add up: the last case
    // would run with 0 + 3 + 4 = 7.
    TearDown();
    SetUp();
    PlayGames(c.played);
    OpenScreen();
    runtime->Frame(kFrame);
    EXPECT_EQ(hint->ActiveSelf(), c.shown);
    EXPECT_EQ(script->ShowingHint(), c.shown);
    if (!c.shown) {
      EXPECT_FALSE(text->ActiveSelf());  // the text goes with a hidden hint
    }
  }
}

TEST_F(ReadyToStartHint, AnExperiencedPlayerSeesItOnlyAfterTheIdleTime) {
  PlayGames(10);
  OpenScreen();
  Idle(5.9);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FALSE(script->CoolDownPeriodReached());
  Idle(0.2);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(script->ShowingHint());
}

TEST_F(ReadyToStartHint, ClosingHidesItAndTheIdleCountCarriesOverToTheNextOpening) {
  PlayGames(10);
  OpenScreen();
  text->SetActive(true);
  Idle(4.0);
  screen->SetActive(false);
  EXPECT_FALSE(hint->ActiveSelf());
  EXPECT_FALSE(text->ActiveSelf());

  Idle(10.0);  // closed: no idle time counts
  screen->SetActive(true);
  EXPECT_FALSE(hint->ActiveSelf());
  // 4.0 s before closing and 1.9 s now make 5.9 s, just short of the limit; the next 0.2 s reach
  // 6.1 s. The ten seconds spent closed are left out.
  Idle(1.9);
  EXPECT_FALSE(hint->ActiveSelf());
  Idle(0.2);
  EXPECT_TRUE(hint->ActiveSelf());
  EXPECT_TRUE(text->ActiveSelf()) << "the text comes back with the hint";
  EXPECT_GT(script->CurrentTime(), 6.0f);
  EXPECT_LT(script->CurrentTime(), 6.2f);
}

TEST_F(ReadyToStartHint, WithoutAHintNothingIsShownOrHidden) {
  OpenScreen(/*withHint=*/false);
  text->SetActive(true);
  // With no hint object set, neither call may touch the text, and neither may the idle time,
  // although 7 s is past the limit of 6 s.
  script->ShowDragToDraw(true);
  script->HideDragToDraw();
  Idle(7.0);
  EXPECT_FALSE(script->ShowingHint());
  EXPECT_TRUE(text->ActiveSelf());
}

}  // namespace
}  // namespace game
