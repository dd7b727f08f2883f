// FieldFixture: a runtime with a quiet play manager whose run flag and hero the tests set.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScreenCameraScript.h"

namespace game {

/// The play manager's state machine is switched off: the tests answer its "has the game
/// started" query themselves and hand it a hero.
class FieldFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    runtime = std::make_unique<engine::Runtime>();
    playManager = runtime->CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    playManager->OnRequestIfGameHasStarted.Add(this, [this] { return started; });
  }
  void TearDown() override {
    PlayScreenCameraScript::SetSimulatedHeroFinder({});
    runtime.reset();
    MySingletonParent::ResetForTests();
  }

  /// The main camera, orthographic, `halfHeight` tall each way, of the given aspect.
  engine::Camera* MakeCamera(float halfHeight, float aspect) {
    engine::GameObject* object = runtime->CreateObject("Camera");
    object->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = object->AddComponent<engine::Camera>();
    camera->SetOrthographicSize(halfHeight);
    camera->SetAspect(aspect);
    camera->SetMain(true);
    return camera;
  }

  engine::GameObject* MakeObject(const std::string& name, engine::Vec3 at) {
    engine::GameObject* object = runtime->CreateObject(name);
    object->GetTransform().SetPosition(at);
    return object;
  }

  /// A run in progress with a hero at `at`.
  engine::GameObject* StartRun(engine::Vec3 at) {
    started = true;
    engine::GameObject* hero = MakeObject("Hero", at);
    playManager->SetCurrentHero(hero);
    return hero;
  }

  /// The how-to-play scene's hero, found through the simulated-hero seam.
  engine::GameObject* MakeSimulatedHero(engine::Vec3 at) {
    engine::GameObject* hero = MakeObject("SimulatedHero", at);
    engine::Ref<engine::GameObject> ref(hero);
    PlayScreenCameraScript::SetSimulatedHeroFinder([ref] { return ref.Get(); });
    return hero;
  }

  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime->Frame(1.0 / 60.0);
  }

  std::unique_ptr<engine::Runtime> runtime;
  PlayManagerScript* playManager = nullptr;
  bool started = false;
};

}  // namespace game
