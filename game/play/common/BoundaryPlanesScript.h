// BoundaryPlanesScript: the four planes around the play field; the side ones just outside the view.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "game/core/ScreenInfo.h"

namespace game {

/// On the object the play manager knows as boundaryPlanes. Once, before its first frame (so
/// the planes may be set after the script is added), it reads the visible extent of MyUtils::GetCamera() and puts leftPlane at
/// (MinX - 0.5, 0, 0) and rightPlane at (MaxX + 0.5, 0, 0); the top and bottom planes stay
/// where the scene put them. The spawners read the four positions as their spawn area: x
/// between the left and right planes, y between the bottom and top ones.
///
/// Without a camera the side planes keep their positions and a warning is logged, rather than
/// closing the field in to one unit.
class BoundaryPlanesScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> topPlane;
  engine::Ref<engine::GameObject> bottomPlane;
  engine::Ref<engine::GameObject> leftPlane;
  engine::Ref<engine::GameObject> rightPlane;

  /// The extent the side planes were placed for (all zeros before, or without a camera).
  const ScreenInfo& GetScreenInfo() const { return screenInfo; }

  /// Places the side planes for the camera's extent now; Start does it once.
  void PlaceSidePlanes();

  void Start() override;

 private:
  ScreenInfo screenInfo;
};

}  // namespace game
