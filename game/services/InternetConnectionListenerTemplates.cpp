// InternetConnectionListenerTemplates: builds the connectivity listener object.
#include "game/services/InternetConnectionListenerTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/services/InternetConnectionListenerScript.h"

namespace game {

// Builds the listener object with the manager tag and switches on keepAcrossSceneLoads, which is
// false by default, so that Awake hands the object to DontDestroyOnLoad.
engine::Template MakeInternetConnectionListenerTemplate() {
  return engine::Template("InternetConnectionListener", [](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<InternetConnectionListenerScript>()->keepAcrossSceneLoads = true;
  });
}

}  // namespace game
