// Tests of the game manager's boot: launch bookkeeping, service slots and the walk to the play scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "tests/TestFolder.h"

namespace game {
namespace {

// An empty component that gives the scene's marker object something to carry.
class Marker : public engine::Component {};

// Boots the game manager on a real settings folder. Launch can be called repeatedly within a test:
// the runtime is new, but the folder remains, so saved settings carry over as they would between
// two starts of the game.
class GameManagerBoot : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-gm-");
    // Settings left by an earlier, interrupted run would turn the first launch into a later one.
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
  }
  void TearDown() override {
    // The store works on this folder, so it is closed before the folder is deleted. Stop returns
    // early if nothing was launched, hence the separate singleton reset.
    Stop();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  // One launch of the game: a fresh runtime on the same data folder.
  GameManagerScript* Launch() {
    // Ends the previous launch, so a GameManagerScript pointer returned earlier is invalid from
    // here on.
    Stop();
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());
    for (const char* name : {"Splash", "Play"}) {
      // The loader runs when the scene is loaded, not when it is registered. Counting there tells
      // a repeated load from a scene that is merely still present.
      runtime->Scenes().Register(name, [this, name](engine::Scene&) {
        runtime->CreateObject(std::string(name) + "Marker")->AddComponent<Marker>();
        ++loads[name];
      });
    }
    engine::GameObject* boot = runtime->CreateObject("GameManager");
    auto* gm = boot->AddComponent<GameManagerScript>();
    // Filled in after the component is attached but before the first frame, so the boot has to
    // read these values no earlier than that.
    gm->quorvaneTitleSceneName = "Splash";
    gm->playSceneName = "Play";
    gm->targetFrameRate = 50;
    return gm;
  }
  void Stop() {
    if (!runtime) return;
    // The runtime holds a plain pointer to the store, so it is cleared before the store is
    // destroyed.
    runtime->SetService<engine::SettingsStore>(nullptr);
    store.reset();
    runtime.reset();
    MySingletonParent::ResetForTests();
    // Load counts are per launch.
    loads.clear();
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(0.02);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  std::map<std::string, int> loads;
};

// The launch count and the first-start flag are checked across two launches that share a folder.
TEST_F(GameManagerBoot, FirstAndSecondLaunch) {
  GameManagerScript* gm = Launch();
  Frames(2);
  EXPECT_EQ(MyPrefs::GetGameLaunchCount(), 1);
  EXPECT_TRUE(MyPrefs::IsGameStartingForTheFirstTime());
  EXPECT_TRUE(gm->IsGameRunningForTheFirstTime());
  EXPECT_TRUE(MyPrefs::IsGameMusicOn());
  EXPECT_TRUE(MyPrefs::IsGameSoundOn());
  EXPECT_EQ(runtime->GetTime().TargetFrameRate(), 50);
  EXPECT_EQ(gm->CurrentGameState(), GameManagerScript::GAME_STATE::QUORVANE_TITLE_SPLASH_SCREEN);
  EXPECT_TRUE(runtime->Scenes().IsLoaded("Splash"));

  // Changes a setting away from its first-run default, so the second launch would reveal defaults
  // being written again.
  MyPrefs::SetGameMusicOff();
  gm = Launch();
  Frames(2);
  EXPECT_EQ(MyPrefs::GetGameLaunchCount(), 2);
  EXPECT_FALSE(MyPrefs::IsGameStartingForTheFirstTime());
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());  // first-run defaults are not applied again
}

// Raises the splash's completion five times. The handler stays attached throughout, so the single
// load must come from the manager ignoring repeats, not from it having stopped listening.
TEST_F(GameManagerBoot, RepeatedSplashCompletionLoadsThePlaySceneOnce) {
  GameManagerScript* gm = Launch();
  Frames(2);
  EXPECT_EQ(loads["Play"], 0);
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(gm->OnQuorvaneTitleSceneCompleted.HasHandlers());
    gm->OnQuorvaneTitleSceneCompleted.Raise();
    Frames(1);
  }
  EXPECT_EQ(loads["Play"], 1);
  EXPECT_EQ(gm->CurrentGameState(), GameManagerScript::GAME_STATE::PLAYING);
  // Loading the play scene replaces the splash, and the manager's own object has to outlive that
  // replacement.
  EXPECT_FALSE(runtime->Scenes().IsLoaded("Splash"));
  EXPECT_EQ(GameManagerScript::Instance(), gm);  // survived the single loads
}

TEST_F(GameManagerBoot, ServicesComeUpInOrderAndTheGameServiceOnlyOnce) {
  GameManagerScript* gm = Launch();
  std::vector<std::string> order;
  // Builds a template that just logs its name when instantiated. The log is captured by reference
  // and the name by value, since the name parameter is gone by the time the template runs.
  auto service = [&order](const char* name) {
    return engine::Template(name, [&order, name](engine::GameObject&) { order.push_back(name); });
  };
  // A free-standing object goes with the boot scene unless its template keeps it.
  gm->internetConnectionListener = engine::Template("listener", [&order](engine::GameObject& root) {
    order.push_back("listener");
    root.GetRuntime().Scenes().DontDestroyOnLoad(&root);
  });
  gm->analyticsManager = service("analytics");
  gm->adManager = service("ads");
  gm->audioManager = service("audio");
  gm->shareManager = service("share");
  gm->gameServicesManager = service("gameServices");
  Frames(1);
  // The game service is absent although its template is set: it waits for a request instead of
  // coming up with the boot.
  EXPECT_EQ(order, (std::vector<std::string>{"listener", "analytics", "ads", "audio", "share"}));
  EXPECT_TRUE(gm->InitialLoad());
  ASSERT_NE(gm->CurrentAudioManager(), nullptr);
  // Being a child of the manager's object carries the audio service through scene loads, whereas
  // the listener has no parent and asks for that itself in its template.
  EXPECT_EQ(gm->CurrentAudioManager()->Parent(), &gm->GetGameObject());
  ASSERT_NE(gm->CurrentInternetConnectionListener(), nullptr);
  EXPECT_EQ(gm->CurrentInternetConnectionListener()->Parent(), nullptr);  // free-standing

  // Three requests, one instance: the later ones must find the service already made.
  for (int i = 0; i < 3; ++i) gm->OnInitializeGameServicesRequest.Raise();
  EXPECT_EQ(std::count(order.begin(), order.end(), "gameServices"), 1);
  EXPECT_NE(gm->CurrentGameServicesManager(), nullptr);
}

// With no service templates set, both the boot and the explicit game service request have to pass
// over the gaps and leave the current services null.
TEST_F(GameManagerBoot, EveryTemplateEmptyStillReachesThePlayScene) {
  GameManagerScript* gm = Launch();
  Frames(1);
  gm->OnInitializeGameServicesRequest.Raise();
  gm->OnQuorvaneTitleSceneCompleted.Raise();
  Frames(2);
  EXPECT_TRUE(runtime->Scenes().IsLoaded("Play"));
  EXPECT_EQ(gm->CurrentAudioManager(), nullptr);
  EXPECT_EQ(gm->CurrentAdManager(), nullptr);
  EXPECT_EQ(gm->CurrentGameServicesManager(), nullptr);
}

// The state advances to PLAYING even though there is no scene to load, so the state alone doesn't
// tell that the play scene is up.
TEST_F(GameManagerBoot, AnEmptyPlaySceneNameStaysOnTheSplash) {
  GameManagerScript* gm = Launch();
  gm->playSceneName.clear();
  Frames(1);
  gm->OnQuorvaneTitleSceneCompleted.Raise();
  Frames(2);
  EXPECT_EQ(gm->CurrentGameState(), GameManagerScript::GAME_STATE::PLAYING);
  EXPECT_TRUE(runtime->Scenes().IsLoaded("Splash"));
}

}  // namespace
}  // namespace game
