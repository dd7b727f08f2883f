// LineAnimationBridgeScript: shows the stretch of a spline between two animated knobs as a polyline.
#pragma once

#include <vector>

#include "engine/anim/BezierSpline.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// Two knobs slide between two markers; each frame both are kept between the markers and the
/// back one no further right than the front one, their x read as percents of the span
/// (KnobPercent), and the renderer shows the spline's points from the back knob's index
/// (inclusive) to the front knob's (exclusive). A range that does not fit is logged and the
/// renderer left as it was. With no renderer set it uses its object's own, drawn white.
class LineAnimationBridgeScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> lineStartPercentPoint;
  engine::Ref<engine::GameObject> lineEndPercentPoint;
  engine::Ref<engine::GameObject> lineFrontKnob;
  engine::Ref<engine::GameObject> lineBackKnob;
  engine::Ref<engine::BezierSpline> spline;
  float pointInterval = 0.01f;
  std::vector<engine::Vec3> touchPoints3D;
  std::vector<engine::Vec3> currentVisiblePoints;
  engine::Ref<engine::PolylineRenderer> lineRenderer;
  bool isTesting = false;
  float lineBackKnobPercent = 0.0f;
  float lineFrontKnobPercent = 0.0f;
  int backIndex = 0;
  int frontIndex = 0;

  void Start() override;
  void Update() override;
};

}  // namespace game
