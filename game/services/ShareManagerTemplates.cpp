// ShareManagerTemplates: builds the share manager object.
#include "game/services/ShareManagerTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/services/ShareManagerScript.h"

namespace game {

// Builds the share manager as a single tagged object; its helpers and event bindings appear only
// when the added component's Start runs.
engine::Template MakeShareManagerTemplate() {
  return engine::Template("ShareManager", [](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<ShareManagerScript>();
  });
}

}  // namespace game
