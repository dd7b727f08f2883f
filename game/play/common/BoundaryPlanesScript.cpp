// BoundaryPlanesScript: moves the side planes just outside the camera's visible width.
#include "game/play/common/BoundaryPlanesScript.h"

#include "engine/runtime/Log.h"
#include "game/core/MyUtils.h"

namespace game {

void BoundaryPlanesScript::Start() { PlaceSidePlanes(); }

void BoundaryPlanesScript::PlaceSidePlanes() {
  const engine::Camera* camera = MyUtils::GetCamera();
  if (!camera) {
    engine::Log::Warning("BoundaryPlanes: no camera to measure the view; the side planes stay where they are");
    return;
  }
  screenInfo = MyUtils::GetScreenInfo(camera);
  if (engine::GameObject* left = leftPlane.Get()) left->GetTransform().SetPosition({screenInfo.MinX() - 0.5f, 0.0f, 0.0f});
  if (engine::GameObject* right = rightPlane.Get()) right->GetTransform().SetPosition({screenInfo.MaxX() + 0.5f, 0.0f, 0.0f});
}

}  // namespace game
