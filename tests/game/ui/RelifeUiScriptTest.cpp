// Tests of the second-chance offer: its per-frame countdown, the stop once accepted, and matching quotes.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/services/RewardedAdCallbackInterface.h"
#include "game/ui/RelifeUiScript.h"
#include "tests/game/ui/ScreensLogicFixture.h"

namespace game {
namespace {

class SecondChanceOffer : public testing::ScreensLogicTest {
 protected:
  // The HUD, the offer and the loading overlay in their menu slots; the offer animated (so it
  // stays active through its close) and lasting `waitTime` seconds of fixed steps.
  void Build(float waitTime) {
    hud = MakeScreen("Hud");
    offer = MakeScreen("Relife");
    ring = runtime->CreateObject("Ring", offer)->AddComponent<engine::UIImage>();
    quote = runtime->CreateObject("Quote", offer)->AddComponent<engine::UIText>();
    author = runtime->CreateObject("Author", offer)->AddComponent<engine::UIText>();
    relife = offer->AddComponent<RelifeUiScript>();
    relife->timerImage = ring;
    relife->quoteText = quote;
    relife->quoteAuthorText = author;
    relife->waitTime = waitTime;
    relife->speed = 1.0f;
    std::vector<engine::GameObject*> screens(14, nullptr);
    screens[static_cast<std::size_t>(GUIMenuState::GAME_PLAY_GUI)] = hud;
    screens[static_cast<std::size_t>(GUIMenuState::GAME_RELIFE_GUI)] = offer;
    screens[static_cast<std::size_t>(GUIMenuState::GAME_LOADING_UI)] = MakeScreen("Loading");
    MakeMenuStack(screens);
    MakeGuiManager();
    playManager->OnGameOverConfirmed.Add(this, [this] { ++confirmed; });
    Push(GUIMenuState::GAME_PLAY_GUI);
  }

  // Frames of `seconds` each until the offer confirms the game over; -1 past `limit`.
  int FramesUntilConfirmed(double seconds, int limit = 400) {
    const int before = confirmed;
    for (int i = 1; i <= limit; ++i) {
      runtime->Frame(seconds);
      if (confirmed > before) return i;
    }
    return -1;
  }

  engine::GameObject* hud = nullptr;
  engine::GameObject* offer = nullptr;
  engine::UIImage* ring = nullptr;
  engine::UIText* quote = nullptr;
  engine::UIText* author = nullptr;
  RelifeUiScript* relife = nullptr;
  int confirmed = 0;
};

TEST_F(SecondChanceOffer, LastsAFixedNumberOfFramesWhateverTheirLength) {
  // One second of 0.02 s fixed steps: about 50 drawn frames, at 30 or at 120 frames a second.
  std::vector<int> counts;
  for (double frame : {1.0 / 30.0, 1.0 / 120.0}) {
    SCOPED_TRACE(frame);
    TearDown();
    SetUp();
    confirmed = 0;
    Build(1.0f);
    runtime->GetTime().SetFixedDeltaTime(0.02f);
    Push(GUIMenuState::GAME_RELIFE_GUI);
    Frames(25, frame);
    EXPECT_NEAR(ring->FillAmount(), 0.5f, 0.03f);
    const int rest = FramesUntilConfirmed(frame);
    ASSERT_GT(rest, 0);
    counts.push_back(25 + rest);
    EXPECT_EQ(confirmed, 1);
    // It refills and runs again while nothing closes it.
    EXPECT_NEAR(relife->CurrentWaitTime(), 1.0f - 0.02f, 1e-4f);
  }
  EXPECT_EQ(counts[0], counts[1]);
  EXPECT_GE(counts[0], 50);
  EXPECT_LE(counts[0], 52);
}

// A stand-in ad service that keeps the request pending until told.
class PendingAd {
 public:
  void Request(RewardedAdCallbackInterface* callback) { pending = callback; }
  RewardedAdCallbackInterface* pending = nullptr;
};

TEST_F(SecondChanceOffer, AcceptedOfferStopsCountingWhileItCloses) {
  Build(0.1f);  // would run out within the offer's close animation
  PendingAd ad;
  gameManager->OnRewardedAdRequest.Add(&ad, [&ad](RewardedAdCallbackInterface* cb) { ad.Request(cb); });
  Push(GUIMenuState::GAME_RELIFE_GUI);
  Frames(2);
  gui->OnGameRelifeOptionSelected();
  ASSERT_NE(ad.pending, nullptr);
  ASSERT_TRUE(offer->ActiveSelf()) << "closing with its animation";
  const float left = relife->CurrentWaitTime();
  Frames(60);
  EXPECT_FALSE(offer->ActiveSelf());
  EXPECT_EQ(confirmed, 0);
  EXPECT_FLOAT_EQ(relife->CurrentWaitTime(), left);
  EXPECT_EQ(menuStack->MenuStack().back(), GUIMenuState::GAME_LOADING_UI);
  ad.pending->CanBeRwarded();
  EXPECT_EQ(menuStack->MenuStack().back(), GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(confirmed, 0);
}

TEST_F(SecondChanceOffer, EveryOpeningShowsAQuoteWithItsOwnAuthorAndAFullRing) {
  Build(1.0f);
  const auto& quotes = MyConstants::SECOND_CHANCE_QUOTES();
  const auto& authors = MyConstants::SECOND_CHANCE_QUOTES_AUTHOR();
  ASSERT_EQ(quotes.size(), authors.size());
  std::set<int> seen;
  for (int opening = 0; opening < 40; ++opening) {
    Push(GUIMenuState::GAME_RELIFE_GUI);
    const int i = relife->QuoteIndex();
    ASSERT_GE(i, 0);
    ASSERT_LT(static_cast<std::size_t>(i), quotes.size());
    EXPECT_EQ(quote->Text(), quotes[static_cast<std::size_t>(i)]);
    EXPECT_EQ(author->Text(), authors[static_cast<std::size_t>(i)]);
    EXPECT_FLOAT_EQ(relife->CurrentWaitTime(), 1.0f);
    seen.insert(i);
    Frames(5);
    Back();
    Frames(30);
  }
  EXPECT_GT(seen.size(), 3u);
}

}  // namespace
}  // namespace game
