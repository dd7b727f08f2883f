// SimulationFixture: a runtime with a weightless world, a play manager with no run and its GUI manager, for the scripted pieces.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "tests/TestFolder.h"

namespace game {

/// The play manager answers but runs no states of its own (disabled); the GUI manager's
/// power-up answers are the test's (`shieldHeld`, `magnetOn`); a difficulty manager whose
/// level the test sets. Frames are 0.02 s.
class SimulationFixture : public ::testing::Test {
 protected:
  using POWERUP_TYPE = GuiManagerInterface::POWERUP_TYPE;

  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-sim-");
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());
    engine::PhysicsWorldDef def;
    def.gravity = {0.0f, 0.0f};
    world = std::make_unique<engine::PhysicsWorld>(*runtime, def);
    MyPrefs::SetGameAlreadyLaunchedBefore();

    engine::GameObject* guiObject = runtime->CreateObject("GuiManager");
    gui = guiObject->AddComponent<GuiManagerScript>();
    gui->SetEnabled(false);
    pm = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    pm->SetEnabled(false);
    pm->SetCurrentGuiManager(guiObject);
    gui->OnRequestPowerUpStatus.Add(this, [this](POWERUP_TYPE type) {
      return type == POWERUP_TYPE::SHIELD ? shieldHeld : type == POWERUP_TYPE::MAGNET && magnetOn;
    });
    gui->OnUsedUpAPowerUp.Add(this, [this](POWERUP_TYPE type) {
      if (type == POWERUP_TYPE::SHIELD) ++shieldsUsed;
    });
    engine::GameObject* difficultyObject = runtime->CreateObject("DifficultyManager");
    difficulty = difficultyObject->AddComponent<DifficultyManagerScript>();
    difficulty->SetEnabled(false);
    pm->SetCurrentDifficultyManager(difficultyObject);
  }
  void TearDown() override {
    runtime->SetService<engine::SettingsStore>(nullptr);
    world.reset();
    runtime.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(0.02);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  std::unique_ptr<engine::PhysicsWorld> world;
  GuiManagerScript* gui = nullptr;
  PlayManagerScript* pm = nullptr;
  DifficultyManagerScript* difficulty = nullptr;
  bool shieldHeld = false;
  bool magnetOn = false;
  int shieldsUsed = 0;
};

}  // namespace game
