// Shared set-up of the screen-logic tests: a settings store, manager hubs, a menu stack and animated screens.
#pragma once

#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game::testing {

constexpr double kFrame = 1.0 / 60.0;
constexpr float kCloseSeconds = 0.25f;

/// How much of the open/close protocol a test screen's animator speaks.
enum class ScreenKind { PLAIN, OPEN_ONLY, ANIMATED };

/// A screen controller: rests in "IdleAndHiddenState", opens on "open" true and closes on false,
/// each in kCloseSeconds. Without the marker it has the states but not the marker parameter.
inline std::shared_ptr<engine::AnimatorController> ScreenController(bool withMarker) {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddBool(MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE);
  if (withMarker) controller->AddTrigger(MyConstants::IDLE_AND_HIDDEN_STATE);
  controller->AddState(MyConstants::IDLE_AND_HIDDEN_STATE)
      .AddState("Opening", std::make_shared<engine::AnimationClip>("opening", kCloseSeconds))
      .AddState("Opened")
      .AddState("Closing", std::make_shared<engine::AnimationClip>("closing", kCloseSeconds))
      .SetDefaultState(MyConstants::IDLE_AND_HIDDEN_STATE)
      .AddBoolTransition(MyConstants::IDLE_AND_HIDDEN_STATE, "Opening", MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, true)
      .AddExitTransition("Opening", "Opened")
      .AddBoolTransition("Opening", "Closing", MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, false)
      .AddBoolTransition("Opened", "Closing", MyConstants::GUI_OPEN_ANIMATION_BOOL_STATE, false)
      .AddExitTransition("Closing", MyConstants::IDLE_AND_HIDDEN_STATE);
  return controller;
}

/// A fresh store, a game manager and a play manager that only hold events and properties (added
/// disabled, so none of their own start-up or frame behaviour runs), and helpers to build the
/// menu stack, the GUI manager and screens.
class ScreensLogicTest : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    char pattern[] = "/tmp/driftwink-screens-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(folder);
    runtime->SetService<engine::SettingsStore>(store.get());
    gameManager = AddDisabled<GameManagerScript>("GameManager");
    playManager = AddDisabled<PlayManagerScript>("PlayManager");
  }
  void TearDown() override {
    runtime->SetService<engine::SettingsStore>(nullptr);
    runtime.reset();
    store.reset();
    std::filesystem::remove_all(folder);
    MySingletonParent::ResetForTests();
  }

  template <class T>
  T* AddDisabled(const std::string& name) {
    engine::GameObject* object = runtime->CreateObject(name);
    object->SetActive(false);
    T* component = object->AddComponent<T>();
    component->SetEnabled(false);
    object->SetActive(true);
    return component;
  }

  /// A screen object, inactive as the scene leaves every screen, with an animator of the kind.
  engine::GameObject* MakeScreen(const std::string& name, ScreenKind kind = ScreenKind::ANIMATED) {
    engine::GameObject* screen = runtime->CreateObject(name);
    if (kind != ScreenKind::PLAIN) {
      screen->AddComponent<engine::Animator>(ScreenController(kind == ScreenKind::ANIMATED));
    }
    screen->SetActive(false);
    return screen;
  }

  /// The menu stack over these screens, in GUIMenuState order.
  GameMenuGUIStackManagerScript* MakeMenuStack(const std::vector<engine::GameObject*>& screens) {
    engine::GameObject* object = runtime->CreateObject("MenuStack");
    object->SetActive(false);
    menuStack = object->AddComponent<GameMenuGUIStackManagerScript>();
    for (engine::GameObject* screen : screens) menuStack->menuScreenList.emplace_back(screen);
    object->SetActive(true);
    return menuStack;
  }

  /// The GUI manager over the menu stack, known to the play manager.
  GuiManagerScript* MakeGuiManager() {
    engine::GameObject* object = runtime->CreateObject("GuiManager");
    object->SetActive(false);
    gui = object->AddComponent<GuiManagerScript>();
    gui->gameMenuManager = menuStack;
    playManager->SetCurrentGuiManager(object);
    object->SetActive(true);
    return gui;
  }

  void Push(GUIMenuState state) { menuStack->OnShowNewScreen.Raise(state); }
  void Back() { menuStack->OnBackPressedFromScreen.Raise(); }

  void Frames(int count, double seconds = kFrame) {
    for (int i = 0; i < count; ++i) runtime->Frame(seconds);
  }
  void Seconds(double seconds) {
    for (double t = 0.0; t < seconds - 1e-9; t += kFrame) runtime->Frame(kFrame);
  }

  std::string folder;
  std::unique_ptr<engine::Runtime> runtime;
  std::unique_ptr<engine::SettingsStore> store;
  GameManagerScript* gameManager = nullptr;
  PlayManagerScript* playManager = nullptr;
  GameMenuGUIStackManagerScript* menuStack = nullptr;
  GuiManagerScript* gui = nullptr;
};

}  // namespace game::testing
