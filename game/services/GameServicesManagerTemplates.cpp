// GameServicesManagerTemplates: builds the game services object.
#include "game/services/GameServicesManagerTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {

// Describes the object by a function that sets the manager tag and adds the script, whose Awake
// then signs in and binds its events.
engine::Template MakeGameServicesManagerTemplate() {
  return engine::Template("GameServicesManager", [](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<GameServicesManagerScript>();
  });
}

}  // namespace game
