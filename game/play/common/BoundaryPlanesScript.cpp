// BoundaryPlanesScript: moves the side planes just outside the camera's visible width and the top plane under the HUD.
#include "game/play/common/BoundaryPlanesScript.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "game/core/HudLayout.h"
#include "game/core/MyUtils.h"

namespace game {

void BoundaryPlanesScript::Start() {
  PlaceSidePlanes();
  PlaceTopPlane();
}

// After the follow camera's own LateUpdate (it is made first), so the spawners of the next
// frame read where the HUD covers now.
void BoundaryPlanesScript::LateUpdate() { PlaceTopPlane(); }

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

void BoundaryPlanesScript::PlaceTopPlane() {
  engine::GameObject* top = topPlane.Get();
  const engine::Camera* camera = MyUtils::GetCamera();
  if (!top || !camera) return;
  engine::Vec3 position = top->GetTransform().Position();
  position.y = HudBandBottomY(*camera);
  top->GetTransform().SetPosition(position);
}

float BoundaryPlanesScript::HudBandBottomY(const engine::Camera& camera) {
  const engine::Vec2 view = camera.ViewSize();
  // The canvas fits its 1080 x 1920 reference into the view (UICanvas), so the HUD's pixels
  // scale by the tighter of the two ratios.
  const float scale = std::min(view.x / HudLayout::kReferenceWidth, view.y / HudLayout::kReferenceHeight);
  const float bandPixels = HudLayout::BandBottom() * scale;
  return camera.ScreenToWorldOnPlane({view.x * 0.5f, bandPixels}).y;
}

}  // namespace game
