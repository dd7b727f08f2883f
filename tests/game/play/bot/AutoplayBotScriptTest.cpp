// Tests of the autoplay bot on the whole game in the harness: it leaves the story, starts and keeps
// runs going with its lines, and answers the second-chance offer and the results screen.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/RunReportScript.h"
#include "game/play/bot/AutoplayBotScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/services/RewardedAdCallbackInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using PLAY_STATE = PlayManagerScript::PLAY_STATE;

// Launches of the game on one data folder, booted as the executable boots it, with the bot.
class AutoplayBotGame : public PlaySceneFixture {
 protected:
  AutoplayBotGame() : PlaySceneFixture("driftwink-bot-") {}

  void Launch() {
    engine::HarnessOptions options;
    options.seed = 7;
    NewHarness(options);
    Boot([this](engine::Runtime& runtime) { bot = AutoplayBotScript::Create(runtime); });
  }

  // The game as the executable starts it with --autoplay.
  void LaunchWithBot() {
    engine::HarnessOptions options;
    options.seed = 11;
    NewHarness(options);
    DriftwinkGame::Start(harness->GetRuntime(), engine::AutoplayKind::EXPERT);
    bot = harness->GetRuntime().FindObjectOfType<AutoplayBotScript>();
    ASSERT_NE(bot, nullptr);
    ASSERT_TRUE(Until([&] { return Play() != nullptr; }, 10.0));
  }
  const std::vector<RunReportScript::Run>& Runs() const {
    return harness->GetRuntime().FindObjectOfType<RunReportScript>()->Runs();
  }
  PLAY_STATE State() const { return Play()->CurrentPlayState(); }
  bool InState(PLAY_STATE state) const { return Play() && State() == state; }

  AutoplayBotScript* bot = nullptr;
};

TEST_F(AutoplayBotGame, LeavesTheStoryOfTheFirstLaunchForTheReadyScreen) {
  Launch();
  ASSERT_TRUE(Until([&] { return InState(PLAY_STATE::PLAYING_INTRO); }, 10.0));
  ASSERT_TRUE(Until([&] { return InState(PLAY_STATE::READY_TO_START); }, 10.0));
  EXPECT_FALSE(harness->GetRuntime().Scenes().IsLoaded(PlayManagerScript::kIntroCutSceneName));
  EXPECT_EQ(bot->GetStats().buttonsPressed, 1);
}

// The offer is taken on the first death of a run and declined on the next; the results screen's
// play again starts the next run.
TEST_F(AutoplayBotGame, TakesTheFirstOfferOfARunDeclinesTheNextAndPlaysAgain) {
  GameTuning tuning;
  tuning.play.maxChancesForExtraLife = 2;  // so that a second offer is made
  GameTuning::SetCurrent(tuning);
  Launch();
  ASSERT_TRUE(Until([&] { return InState(PLAY_STATE::READY_TO_START); }, 20.0));
  GameManagerScript* gameManager = GameManagerScript::Instance();
  ASSERT_NE(gameManager, nullptr);
  // Counted only: the game's own house ad answers, once watched to its end.
  int adsRequested = 0;
  gameManager->OnRewardedAdRequest.Add(this, [&adsRequested](RewardedAdCallbackInterface*) { ++adsRequested; });

  // The run's start comes from the line manager, which raises it; the deaths are the hero's own.
  PlayManagerScript* play = Play();
  const auto die = [&] { play->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD); };
  ASSERT_TRUE(play->OnGameStarted.HasHandlers());
  play->OnGameStarted.Raise();
  harness->Step(1);
  ASSERT_EQ(State(), PLAY_STATE::GAME_PLAYING);

  die();
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED; }, 10.0));
  EXPECT_EQ(adsRequested, 1);
  EXPECT_EQ(bot->GetStats().secondChancesAccepted, 1);
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_PLAYING; }, 6.0));

  die();
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_OVER_CONFIRMED; }, 5.0));
  EXPECT_EQ(adsRequested, 1);
  EXPECT_EQ(bot->GetStats().secondChancesDeclined, 1);

  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_RESTARTED_STARTING; }, 5.0));
  EXPECT_EQ(bot->GetStats().playAgainPressed, 1);
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_PLAYING; }, 6.0));

  // A new run: its first death is offered again, and taken.
  die();
  ASSERT_TRUE(Until([&] { return State() == PLAY_STATE::GAME_OVER_SECOND_CHANCE_USED; }, 10.0));
  EXPECT_EQ(adsRequested, 2);
  gameManager->OnRewardedAdRequest.Remove(this);
}

// Ten seconds with no lapses of attention: the first line starts the run, and the hero is
// still alive, kept up by the bot's lines and jumps. Its taps, held still on the screen while
// the camera follows the hero, are taps, and each of its lines one drag.
TEST_F(AutoplayBotGame, StartsARunWithItsFirstLineAndKeepsItGoing) {
  LaunchWithBot();
  bot->settings.lapsesPerMinute = 0.0f;
  ASSERT_TRUE(Until([&] { return InState(PLAY_STATE::READY_TO_START); }, 20.0));
  auto* input = Play()->CurrentInputManager()->GetComponent<CleanInputManagerScript>();
  int taps = 0;
  int drags = 0;
  input->OnTouchEvent.Add(this, [&](const MyTouchEventInfo& info) {
    taps += info.TouchType() == CleanInputManagerScript::TOUCH_TYPE::TAP;
    drags += info.TouchType() == CleanInputManagerScript::TOUCH_TYPE::DONE_DRAG;
  });
  ASSERT_TRUE(Until([&] { return InState(PLAY_STATE::GAME_PLAYING); }, 5.0));

  ASSERT_FALSE(Until([&] { return State() != PLAY_STATE::GAME_PLAYING; }, 10.0));
  ASSERT_TRUE(Until([&] { return !bot->Busy(); }, 1.0));
  input->OnTouchEvent.Remove(this);
  EXPECT_GE(bot->GetStats().linesDrawn, 3);
  EXPECT_GE(bot->GetStats().jumps, 1);
  EXPECT_EQ(taps, bot->GetStats().jumps + bot->GetStats().enemyTaps);
  EXPECT_EQ(drags, bot->GetStats().linesDrawn + 1) << "and the line that started the run";
  ASSERT_NE(Play()->CurrentHero(), nullptr);
  const float heroY = Play()->CurrentHero()->GetTransform().Position().y;
  EXPECT_GT(heroY, -kWorldHalfHeight);
  EXPECT_LT(heroY, kWorldHalfHeight);
  ASSERT_EQ(Runs().size(), 1u);
  EXPECT_TRUE(Runs().front().endedBy.empty());
}

// With its ordinary lapses the bot's runs end now and then; each ends at the results screen
// with a score, and the bot starts the next.
TEST_F(AutoplayBotGame, PlaysRunAfterRunToTheirEnds) {
  LaunchWithBot();
  bot->settings.lapsesPerMinute = 6.0f;
  ASSERT_TRUE(Until([&] { return Runs().size() >= 3; }, 240.0));
  for (std::size_t i = 0; i + 1 < Runs().size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(Runs()[i].endedBy, "GAME_OVER_CONFIRMED");
    EXPECT_GT(Runs()[i].score, 0);
  }
  EXPECT_GE(bot->GetStats().playAgainPressed, 2);
}

}  // namespace
}  // namespace game
