// EnemyFixture: what a run gives the spiked enemies, without the play states around them.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/enemies/EnemyTemplates.h"
#include "game/play/enemies/SphereSpikeEnemyManagerScript.h"
#include "game/play/enemies/SphereSpikeEnemyScript.h"
#include "tests/TestFolder.h"

namespace game {

// Records the achievements its spike would report instead of looking for a game service.
class SpySpikeScript : public SphereSpikeEnemyScript {
 public:
  static inline std::vector<std::string> reported;

 protected:
  void ReportAchievement(const char* achievementId) override { reported.emplace_back(achievementId); }
};

// A play manager that only answers (its component disabled, so no play state runs), its input
// and difficulty managers, a physics world for the tap ray and a settings store for the count.
class EnemyFixture : public ::testing::Test {
 protected:
  static constexpr double kFrame = 1.0 / 60.0;

  void SetUp() override {
    MySingletonParent::ResetForTests();
    SpySpikeScript::reported.clear();
    dir = testsupport::TestFolder("driftwink-enemies-");
    std::filesystem::remove_all(dir);
    runtime = std::make_unique<engine::Runtime>();
    physics = std::make_unique<engine::PhysicsWorld>(*runtime);
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());

    runtime->CreateObject("GameManager")->AddComponent<GameManagerScript>()->SetEnabled(false);
    pm = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    pm->SetEnabled(false);
    pm->OnRequestIfGameIsPaused.Add(this, [this] { return paused; });
    input = runtime->CreateObject("InputManager")->AddComponent<CleanInputManagerScript>();
    pm->SetCurrentInputManager(&input->GetGameObject());
    difficulty = runtime->CreateObject("DifficultyManager")->AddComponent<DifficultyManagerScript>();
    pm->SetCurrentDifficultyManager(&difficulty->GetGameObject());
  }
  void TearDown() override {
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    physics.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime->Frame(kFrame);
  }

  EnemyManagerScript* MakeManager(float limit, float scale = 1.0f) {
    EnemyManagerDef def;
    def.difficultyNoOfLumpsAtATimeMap = engine::Curve::Constant(limit);
    def.difficultyLumpScaleMap = engine::Curve::Constant(scale);
    return runtime->Instantiate(MakeEnemyManagerTemplate(def))->GetComponent<EnemyManagerScript>();
  }

  static int LiveChildren(const engine::GameObject& object) {
    return static_cast<int>(std::count_if(object.Children().begin(), object.Children().end(),
                                          [](const engine::GameObject* child) { return child->IsAlive(); }));
  }

  // An enemy whose spike has finished growing and plays "Live".
  SphereSpikeEnemyManagerScript* GrownEnemy(EnemyManagerScript& manager, engine::Vec2 at) {
    engine::GameObject* enemy = manager.SpawnALump(at);
    Frames(20);
    return enemy->GetComponent<SphereSpikeEnemyManagerScript>();
  }

  // A tap through the input manager, with its real tap ray.
  void Tap(engine::Vec2 at) {
    input->InvokeATouchEventCall({at.x, at.y, 0.0f}, CleanInputManagerScript::TOUCH_TYPE::TAP, 0.1f);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::SettingsStore> store;
  PlayManagerScript* pm = nullptr;
  CleanInputManagerScript* input = nullptr;
  DifficultyManagerScript* difficulty = nullptr;
  bool paused = false;
};

}  // namespace game
