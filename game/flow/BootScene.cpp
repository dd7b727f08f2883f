// BootScene: the game manager's settings come from the tuning file in force at load time.
#include "game/ui/FPSDisplay.h"
#include "game/flow/BootScene.h"

#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerTemplates.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/flow/GameManagerScript.h"
#include "game/services/AdManagerTemplates.h"
#include "game/services/AnalyticsManagerTemplates.h"
#include "game/services/GameServicesManagerTemplates.h"
#include "game/services/InternetConnectionListenerTemplates.h"
#include "game/services/ShareManagerTemplates.h"

namespace game {

void RegisterBootScene(engine::SceneManager& scenes) {
  scenes.Register(kBootSceneName, [](engine::Scene&) {
    const GameTuning::Game& values = GameTuning::Current().game;
    engine::GameObject* object = engine::Runtime::Current().CreateObject("GameManager");
    object->SetTag(MyConstants::TAG_MANAGER);
    auto* manager = object->AddComponent<GameManagerScript>();
    // Lives with the game manager across every scene, so F3 works from the splash on.
    object->AddComponent<FPSDisplay>();
    manager->targetFrameRate = values.targetFrameRate;
    manager->showTestAds = values.showTestAds;
    manager->quorvaneTitleSceneName = values.splashSceneName;
    manager->playSceneName = values.playSceneName;
    manager->internetConnectionListener = MakeInternetConnectionListenerTemplate();
    manager->analyticsManager = MakeAnalyticsManagerTemplate();
    manager->adManager = MakeAdManagerTemplate();
    manager->gameServicesManager = MakeGameServicesManagerTemplate();
    manager->audioManager = MakeAudioManagerTemplate();
    manager->shareManager = MakeShareManagerTemplate();
  });
}

}  // namespace game
