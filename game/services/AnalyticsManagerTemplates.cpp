// AnalyticsManagerTemplates: builds the analytics manager object.
#include "game/services/AnalyticsManagerTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/services/AnalyticsManagerScript.h"

namespace game {

// Describes an object as a name plus a function that tags the root and adds the component. The
// function captures nothing, so the template depends on no local state.
engine::Template MakeAnalyticsManagerTemplate() {
  return engine::Template("AnalyticsManager", [](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    root.AddComponent<AnalyticsManagerScript>();
  });
}

}  // namespace game
