// HeroAnimationBridgeScript: puts a puppet on a spline at the point an animated knob's x picks.
#pragma once

#include <vector>

#include "engine/anim/BezierSpline.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"

namespace engine {
class Camera;
}  // namespace engine

namespace game {

/// The timeline slides a knob between two markers; each frame the knob's x, as a percent of the
/// markers' span (KnobPercent), picks a point of the spline (sampled once at start, parameter 0,
/// pointInterval, ... below 1) and the puppet is put there. A knob pushed outside the markers is
/// put back on the nearer one; an index past the last point moves nothing. With alsoRotate the
/// puppet takes the knob's rotation; with alsoScale the puppet camera's size is the knob's local
/// z scale. With isTesting, currentKnobPercent is read instead of computed.
class HeroAnimationBridgeScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> startPercentPoint;
  engine::Ref<engine::GameObject> endPercentPoint;
  engine::Ref<engine::GameObject> currentPercentKnob;
  engine::Ref<engine::GameObject> puppet;
  engine::Ref<engine::BezierSpline> spline;
  /// The camera alsoScale sizes.
  engine::Ref<engine::Camera> puppetCamera;
  float pointInterval = 0.01f;
  std::vector<engine::Vec3> touchPoints3D;
  bool isTesting = false;
  float currentKnobPercent = 0.0f;
  int mappedIndex = 0;
  int previousMappedIndex = 0;
  bool alsoRotate = false;
  bool alsoScale = false;
  bool printMappedIndex = false;
  bool printPathPoints = false;

  void Start() override;
  void Update() override;
};

/// The spline's points at parameter 0, interval, 2 × interval, ... below 1 (none for an interval
/// that is not above 0).
std::vector<engine::Vec3> SampleSpline(const engine::BezierSpline& spline, float interval);

}  // namespace game
