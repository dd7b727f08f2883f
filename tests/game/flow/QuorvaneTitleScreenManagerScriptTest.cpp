// Tests of the splash: video on the first launch, banner countdown after, the copyright line, and the built scene.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/GameTuning.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/QuorvaneTitleScreenManagerScript.h"
#include "game/flow/SplashScene.h"

namespace game {
namespace {

using State = QuorvaneTitleScreenManagerScript::STATE;

constexpr double kFrame = 1.0 / 60.0;
constexpr float kVideoSeconds = 3.0f;

// A runtime over a settings store on a fresh folder; each Launch() is the next start of the game.
class SplashWorld : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    char pattern[] = "/tmp/driftwink-splash-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
  }
  void TearDown() override {
    Close();
    std::filesystem::remove_all(folder);
    MySingletonParent::ResetForTests();
  }

  void Open() {
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(folder);
    runtime->SetService<engine::SettingsStore>(store.get());
  }
  void Close() {
    if (runtime) runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
  }

  // Frames until `done` holds, at most `limit` seconds; the seconds taken, or -1.
  template <class Done>
  double SecondsUntil(Done done, double limit) {
    for (int n = 1; n * kFrame <= limit + 1e-9; ++n) {
      runtime->Frame(kFrame);
      if (done()) return n * kFrame;
    }
    return -1.0;
  }
  void Run(double seconds) { SecondsUntil([] { return false; }, seconds); }

  std::string folder;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
};

// The splash scene's pieces by hand, with a listening game manager that does nothing else.
class SplashManager : public SplashWorld {
 protected:
  // A fresh install started `launch` times.
  void LaunchNumber(int launch, float bannerSeconds) {
    Close();
    std::filesystem::remove_all(folder);
    std::filesystem::create_directory(folder);
    completions = 0;
    Open();
    for (int i = 0; i < launch; ++i) MyPrefs::IncrementGameLaunchCount();

    // Added disabled under an inactive object: found as the instance, but it never boots.
    engine::GameObject* boot = runtime->CreateObject("GameManager");
    boot->SetActive(false);
    gameManager = boot->AddComponent<GameManagerScript>();
    gameManager->SetEnabled(false);
    boot->SetActive(true);
    gameManager->OnQuorvaneTitleSceneCompleted.Add(this, [this] { ++completions; });

    banner = runtime->CreateObject("Banner");
    copyright = runtime->CreateObject("Copyright");
    video = runtime->CreateObject("Video");
    player = video->AddComponent<engine::VideoPlayer>();
    player->SetClip({"test", kVideoSeconds, [](engine::Painter&, float) {}});
    player->SetPlayOnEnable(true);

    manager = runtime->CreateObject("Splash")->AddComponent<QuorvaneTitleScreenManagerScript>();
    manager->SetPersistent(false);
    manager->quorvaneTitleImage = banner;
    manager->quorvaneVideo = video;
    manager->copyrightText = copyright;
    manager->splashBannerDuration = bannerSeconds;
    manager->thresholdTimeToShowCopyrightTextDuringAnimation = 1.5f;
  }

  GameManagerScript* gameManager = nullptr;
  QuorvaneTitleScreenManagerScript* manager = nullptr;
  engine::GameObject* banner = nullptr;
  engine::GameObject* copyright = nullptr;
  engine::GameObject* video = nullptr;
  engine::VideoPlayer* player = nullptr;
  int completions = 0;
};

TEST_F(SplashManager, FirstLaunchPlaysTheVideoAndCompletesOnceWhenItEndsWhateverTheBannerTime) {
  for (const float bannerSeconds : {0.0f, 100.0f}) {
    SCOPED_TRACE(testing::Message() << "banner " << bannerSeconds << " s");
    LaunchNumber(1, bannerSeconds);

    runtime->Frame(kFrame);
    EXPECT_EQ(manager->State(), State::PLAY_QUORVANE_TITLE_ANIMATION);
    EXPECT_TRUE(video->ActiveSelf());
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_FALSE(banner->ActiveSelf());
    EXPECT_FALSE(copyright->ActiveSelf());

    // The copyright line joins once the video is past its threshold.
    Run(1.4);
    EXPECT_FALSE(copyright->ActiveSelf());
    Run(0.2);
    EXPECT_TRUE(copyright->ActiveSelf());

    const double ended = SecondsUntil([&] { return completions > 0; }, 3.0);
    EXPECT_NEAR(1.6 + kFrame + ended, kVideoSeconds, 2 * kFrame);
    Run(2.0);
    EXPECT_EQ(completions, 1);
    EXPECT_FALSE(banner->ActiveSelf());
  }
}

TEST_F(SplashManager, LaterLaunchesShowTheBannerAndCompleteEveryFrameOnceItsWholeSecondsAreUp) {
  struct Case {
    float bannerSeconds;
    double endsAfter;  // whole seconds: 3.5 counts 3.5, 2.5, 1.5, 0.5, -0.5
  };
  for (const Case c : {Case{0.0f, 0.0}, Case{3.5f, 4.0}, Case{2.0f, 2.0}}) {
    SCOPED_TRACE(testing::Message() << "banner " << c.bannerSeconds << " s");
    LaunchNumber(2, c.bannerSeconds);

    const double first = SecondsUntil([&] { return completions > 0; }, 10.0);
    ASSERT_GT(first, 0.0);
    EXPECT_GE(first, c.endsAfter);
    // The countdown starts in the first frame and is read by the frame after it ends.
    EXPECT_LE(first, c.endsAfter + 3 * kFrame);
    EXPECT_EQ(manager->State(), State::SHOW_QUORVANE_TITLE_BANNER);
    EXPECT_TRUE(banner->ActiveSelf());
    EXPECT_TRUE(copyright->ActiveSelf());
    EXPECT_FALSE(video->ActiveSelf());

    Run(10 * kFrame);
    EXPECT_EQ(completions, 11);
  }
}

TEST_F(SplashManager, AMissingVideoCompletesAtOnceAndAMissingCopyrightIsSkipped) {
  LaunchNumber(1, 3.5f);
  manager->quorvaneVideo = nullptr;
  manager->copyrightText = nullptr;
  engine::ScopedLogCapture log;
  runtime->Frame(kFrame);
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(log.Warnings(), 1);
}

// The built scene driven by the real game manager, launch after launch, up to the play scene.
class SplashSceneBuild : public SplashWorld {
 protected:
  // Boots the game as the boot scene does and answers the seconds until the play scene is in.
  double LaunchToPlay() {
    Open();
    runtime->Scenes().Register("TestPlay", [](engine::Scene&) { engine::Runtime::Current().CreateObject("PlayMarker"); });
    RegisterSplashScene(runtime->Scenes());
    auto* boot = runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>();
    boot->quorvaneTitleSceneName = GameTuning::Current().game.splashSceneName;
    boot->playSceneName = "TestPlay";

    runtime->Frame(kFrame);
    const double seconds = SecondsUntil([&] { return runtime->Scenes().IsLoaded("TestPlay"); }, 20.0);
    return seconds < 0.0 ? seconds : seconds + kFrame;
  }
};

TEST_F(SplashSceneBuild, FirstLaunchWaitsForTheVideoAndLaterOnesForTheBanner) {
  GameTuning tuning;
  tuning.splash.bannerDurationSeconds = 1.5f;
  GameTuning::SetCurrent(tuning);

  const double first = LaunchToPlay();
  auto* splash = runtime->FindObject("QuorvaneTitleScreenManager");
  EXPECT_EQ(splash, nullptr);  // gone with its scene
  EXPECT_NE(runtime->FindObject("PlayMarker"), nullptr);
  EXPECT_GT(first, 3.0 - 1e-6);  // the company video
  EXPECT_LT(first, 3.2);
  Close();

  const double second = LaunchToPlay();
  EXPECT_GT(second, 2.0 - 1e-6);  // 1.5 s of banner in whole seconds
  EXPECT_LT(second, 2.2);

  GameTuning::SetCurrent(GameTuning{});
}

TEST_F(SplashSceneBuild, TheBuiltSceneShowsTheBannerCardAndCopyrightOnALaterLaunch) {
  Open();
  for (int i = 0; i < 2; ++i) MyPrefs::IncrementGameLaunchCount();
  RegisterSplashScene(runtime->Scenes());
  runtime->Scenes().LoadScene(GameTuning::Current().game.splashSceneName);
  runtime->Frame(kFrame);  // built at the end of this frame
  runtime->Frame(kFrame);  // the manager starts

  auto* manager = QuorvaneTitleScreenManagerScript::Instance();
  ASSERT_NE(manager, nullptr);
  EXPECT_FALSE(manager->Persistent());
  EXPECT_EQ(manager->State(), State::SHOW_QUORVANE_TITLE_BANNER);
  ASSERT_NE(runtime->FindObject("QuorvaneTitleBanner"), nullptr);
  ASSERT_NE(runtime->FindObject("CopyrightText"), nullptr);
  EXPECT_EQ(runtime->FindObject("QuorvaneVideo"), nullptr);  // inactive
}

}  // namespace
}  // namespace game
