// CameraSimulationManagerScript: turns the story camera toward its target while the hero goes downhill.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "game/intro/CutSceneManagerScript.h"

namespace game {

/// Every frame of the down journey its object turns about the vertical axis toward `target`
/// (the direction's vertical part ignored), by at most game time in seconds × smoothLookAtSpeed
/// degrees: the turn allowed grows as the story goes on.
class CameraSimulationManagerScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  float smoothLookAtSpeed = 1.0f;
  engine::Ref<CutSceneManagerScript> cutSceneManager;

  void Update() override;
};

}  // namespace game
