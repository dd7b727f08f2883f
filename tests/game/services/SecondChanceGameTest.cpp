// End-to-end tests of the second chance: paid for with the house ad through the real buttons, and refused offline without a ready ad.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/anim/Animator.h"
#include "engine/platform/Harness.h"
#include "engine/platform/HouseAdService.h"
#include "engine/platform/ScriptedAdService.h"
#include "engine/platform/ScriptedReachabilityChecker.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/services/AdsManagerCommonScript.h"
#include "game/services/HouseAdCard.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using GUIMenuState = GameMenuGUIStackManagerScript::GUIMenuState;
using AD_STATE = AdsManagerCommonScript::REWARDING_AD_STATE;
using engine::ReachabilityStatus;

// The game as the executable boots it, on its second launch (the ready screen), with the
// house ad or a scripted one and a scripted network.
class SecondChanceGame : public PlaySceneFixture {
 protected:
  // Plays the second chance through the booted game, from the hero's death to the outcome.
  // LaunchTwice reaches the ready screen, StartRunAndDie starts a run and kills the hero, and
  // PressOnOffer taps a button of the offer through real input. An ad watched to its end leads
  // from GAME_OVER through the resume timer back to GAME_PLAYING, while a skipped one ends in
  // GAME_OVER_CONFIRMED. The offline cases use a scripted ad and set the network before the death,
  // which then either brings the offer or goes straight to the results.
  SecondChanceGame() : PlaySceneFixture("driftwink-second-") {}

  // The first launch tells the story; the second opens on the ready screen.
  void LaunchTwice(bool scriptedAds = false) {
    engine::HarnessOptions options;
    options.scriptedAds = scriptedAds;
    options.houseAd = HouseAdCard::Content();
    // Play() is tested first because it gives null while there is no play manager, and State()
    // goes through it.
    LaunchPastTheStory([&] { return Play() && State() == PLAY_STATE::READY_TO_START; }, 10.0, options);
  }

  PLAY_STATE State() const { return Play()->CurrentPlayState(); }
  AdsManagerCommonScript* Ads() const {
    // Looked up afresh on each call, so no pointer is kept here across scene changes. Null means
    // there is no game manager or it has no ads manager yet.
    GameManagerScript* gameManager = harness->GetRuntime().FindObjectOfType<GameManagerScript>();
    return gameManager ? gameManager->CurrentAdManagerScript() : nullptr;
  }
  engine::ScriptedReachabilityChecker& Network() { return *harness->Services().ScriptedNetwork(); }

  // A run with the real hero, which then hits a spike.
  void StartRunAndDie() {
    // Raising an event without handlers would start nothing, so a missing subscriber is caught
    // here and not as a puzzling state further down.
    ASSERT_TRUE(Play()->OnGameStarted.HasHandlers());
    Play()->OnGameStarted.Raise();
    harness->Step(30);
    ASSERT_EQ(State(), PLAY_STATE::GAME_PLAYING);
    // The state is set directly instead of steering the hero into a spike, so the death does not
    // depend on the level's layout. The step after it lets the game react before the caller reads
    // the outcome.
    Play()->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD);
    harness->Step(1);
  }
  void TapObject(GameObject* object) {
    ASSERT_NE(object, nullptr);
    ASSERT_TRUE(object->ActiveInHierarchy());
    const engine::PixelRect r = object->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    // Tap takes fractions of the view, so the centre of the rectangle is divided by the view size.
    // With x 100 and width 200 in a view 800 wide, the tap lands at (100 + 100) / 800 = 0.25.
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    harness->Step(2);
  }
  // Waits for the offer to be fully open, then taps one of its buttons.
  void PressOnOffer(const std::string& button) {
    ASSERT_EQ(Top(), GUIMenuState::GAME_RELIFE_GUI);
    GameObject* root = MenuStack()->GetScreen(GUIMenuState::GAME_RELIFE_GUI);
    engine::Animator* animator = root->GetComponent<engine::Animator>();
    // Both states have to be ruled out: before the opening starts the screen is still idle and
    // hidden, and testing for the opening alone would let the tap go too early.
    ASSERT_TRUE(Until([&] {
      return !animator->IsInState(ScreenAnimation::kOpening) && !animator->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE);
    }, 1.0));
    TapObject(root->FindInDescendants(button));
  }
  // The cast is unchecked, so this may be used only after a launch without scripted ads.
  engine::HouseAdService& HouseAd() { return static_cast<engine::HouseAdService&>(harness->Services().Ads()); }
};

TEST_F(SecondChanceGame, WatchingTheHouseAdToItsEndResumesTheRunWithTheHeroAtTheCentre) {
  LaunchTwice();
  ASSERT_NE(Ads(), nullptr);
  EXPECT_EQ(Ads()->RewardingAdState(), AD_STATE::AD_LOADED_AND_READY);
  StartRunAndDie();
  ASSERT_EQ(State(), PLAY_STATE::GAME_OVER);

  PressOnOffer("WatchAdButton");
  ASSERT_TRUE(Until([&] { return HouseAd().IsShowing(); }, 0.5));
  EXPECT_EQ(Ads()->RewardingAdState(), AD_STATE::SHOWING_AD);
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);
  // Taps while the card is up reach nothing under it.
  harness->Tap({0.5f, 0.9f});
  harness->Step(2);
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);

  // The ad is left to run out by itself, with up to 6 seconds for it. Nothing closes the card from
  // here, which is what sets this test apart from the skipping one.
  ASSERT_TRUE(Until([&] { return !HouseAd().IsShowing(); }, 6.0));
  harness->Step(1);
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED);
  EXPECT_EQ(Top(), GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI);
  // Read while the resume timer is still up: the hero is back at the centre before play goes on,
  // not only once it has.
  const engine::Vec3 at = Play()->CurrentHero()->GetTransform().Position();
  EXPECT_NEAR(at.x, 0.0f, 1e-3f);
  EXPECT_NEAR(at.y, 0.0f, 1e-3f);

  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_PLAYING; }, 5.0));
  EXPECT_EQ(Top(), GUIMenuState::GAME_PLAY_GUI);
  EXPECT_EQ(Play()->CurrentHero()->GetComponent<HeroScript>()->CurrentHeroState(), HeroScript::HERO_STATE::ALIVE);
  // The next ad is loaded at once, for the next run.
  EXPECT_TRUE(Until([&] { return Ads()->RewardingAdState() == AD_STATE::AD_LOADED_AND_READY; }, 1.0));
}

TEST_F(SecondChanceGame, SkippingTheHouseAdEndsTheRunOnTheResultsScreen) {
  LaunchTwice();
  StartRunAndDie();
  PressOnOffer("WatchAdButton");
  ASSERT_TRUE(Until([&] { return HouseAd().IsShowing(); }, 0.5));
  harness->Step(30);
  // TapObject insists that the button is active and then taps its centre, so the skip travels the
  // same input path as a player's finger.
  TapObject(HouseAd().Card()->FindInDescendants(engine::HouseAdService::kSkipButtonName));
  ASSERT_TRUE(Until([&] { return !HouseAd().IsShowing(); }, 0.5));
  harness->Step(1);
  // The ad did show, but only a finished one pays for the second chance, so the run is confirmed
  // as over and no resume timer appears.
  EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
  EXPECT_EQ(Top(), GUIMenuState::GAME_GAME_OVER_GUI);
}

// Offline the offer stands only with an ad ready to show; a captive portal counts as offline.
struct OfflineCase {
  std::optional<ReachabilityStatus> network;  // none: no check has finished yet
  bool adReady;
  bool offered;
};

class SecondChanceOffline : public SecondChanceGame, public ::testing::WithParamInterface<OfflineCase> {};

TEST_P(SecondChanceOffline, OfferFollowsTheConnectionAndTheAd) {
  const OfflineCase c = GetParam();
  LaunchTwice(true);
  engine::ScriptedAdService& ads = *harness->Services().ScriptedAds();
  // The row's adReady is the scripted answer to loading an ad. The Finished result would matter
  // only if an ad were shown, and these cases stop at the offer.
  ads.SetAutoAnswers({true, c.adReady, engine::AdShowResult::Finished});
  // With no value no check is finished at all, which leaves the listener at its first answer,
  // offline.
  if (c.network) Network().FinishCheck(*c.network);
  harness->Step(5);
  ASSERT_NE(Ads(), nullptr);
  // Confirms the setup in both directions before the hero dies. Otherwise an ad that was merely
  // late could pass for a correct refusal.
  ASSERT_EQ(Ads()->RewardingAdState() == AD_STATE::AD_LOADED_AND_READY, c.adReady);

  StartRunAndDie();
  if (c.offered) {
    EXPECT_EQ(State(), PLAY_STATE::GAME_OVER);
    EXPECT_EQ(Top(), GUIMenuState::GAME_RELIFE_GUI);
  } else {
    EXPECT_EQ(State(), PLAY_STATE::GAME_OVER_CONFIRMED);
    EXPECT_EQ(Top(), GUIMenuState::GAME_GAME_OVER_GUI);
  }
}

// The offer stands if the network is connected or an ad is ready. NoConnection with an ad is
// offered and Connected without one is too, while the three rows that have neither are refused.
INSTANTIATE_TEST_SUITE_P(Connections, SecondChanceOffline,
                         ::testing::Values(OfflineCase{ReachabilityStatus::NoConnection, true, true},
                                           OfflineCase{ReachabilityStatus::NoConnection, false, false},
                                           OfflineCase{ReachabilityStatus::CaptivePortal, false, false},
                                           OfflineCase{std::nullopt, false, false},
                                           OfflineCase{ReachabilityStatus::Connected, false, true}),
                         [](const ::testing::TestParamInfo<OfflineCase>& info) {
                           // GoogleTest wants unique names made of letters, digits and
                           // underscores, so each row is spelled out: the first becomes
                           // NoConnectionAdReady, the fourth NoCheckYetNoAd. The empty optional is
                           // tested before the others because reading its value would be
                           // undefined.
                           const char* network = !info.param.network ? "NoCheckYet"
                                                 : *info.param.network == ReachabilityStatus::NoConnection ? "NoConnection"
                                                 : *info.param.network == ReachabilityStatus::CaptivePortal ? "CaptivePortal"
                                                 : *info.param.network == ReachabilityStatus::Connected    ? "Connected"
                                                                                                          : "Pending";
                           return std::string(network) + (info.param.adReady ? "AdReady" : "NoAd");
                         });

}  // namespace
}  // namespace game
