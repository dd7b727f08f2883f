// DiamondFieldFixture: a bare play field for the diamond and difficulty tests: camera, planes, hero, managers.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "tests/TestFolder.h"

namespace game {

/// The play manager is there as the hub of events only (disabled, so its state machine never
/// runs); it answers the pause query from its play state. The camera shows 9 by 16 units around
/// the origin, the planes sit where the play scene puts them (the sides at x = +-5, top and
/// bottom at y = +-12.5, no walls), and the hero is a weightless tagged ball.
class DiamondFieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = testsupport::TestFolder("driftwink-diamonds-");
    std::filesystem::remove_all(dir);
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    physics = std::make_unique<engine::PhysicsWorld>(*runtime, engine::PhysicsWorldDef{{0.0f, 0.0f}});
    store = std::make_unique<engine::SettingsStore>(dir.string());
    runtime->SetService<engine::SettingsStore>(store.get());
    art = std::make_shared<game::ArtLibrary>();

    engine::GameObject* cameraObject = runtime->CreateObject("Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(8.0f);
    camera->SetAspect(9.0f / 16.0f);
    camera->SetMain(true);

    playManager = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    playManager->SetCurrentPlayState(PlayManagerScript::PLAY_STATE::GAME_PLAYING);
    playManager->OnRequestIfGameIsPaused.Add(playManager, &PlayManagerScript::IsGamePaused);

    engine::GameObject* planes = runtime->CreateObject("BoundaryPlanes");
    auto* bounds = planes->AddComponent<BoundaryPlanesScript>();
    bounds->topPlane = Plane("TopPlane", planes, {0.0f, 12.5f});
    bounds->bottomPlane = Plane("BottomPlane", planes, {0.0f, -12.5f});
    bounds->leftPlane = Plane("LeftPlane", planes, {-5.0f, 0.0f});
    bounds->rightPlane = Plane("RightPlane", planes, {5.0f, 0.0f});
    playManager->boundaryPlanes = planes;

    engine::GameObject* difficultyObject = runtime->CreateObject("DifficultyManager");
    difficulty = difficultyObject->AddComponent<DifficultyManagerScript>();
    playManager->SetCurrentDifficultyManager(difficultyObject);

    hero = runtime->CreateObject("Hero");
    hero->SetTag(MyConstants::TAG_HERO);
    hero->GetTransform().SetPosition({0.0f, -6.0f, 0.0f});
    auto* body = hero->AddComponent<engine::RigidBody>();
    body->SetUseGravity(false);
    hero->AddComponent<engine::CircleCollider>()->SetRadius(0.45f);
    playManager->SetCurrentHero(hero);
  }

  void TearDown() override {
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    physics.reset();
    store.reset();
    MySingletonParent::ResetForTests();
    std::filesystem::remove_all(dir);
  }

  engine::GameObject* Plane(const char* name, engine::GameObject* parent, engine::Vec2 at) {
    engine::GameObject* plane = runtime->CreateObject(name, parent);
    plane->GetTransform().SetPosition(engine::Vec3(at));
    return plane;
  }

  /// A fixed box (no body), as lines and walls are to the probes.
  engine::GameObject* Wall(engine::Vec2 centre, engine::Vec2 size, const char* tag = "Untagged") {
    engine::GameObject* wall = runtime->CreateObject("Wall");
    wall->SetTag(tag);
    wall->GetTransform().SetPosition(engine::Vec3(centre));
    wall->AddComponent<engine::BoxCollider>()->SetSize(size);
    return wall;
  }

  void Frames(int n, double dt = 0.02) {
    for (int i = 0; i < n; ++i) runtime->Frame(dt);
  }
  /// Steps until `done` holds (checked after each frame) or `seconds` have passed; true if it held.
  bool Until(const std::function<bool()>& done, double seconds, double dt = 0.02) {
    for (double t = 0.0; t < seconds; t += dt) {
      runtime->Frame(dt);
      if (done()) return true;
    }
    return false;
  }
  double Now() const { return runtime->GetTime().Now(); }

  void Pause(bool paused) {
    playManager->SetCurrentPlayState(paused ? PlayManagerScript::PLAY_STATE::GAME_PAUSE
                                            : PlayManagerScript::PLAY_STATE::GAME_PLAYING);
    runtime->GetTime().SetTimeScale(paused ? 0.0f : 1.0f);
  }

  std::filesystem::path dir;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::PhysicsWorld> physics;
  std::unique_ptr<engine::SettingsStore> store;
  std::shared_ptr<game::ArtLibrary> art;
  PlayManagerScript* playManager = nullptr;
  DifficultyManagerScript* difficulty = nullptr;
  engine::GameObject* hero = nullptr;
};

}  // namespace game
