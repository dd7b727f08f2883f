// DriftwinkGame: the boot scene comes first; the game manager loads the splash and the play scene.
#include "game/flow/DriftwinkGame.h"

#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/core/Version.h"
#include "game/play/PlayTuning.h"
#include "game/flow/BootScene.h"
#include "game/flow/PlayScene.h"
#include "game/flow/RunReportScript.h"
#include "game/flow/SplashScene.h"
#include "game/play/bot/AutoplayBotScript.h"
#include "game/play/bot/NoviceBotScript.h"

namespace game {

// LoadTuning must succeed before Start, since the boot scene takes its settings from the tuning in
// force. Start then sets up the scenes and the objects that outlast them, and Report reads the run
// report keeper that Start created.
engine::AppIdentity DriftwinkGame::Identity() {
  return {"Quorvane", "Driftwink", "Driftwink", "driftwink", std::string(Version::DesktopId())};
}

bool DriftwinkGame::LoadTuning(const std::string& path, std::string* error) {
  const auto root = GameTuning::ReadFile(path, error);
  if (!root) return false;
  const auto core = GameTuning::FromJson(*root, path, error);
  if (!core) return false;
  const auto play = PlayTuning::FromJson(*root, path, error);
  if (!play) return false;
  // Both parts are parsed from the same root before either is put in force, so an error in one
  // leaves the earlier values of both standing.
  GameTuning::SetCurrent(*core);
  PlayTuning::SetCurrent(*play);
  return true;
}

void DriftwinkGame::Start(engine::Runtime& runtime, engine::AutoplayKind autoplay) {
  engine::SceneManager& scenes = runtime.Scenes();
  RegisterBootScene(scenes);
  RegisterSplashScene(scenes);
  RegisterGameScenes(scenes);

  engine::GameObject* keeper = runtime.CreateObject("RunReport");
  keeper->AddComponent<RunReportScript>();
  scenes.DontDestroyOnLoad(keeper);
  if (autoplay == engine::AutoplayKind::EXPERT) AutoplayBotScript::Create(runtime);
  if (autoplay == engine::AutoplayKind::NOVICE) NoviceBotScript::Create(runtime);

  // Comes last: the scene is loaded by its registered name, and the keeper has to be marked as
  // surviving before a load happens.
  scenes.LoadScene(kBootSceneName);
}

engine::Json DriftwinkGame::Report(engine::Runtime& runtime) {
  // Without a keeper, as when Start has not run, the report is an empty object.
  if (RunReportScript* report = runtime.FindObjectOfType<RunReportScript>(true)) return report->ToJson();
  return engine::Json::Object();
}

}  // namespace game
