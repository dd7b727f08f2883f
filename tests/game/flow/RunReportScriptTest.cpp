// Tests of the run report's play time: pauses and the second-chance offer are left out, and the first death is noted.
#include <gtest/gtest.h>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/RunReportScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

class RunReport : public PlaySceneFixture {
 protected:
  RunReport() : PlaySceneFixture("driftwink-runreport-") {}

  // A later launch as the executable starts it, held on the ready screen.
  void SetUp() override {
    PlaySceneFixture::SetUp();
    HoldRunsOnTheReadyScreen();
    NewHarness();
    MyPrefs::SetGameAlreadyLaunchedBefore();
    MyPrefs::SetGameNotRunningForFirstTime();
    DriftwinkGame::Start(Runtime());
    ASSERT_TRUE(Until([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 20.0));
    report = Runtime().FindObjectOfType<RunReportScript>(true);
    ASSERT_NE(report, nullptr);
  }
  void StartFloatingRun() {
    ASSERT_TRUE(Play()->OnGameStarted.HasHandlers());
    Play()->OnGameStarted.Raise();
    harness->Step(1);
    ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
    // Nothing to fall to: the hero lives until it is killed.
    engine::RigidBody* body = Play()->CurrentHero()->GetComponent<engine::RigidBody>();
    body->SetGravityScale(0.0f);
    body->SetVelocity({0.0f, 0.0f, 0.0f});
  }
  void Die() { Play()->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD); }
  const engine::Json& FirstRun() {
    json = report->ToJson();
    return json["runs"][std::size_t{0}];
  }

  RunReportScript* report = nullptr;
  engine::Json json;
};

// Two seconds played, two paused, two more played, then lost: the offer stands a while and
// counts for nothing; the first death is at four seconds of play.
TEST_F(RunReport, PlayTimeLeavesOutPausesAndTheOfferAndNotesTheFirstDeath) {
  StartFloatingRun();
  EXPECT_TRUE(FirstRun()["firstDeathSeconds"].IsNull());
  Seconds(2.0);
  Play()->GamePaused();
  Seconds(2.0);
  Play()->ChangeState(PLAY_STATE::GAME_RESUMED);
  Seconds(2.0);
  Die();
  ASSERT_TRUE(Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::GAME_OVER; }, 1.0));
  Seconds(2.0);
  ASSERT_EQ(Play()->CurrentPlayState(), PLAY_STATE::GAME_OVER) << "the offer still stands";

  const engine::Json& run = FirstRun();
  EXPECT_NEAR(run["secondsPlayed"].AsNumber(), 4.0, 0.1);
  EXPECT_NEAR(run["firstDeathSeconds"].AsNumber(), 4.0, 0.1);
  // The other fields are still there.
  for (const char* key : {"score", "diamonds", "finalScore", "isHighScore", "secondChancesUsed", "endedBy"}) {
    EXPECT_TRUE(run.Contains(key)) << key;
  }
}

TEST_F(RunReport, ListsTheAddressesTheRunOpenedWithoutOpeningThem) {
  EXPECT_EQ(report->ToJson()["opened"].Size(), 0u);
  GuiManagerScript::Current()->OnPrivacyPolicyPageRequested();
  const engine::Json opened = report->ToJson()["opened"];
  ASSERT_EQ(opened.Size(), 1u);
  EXPECT_EQ(opened[std::size_t{0}].AsString(), MyConstants::PRIVACY_POLICY_LINK);
  EXPECT_EQ(harness->SpawnAttempts(), 0);
}

}  // namespace
}  // namespace game
