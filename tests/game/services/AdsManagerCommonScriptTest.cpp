// Tests of the ad manager: requests during start-up and loading, the answer of every outcome, the next ad loaded after a show, the ID pair.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/ScriptedAdService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/services/AdManagerTemplates.h"
#include "game/services/AdsManagerCommonScript.h"
#include "game/services/RewardedAdCallbackInterface.h"

namespace game {
namespace {

using State = AdsManagerCommonScript::REWARDING_AD_STATE;
using engine::AdShowResult;

// Counts both answers separately, so a test can tell a wrong answer from a missing one or a
// repeated one.
struct AnswerSpy : RewardedAdCallbackInterface {
  int rewarded = 0;
  int notRewarded = 0;
  void CanBeRwarded() override { ++rewarded; }
  void CannotBeRewarded() override { ++notRewarded; }
};

// One runtime with the ad manager from its template and, unless left out, a scripted ad service.
struct Rig {
  // The singletons are reset first so that nothing from an earlier test is found. The service is
  // made before Boot because the manager turns to it as it starts; without one, the manager goes
  // to INITIALIZATION_FAILED.
  explicit Rig(bool withService = true) {
    MySingletonParent::ResetForTests();
    if (withService) ads.emplace(runtime);
  }
  // The body runs before the members are destroyed, so the reset happens while the runtime still
  // exists.
  ~Rig() { MySingletonParent::ResetForTests(); }

  // Instantiates the template and runs the one frame the manager needs to start. With a service,
  // it is left in WAITING_FOR_AD_INITIALIZATION until the test completes the initialisation.
  void Boot() {
    manager = runtime.Instantiate(MakeAdManagerTemplate())->GetComponent<AdsManagerCommonScript>();
    Frame();
  }
  void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(1.0 / 60.0);
  }
  // The manager holds on to the bare pointer while the request waits, so the callback object has
  // to outlive the answer.
  void Request(RewardedAdCallbackInterface* callback) { manager->OnRequestToShowRewardingAd.Raise(callback); }
  State StateNow() const { return manager->RewardingAdState(); }
  // Started, one ad loaded and nobody waiting.
  void BootReady() {
    Boot();
    ads->CompleteInitialize(true);
    ads->CompleteLoad(true);
    ASSERT_EQ(StateNow(), State::AD_LOADED_AND_READY);
  }

  // Members are destroyed in reverse order, so the ad service, which was built on the runtime,
  // goes before it. Keep the runtime declared first.
  engine::Runtime runtime;
  std::optional<engine::ScriptedAdService> ads;
  AdsManagerCommonScript* manager = nullptr;
  AnswerSpy gui;
};

TEST(AdsManagerCommonScript, RequestDuringStartUpIsAnsweredAfterIt) {
  {
    SCOPED_TRACE("start-up and load succeed: the ad is shown, then the player is rewarded");
    // The capture is opened before the rig so that it also takes in what is logged during
    // start-up.
    engine::ScopedLogCapture log;
    Rig rig;
    rig.Boot();
    EXPECT_EQ(rig.StateNow(), State::WAITING_FOR_AD_INITIALIZATION);
    rig.Request(&rig.gui);
    rig.Frame(3);
    EXPECT_EQ(rig.gui.rewarded + rig.gui.notRewarded, 0);

    // A successful initialisation asks for the first load by itself, within this call. The waiting
    // request is not shown yet, as there is no ad to show.
    rig.ads->CompleteInitialize(true);
    EXPECT_EQ(rig.StateNow(), State::AD_LOAD_REQUESTED);
    rig.Frame(2);
    EXPECT_TRUE(log.Contains("Ad Client initialized successfully"));
    EXPECT_FALSE(rig.ads->ShowPending());

    // With a request waiting, the finished load goes straight on to the show, without a frame in
    // between. The reward comes only when the show itself ends as Finished.
    rig.ads->CompleteLoad(true);
    EXPECT_EQ(rig.StateNow(), State::SHOWING_AD);
    EXPECT_TRUE(rig.ads->ShowPending());
    EXPECT_EQ(rig.gui.rewarded, 0);
    rig.ads->CompleteShow(AdShowResult::Finished);
    EXPECT_EQ(rig.gui.rewarded, 1);
    EXPECT_EQ(rig.gui.notRewarded, 0);
    EXPECT_TRUE(log.Contains("Ads finished with result: Finished"));
  }
  {
    SCOPED_TRACE("start-up fails: not rewarded, and the log says why");
    engine::ScopedLogCapture log;
    Rig rig;
    rig.Boot();
    rig.Request(&rig.gui);
    rig.ads->CompleteInitialize(false);
    EXPECT_EQ(rig.gui.notRewarded, 0) << "answered by the wait, on a frame";
    // Unlike a successful load, a failed start-up is not answered inside the completing call; the
    // waiting request notices it while frames run.
    rig.Frame(2);
    EXPECT_EQ(rig.gui.notRewarded, 1);
    EXPECT_EQ(rig.gui.rewarded, 0);
    EXPECT_EQ(log.Count("Ad Client initialization failed"), 1);
    // The callback is let go once answered, so a later event cannot answer the same request twice.
    EXPECT_EQ(rig.manager->CurrentCallback(), nullptr);
  }
}

TEST(AdsManagerCommonScript, RequestDuringALoadLoadsAgainAndShowsWhenALoadSucceeds) {
  Rig rig;
  rig.Boot();
  rig.ads->CompleteInitialize(true);
  EXPECT_EQ(rig.ads->LoadRequests(), 1);

  // A newer request replaces the first; only its caller hears back.
  AnswerSpy earlier;
  rig.Request(&earlier);
  rig.Request(&rig.gui);
  // One load came from the initialisation and one from each of the two requests, which makes
  // three. A single successful completion is then enough for the show.
  EXPECT_EQ(rig.ads->LoadRequests(), 3);
  EXPECT_EQ(rig.StateNow(), State::AD_LOAD_REQUESTED);

  rig.ads->CompleteLoad(true);
  EXPECT_EQ(rig.StateNow(), State::SHOWING_AD);
  EXPECT_EQ(rig.ads->ShowRequests(), 1);
  rig.ads->CompleteShow(AdShowResult::Finished);
  EXPECT_EQ(rig.gui.rewarded, 1);
  // The replaced caller gets neither answer, so a caller cannot count on hearing back once another
  // request has been raised.
  EXPECT_EQ(earlier.rewarded + earlier.notRewarded, 0);
}

TEST(AdsManagerCommonScript, AfterARewardedShowTheNextAdLoadsAtOnceAndIsShownWithoutWaiting) {
  Rig rig;
  rig.BootReady();
  rig.Request(&rig.gui);
  EXPECT_EQ(rig.StateNow(), State::SHOWING_AD) << "shown within the request";
  rig.ads->CompleteShow(AdShowResult::Finished);
  EXPECT_EQ(rig.gui.rewarded, 1);
  EXPECT_EQ(rig.StateNow(), State::AD_LOAD_REQUESTED);
  // The first load was made at start-up and the second as soon as the show ended, before any new
  // request.
  EXPECT_EQ(rig.ads->LoadRequests(), 2);

  rig.Frame(3);
  EXPECT_EQ(rig.ads->LoadRequests(), 2) << "one load, not one a frame";
  rig.ads->CompleteLoad(true);
  EXPECT_EQ(rig.StateNow(), State::AD_LOADED_AND_READY);
  EXPECT_EQ(rig.ads->ShowRequests(), 1) << "nobody asked yet";

  // This request uses up the ad that is already loaded, so shows rise to 2 while loads stay at 2.
  rig.Request(&rig.gui);
  EXPECT_EQ(rig.StateNow(), State::SHOWING_AD);
  EXPECT_EQ(rig.ads->ShowRequests(), 2);
  EXPECT_EQ(rig.ads->LoadRequests(), 2);
}

TEST(AdsManagerCommonScript, EveryOutcomeButAFinishedShowIsNotRewardedAndTheNextRequestWorks) {
  // Each case brings the manager to a failure in its own way, then shares the checks below. A null
  // log line means that no particular message is checked for that outcome.
  struct Case {
    const char* name;
    bool adLoaded;  // else a load is under way
    std::function<void(Rig&)> act;
    const char* logLine;
  };
  const std::vector<Case> cases = {
      {"skipped", true, [](Rig& r) { r.Request(&r.gui); r.ads->CompleteShow(AdShowResult::Skipped); },
       "Ads finished with result: Skipped"},
      {"failed", true, [](Rig& r) { r.Request(&r.gui); r.ads->CompleteShow(AdShowResult::Failed); },
       "Ads finished with result: Failed"},
      {"not ready when shown", true,
       [](Rig& r) {
         // The service refuses only during the request: the manager believes an ad is loaded,
         // tries to show it and is turned down. The switch is put back so that the follow-up
         // request can succeed.
         r.ads->ForceNotReady(true);
         r.Request(&r.gui);
         r.ads->ForceNotReady(false);
       },
       nullptr},
      {"load fails while a request waits", false,
       [](Rig& r) {
         r.Request(&r.gui);
         r.ads->CompleteLoad(false);
         EXPECT_EQ(r.StateNow(), State::ERROR_IN_LOADING_AD);
       },
       nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::ScopedLogCapture log;
    Rig rig;
    rig.Boot();
    rig.ads->CompleteInitialize(true);
    // Without this completion, the load begun by the initialisation stays open for the case to
    // fail.
    if (c.adLoaded) rig.ads->CompleteLoad(true);
    c.act(rig);
    // Some outcomes are answered at once and others by the wait on a later frame; two frames cover
    // both.
    rig.Frame(2);
    EXPECT_EQ(rig.gui.notRewarded, 1);
    EXPECT_EQ(rig.gui.rewarded, 0);
    EXPECT_EQ(rig.manager->CurrentCallback(), nullptr);
    if (c.logLine) {
      EXPECT_TRUE(log.Contains(c.logLine));
    }

    // Not stuck: whatever load is owed is made, and the next request ends in a reward.
    rig.ads->CompleteLoad(true);
    AnswerSpy next;
    rig.Request(&next);
    // If no ad is ready, the new request starts a load of its own, which has to be completed
    // before there is a show to finish.
    if (rig.ads->LoadPending()) rig.ads->CompleteLoad(true);
    rig.ads->CompleteShow(AdShowResult::Finished);
    EXPECT_EQ(next.rewarded, 1);
  }
}

TEST(AdsManagerCommonScript, WritesOnlyThePairTheGameManagerChooses) {
  struct Case {
    const char* name;
    // Three settings are needed, not two: with no game manager to ask, the manager falls back to
    // the test pair.
    std::optional<bool> showTestAds;  // none: no game manager
    const char* appId;
    const char* unitId;
  };
  const Case cases[] = {
      {"no game manager", std::nullopt, MyConstants::ANDROID_TEST_AD_APP_ID,
       MyConstants::ANDROID_TEST_REWARDED_VIDEO_AD_UNIT_ID},
      {"test ads", true, MyConstants::ANDROID_TEST_AD_APP_ID, MyConstants::ANDROID_TEST_REWARDED_VIDEO_AD_UNIT_ID},
      {"production ads", false, MyConstants::ANDROID_AD_APP_ID, MyConstants::ANDROID_REWARDED_VIDEO_AD_UNIT_ID},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Rig rig;
    if (c.showTestAds) {
      // Switched off so its own boot stays out of the way; it is still found.
      auto* gm = rig.runtime.CreateObject("GameManager")->AddComponent<GameManagerScript>();
      gm->SetEnabled(false);
      gm->showTestAds = *c.showTestAds;
    }
    // The game manager has to exist before this, as the IDs are chosen and written during
    // start-up, once and ahead of the single initialise request.
    rig.Boot();
    EXPECT_EQ(rig.ads->SettingsWrites(), 1);
    EXPECT_EQ(rig.ads->AppId(), c.appId);
    EXPECT_EQ(rig.ads->RewardedUnitId(), c.unitId);
    EXPECT_EQ(rig.ads->InitializeRequests(), 1);
  }
}

TEST(AdsManagerCommonScript, WithoutAnAdServiceEveryRequestIsNotRewardedAtOnce) {
  engine::ScopedLogCapture log;
  Rig rig(false);
  rig.Boot();
  EXPECT_EQ(rig.StateNow(), State::INITIALIZATION_FAILED);
  // No frame runs between the request and the check, so the answer must come within the request
  // itself. The second round shows that the error state left by the first does not block another
  // answer.
  for (int i = 1; i <= 2; ++i) {
    rig.Request(&rig.gui);
    EXPECT_EQ(rig.gui.notRewarded, i);
    EXPECT_EQ(rig.StateNow(), State::ERROR_IN_LOADING_AD);
  }
  EXPECT_EQ(rig.gui.rewarded, 0);
  EXPECT_GE(log.Warnings(), 3);
}

TEST(AdsManagerCommonScript, AnswersAfterTheManagerIsGoneAreDropped) {
  Rig rig;
  rig.BootReady();
  rig.Request(&rig.gui);
  // The show is still open when its manager is destroyed, and the frame that follows carries out
  // the removal.
  rig.runtime.Destroy(&rig.manager->GetGameObject());
  rig.Frame();
  // The service still has a show to complete and returns true, but the result finds no manager to
  // pass it on. The spy is still alive, so its zero counts prove that the answer was dropped.
  EXPECT_TRUE(rig.ads->CompleteShow(AdShowResult::Finished));
  EXPECT_EQ(rig.gui.rewarded + rig.gui.notRewarded, 0);
}

}  // namespace
}  // namespace game
