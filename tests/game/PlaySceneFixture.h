// PlaySceneFixture: the game in the harness on a data folder of the test's own, booted or with the play scene alone.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/platform/Harness.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/BootScene.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/flow/SplashScene.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "tests/TestFolder.h"

namespace game {

/// Each test gets an empty data folder, named after the fixture's prefix and the test, which
/// every launch of the test shares; a launch is a fresh harness on it with the singletons of
/// the one before gone. The tuning a test sets is put back to the default at the end.
class PlaySceneFixture : public ::testing::Test {
 protected:
  using PLAY_STATE = PlayManagerScript::PLAY_STATE;

  explicit PlaySceneFixture(std::string folderPrefix) : folderPrefix_(std::move(folderPrefix)) {}

  void SetUp() override {
    folder = testsupport::TestFolder(folderPrefix_);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    harness.reset();
    MySingletonParent::ResetForTests();
    GameTuning::SetCurrent(GameTuning{});
    std::filesystem::remove_all(folder);
  }

  /// Runs wait on the ready screen for the run's start instead of beginning on their own.
  static void HoldRunsOnTheReadyScreen() {
    GameTuning tuning;
    tuning.play.startState = "READY_TO_START";
    GameTuning::SetCurrent(tuning);
  }
  /// With DRIFTWINK_SCENE_FRAMES set to a folder, frames are drawn in software and Shot saves
  /// them there as PNG.
  engine::HarnessOptions DrawnIfFramesWanted(engine::HarnessOptions options = {}) {
    if (const char* frames = std::getenv("DRIFTWINK_SCENE_FRAMES")) {
      framesFolder = frames;
      options.renderer = engine::RendererKind::SOFTWARE;
    }
    return options;
  }
  void Shot(const std::string& name) {
    if (framesFolder.empty()) return;
    harness->SaveScreenshot((std::filesystem::path(framesFolder) / (name + ".png")).string());
  }

  /// A fresh harness on the test's folder; nothing is registered or loaded yet.
  void NewHarness(engine::HarnessOptions options = {}) {
    harness.reset();
    MySingletonParent::ResetForTests();
    options.dataDir = folder.string();
    harness = std::make_unique<engine::Harness>(options);
  }
  /// Loads the boot scene with every scene of the game registered, as the executable does;
  /// `beforeBoot` runs on the registered runtime just before.
  void Boot(const std::function<void(engine::Runtime&)>& beforeBoot = {}) {
    engine::SceneManager& scenes = Runtime().Scenes();
    RegisterBootScene(scenes);
    RegisterSplashScene(scenes);
    RegisterGameScenes(scenes);
    if (beforeBoot) beforeBoot(Runtime());
    scenes.LoadScene(kBootSceneName);
  }
  /// The play scene by itself on a later launch, runs held on the ready screen, after its first frame.
  void LoadPlaySceneAlone() {
    HoldRunsOnTheReadyScreen();
    NewHarness();
    MyPrefs::SetGameAlreadyLaunchedBefore();
    MyPrefs::SetGameNotRunningForFirstTime();
    RegisterPlayScene(Runtime().Scenes());
    Runtime().Scenes().LoadScene(GameTuning::Current().game.playSceneName);
    harness->Step(1);
  }
  void Launch(engine::HarnessOptions options = {}) {
    NewHarness(std::move(options));
    Boot();
  }
  /// The second launch on the folder, stepped until `ready` holds; the first launch is waited
  /// for up to its story.
  void LaunchPastTheStory(const std::function<bool()>& ready, double seconds, const engine::HarnessOptions& options = {}) {
    Launch(options);
    ASSERT_TRUE(Until([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::PLAYING_INTRO; }, 10.0));
    Launch(options);
    ASSERT_TRUE(Until(ready, seconds));
  }

  engine::Runtime& Runtime() const { return harness->GetRuntime(); }
  PlayManagerScript* Play() const { return Runtime().FindObjectOfType<PlayManagerScript>(); }
  GameMenuGUIStackManagerScript* MenuStack() const { return Runtime().FindObjectOfType<GameMenuGUIStackManagerScript>(); }
  /// The screen on top of the menu stack, if there is a stack and a screen on it.
  std::optional<GUIMenuState> Top() const {
    const GameMenuGUIStackManagerScript* stack = MenuStack();
    if (!stack || stack->MenuStack().empty()) return std::nullopt;
    return stack->MenuStack().back();
  }
  /// Steps until `done` holds or `seconds` of frames have passed; true if it held.
  bool Until(const std::function<bool()>& done, double seconds) {
    return harness->StepUntil(done, static_cast<int>(seconds * 60.0) + 1);
  }
  void Seconds(double seconds) { harness->Step(static_cast<int>(seconds * 60.0)); }

  std::filesystem::path folder;
  std::string framesFolder;
  std::unique_ptr<engine::Harness> harness;

 private:
  std::string folderPrefix_;
};

}  // namespace game
