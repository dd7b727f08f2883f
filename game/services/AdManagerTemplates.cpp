// AdManagerTemplates: builds the ad manager object.
#include "game/services/AdManagerTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/services/AdsManagerCommonScript.h"

namespace game {

// Builds a template whose root is tagged as a manager and carries the component that loads
// rewarded ads, shows them and answers requests.
engine::Template MakeAdManagerTemplate() {
  return engine::Template("AdManager", [](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<AdsManagerCommonScript>();
  });
}

}  // namespace game
