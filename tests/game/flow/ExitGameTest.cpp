// Tests of leaving the game from its menus: the ready screen's dialog ends the app as closing the window does.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <string>

#include "engine/input/Input.h"
#include "engine/platform/App.h"
#include "engine/platform/EngineServices.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/DriftwinkGame.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"

namespace game {
namespace {

// Plays a first launch with the keyboard alone: Escape leaves the story, and on the ready
// screen the music is switched off in the store, Escape asks to leave, and Tab, Tab and Enter
// choose "Quit game" (the safe choice comes first).
class KeyboardLeaver : public engine::Component {
 public:
  /// Set once the dialog was seen and answered; outlives the run.
  bool* answered = nullptr;
  bool asked = false;
  void Update() override {
    engine::Input* input = GetRuntime().GetService<engine::Input>();
    if (!input || input->PendingCount() > 0) return;
    if (GetRuntime().Scenes().IsLoaded(PlayManagerInterface::kIntroCutSceneName)) {
      Press(*input, "Escape");
      return;
    }
    GuiManagerScript* gui = GuiManagerScript::Current();
    const GameMenuGUIStackManagerScript* stack = gui ? gui->gameMenuManager.Get() : nullptr;
    if (!stack || stack->MenuStack().empty()) return;
    const GUIMenuState top = stack->MenuStack().back();
    if (top == GUIMenuState::READY_TO_START_GUI && !asked) {
      MyPrefs::SetGameMusicOff();
      Press(*input, "Escape");
    } else if (top == GUIMenuState::GAME_EXIT_CONFIRM_GUI && !asked) {
      asked = true;
      if (answered) *answered = true;
      Press(*input, "Tab");
      Press(*input, "Tab");
      Press(*input, "Return");
    }
  }

 private:
  static void Press(engine::Input& input, const char* key) {
    engine::InputEvent e;
    e.type = engine::InputEvent::Type::KEY;
    e.key = key;
    input.Push(e);
    e.released = true;
    input.Push(e);
  }
};

TEST(ExitGame, QuitGameOnTheReadyScreenEndsTheAppWithExitCodeZeroAndTheStoreWritten) {
  char pattern[] = "/tmp/driftwink-exit-XXXXXX";
  ASSERT_TRUE(::mkdtemp(pattern));
  const std::string dir = pattern;
  MySingletonParent::ResetForTests();

  engine::LaunchOptions options;
  options.renderer = engine::RendererKind::NONE;
  options.mute = true;
  options.seconds = 120.0;  // only a guard: the dialog ends the run long before
  options.dataDir = dir + "/data";
  engine::GameHooks hooks;
  bool answered = false;
  double endedAt = 0.0;
  hooks.start = [&](engine::EngineServices& services, const engine::LaunchOptions&) {
    DriftwinkGame::Start(services.GetRuntime());
    engine::GameObject* object = services.GetRuntime().CreateObject("Leaver");
    services.GetRuntime().Scenes().DontDestroyOnLoad(object);
    object->AddComponent<KeyboardLeaver>()->answered = &answered;
  };
  hooks.report = [&](engine::EngineServices&, const engine::RunSummary& summary) {
    endedAt = summary.simulatedSeconds;
    return summary.ToJson();
  };
  options.reportFile = dir + "/report.json";
  {
    engine::App app(options, DriftwinkGame::Identity());
    EXPECT_EQ(app.Run(hooks), 0);
  }
  MySingletonParent::ResetForTests();
  EXPECT_TRUE(answered);
  EXPECT_GT(endedAt, 1.0);
  EXPECT_LT(endedAt, 100.0);

  // What the player changed just before is on disk.
  engine::SettingsStore store(options.dataDir);
  EXPECT_TRUE(store.HasKey(MyConstants::GAME_MUSIC_STATE_PREFS_KEY));
  EXPECT_EQ(store.GetInt(MyConstants::GAME_MUSIC_STATE_PREFS_KEY, -1), 0);
  std::filesystem::remove_all(dir);
}

}  // namespace
}  // namespace game
