// LineAnimationBridgeScript: two knobs to a visible stretch of the spline.
#include "game/intro/LineAnimationBridgeScript.h"

#include <algorithm>

#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "game/intro/HeroAnimationBridgeScript.h"
#include "game/intro/KnobPercent.h"

namespace game {

void LineAnimationBridgeScript::Start() {
  if (!lineRenderer.Get()) {
    lineRenderer = GetGameObject().GetComponent<engine::PolylineRenderer>();
    if (engine::PolylineRenderer* renderer = lineRenderer.Get()) renderer->SetColor(engine::Color::White());
  }
  // Sampled once, so later changes to the spline or the interval have no effect. Without a spline
  // the points stay as they were set.
  if (const engine::BezierSpline* path = spline.Get()) touchPoints3D = SampleSpline(*path, pointInterval);
}

void LineAnimationBridgeScript::Update() {
  engine::GameObject* start = lineStartPercentPoint.Get();
  engine::GameObject* end = lineEndPercentPoint.Get();
  engine::GameObject* front = lineFrontKnob.Get();
  engine::GameObject* back = lineBackKnob.Get();
  if (!start || !end || !front || !back) return;
  const float s = start->GetTransform().Position().x;
  const float e = end->GetTransform().Position().x;
  const float lo = std::min(s, e), hi = std::max(s, e);
  auto clampX = [lo, hi](engine::Transform& t, float limit) {
    engine::Vec3 p = t.Position();
    // std::clamp needs its lower bound no higher than its upper one. That holds for the back knob
    // only because the front knob is clamped first and so is never left of lo.
    const float x = std::clamp(p.x, lo, std::min(hi, limit));
    if (x != p.x) {
      p.x = x;
      t.SetPosition(p);
    }
  };
  clampX(front->GetTransform(), hi);
  clampX(back->GetTransform(), front->GetTransform().Position().x);

  // When testing, the percents keep the values set from outside; the knobs are still clamped.
  if (!isTesting) {
    lineBackKnobPercent = KnobPercent(s, e, back->GetTransform().Position().x);
    lineFrontKnobPercent = KnobPercent(s, e, front->GetTransform().Position().x);
  }
  const int count = static_cast<int>(touchPoints3D.size());
  backIndex = KnobIndex(lineBackKnobPercent, count);
  frontIndex = KnobIndex(lineFrontKnobPercent, count);
  // A frontIndex equal to count is allowed, since the front is exclusive and 100 percent gives
  // exactly that.
  if (backIndex < 0 || frontIndex < backIndex || frontIndex > count) {
    engine::Log::Info("BackIndex = " + std::to_string(backIndex) + " , count = " + std::to_string(frontIndex - backIndex));
    return;
  }
  // With 101 points, knobs at 20 and 50 percent show points 20 to 49. Equal indices give an empty
  // line.
  currentVisiblePoints.assign(touchPoints3D.begin() + backIndex, touchPoints3D.begin() + frontIndex);
  if (engine::PolylineRenderer* renderer = lineRenderer.Get()) renderer->SetPositions(currentVisiblePoints);
}

}  // namespace game
