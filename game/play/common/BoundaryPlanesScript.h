// BoundaryPlanesScript: the planes around the play field; the side ones just outside the view, the top one under the HUD.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "game/core/ScreenInfo.h"

namespace engine {
class Camera;
}

namespace game {

/// On the object the play manager knows as boundaryPlanes. The spawners read the four planes'
/// positions as their spawn area: x between the left and right planes, y between the bottom
/// and top ones.
///
/// Once, before its first frame (so the planes may be set after the script is added), it reads
/// the visible extent of MyUtils::GetCamera() and puts leftPlane at (MinX - 0.5, 0, 0) and
/// rightPlane at (MaxX + 0.5, 0, 0). Then, and after every frame's camera move, it puts
/// topPlane's y at the bottom of the HUD band (HudLayout::BandBottom()) as that camera shows
/// it, so nothing spawns under the HUD at any camera height. The bottom plane and the field's
/// deadly top end (topWall) stay where the scene put them.
///
/// Without a camera the planes keep their positions and a warning is logged, rather than
/// closing the field in to one unit.
class BoundaryPlanesScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> topPlane;
  engine::Ref<engine::GameObject> bottomPlane;
  engine::Ref<engine::GameObject> leftPlane;
  engine::Ref<engine::GameObject> rightPlane;
  /// The field's top end, which the top plane no longer marks once it follows the HUD.
  engine::Ref<engine::GameObject> topWall;

  /// The extent the side planes were placed for (all zeros before, or without a camera).
  const ScreenInfo& GetScreenInfo() const { return screenInfo; }

  /// Places the side planes for the camera's extent now; Start does it once.
  void PlaceSidePlanes();
  /// Puts the top plane at the HUD band's bottom edge in the camera's view now.
  void PlaceTopPlane();
  /// The world height of the HUD band's bottom edge in `camera`'s view: the band's reference
  /// pixels scaled as the canvas scales them to the camera's view, then through the camera.
  static float HudBandBottomY(const engine::Camera& camera);

  void Start() override;
  void LateUpdate() override;

 private:
  ScreenInfo screenInfo;
};

}  // namespace game
