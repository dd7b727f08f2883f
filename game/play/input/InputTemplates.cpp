// InputTemplates: builds the play scene's input manager object.
#include "game/play/input/InputTemplates.h"

#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/play/input/CleanInputManagerScript.h"

namespace game {

// Wraps the settings in a builder that configures one touch manager; the builder captures them by
// value, so it stays valid after the caller's argument, even the default temporary, is gone.
engine::Template InputManagerTemplate(const InputManagerSettings& settings) {
  return engine::Template("InputManager", [settings](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* input = root.AddComponent<CleanInputManagerScript>();
    input->maxDragToleranceViewHeights = settings.maxDragToleranceViewHeights;
    // Used as the z of reported positions, so the default 0 is a plane, not a depth.
    input->distanceFromCamera = settings.distanceFromCamera;
    input->tapRaycastDistance = settings.tapRaycastDistance;
    input->tapTimeMaxThreshold = settings.tapTimeMaxThreshold;
    input->considerOverGUI = settings.considerOverGUI;
  });
}

}  // namespace game
