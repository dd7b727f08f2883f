// HeroAnimationBridgeScript: knob to percent to spline point.
#include "game/intro/HeroAnimationBridgeScript.h"

#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Transform.h"
#include "game/intro/KnobPercent.h"

namespace game {

// Moves a puppet along a spline by way of an animated knob. Start samples the spline once into
// touchPoints3D, so later changes to the spline or the interval have no effect on the path. Each
// Update then holds the knob between its markers, turns its x into a percent and an index, and
// puts the puppet on that point. An interval of 0.25 gives four points, at 0, 0.25, 0.5 and 0.75;
// the spline's very end is not among them.
std::vector<engine::Vec3> SampleSpline(const engine::BezierSpline& spline, float interval) {
  std::vector<engine::Vec3> points;
  if (interval <= 0.0f) return points;
  for (int i = 0;; ++i) {
    const float u = static_cast<float>(i) * interval;
    if (u >= 1.0f) break;
    points.push_back(spline.PointAt(u));
  }
  return points;
}

void HeroAnimationBridgeScript::Start() {
  if (const engine::BezierSpline* path = spline.Get()) touchPoints3D = SampleSpline(*path, pointInterval);
}

void HeroAnimationBridgeScript::Update() {
  engine::GameObject* start = startPercentPoint.Get();
  engine::GameObject* end = endPercentPoint.Get();
  engine::GameObject* knob = currentPercentKnob.Get();
  if (!start || !end || !knob) return;
  const engine::Vec3 startAt = start->GetTransform().Position();
  const engine::Vec3 endAt = end->GetTransform().Position();
  engine::Transform& knobTransform = knob->GetTransform();
  // The knob takes the marker's whole position, y and z included, before the percent is read from
  // it.
  if (knobTransform.Position().x < startAt.x) knobTransform.SetPosition(startAt);
  if (knobTransform.Position().x > endAt.x) knobTransform.SetPosition(endAt);

  if (!isTesting) currentKnobPercent = KnobPercent(startAt.x, endAt.x, knobTransform.Position().x);
  const int count = static_cast<int>(touchPoints3D.size());
  mappedIndex = KnobIndex(currentKnobPercent, count);
  // With no sampled points this returns every time, so rotation and camera size aren't updated
  // either.
  if (mappedIndex < 0 || mappedIndex >= count) return;

  engine::GameObject* body = puppet.Get();
  if (body) {
    const engine::Vec3 point = touchPoints3D[static_cast<std::size_t>(mappedIndex)];
    const bool alreadyThere = body->GetTransform().Position() == point;
    // While the previous index is 0 the puppet is placed every frame, which also covers its first
    // placement; after that, only when the index changes and the puppet isn't already on the
    // point.
    if (previousMappedIndex == 0 || (previousMappedIndex != mappedIndex && !alreadyThere)) {
      body->GetTransform().SetPosition(point);
      previousMappedIndex = mappedIndex;
      if (printMappedIndex) engine::Log::Info("MappedIndex: " + std::to_string(mappedIndex));
      if (printPathPoints) {
        engine::Log::Info("PathPoint: " + std::to_string(point.x) + ", " + std::to_string(point.y) + ", " +
                          std::to_string(point.z));
      }
    }
    if (alsoRotate) body->GetTransform().SetRotation(knobTransform.Rotation());
  }
  if (alsoScale) {
    if (engine::Camera* camera = puppetCamera.Get()) camera->SetOrthographicSize(knobTransform.LocalScale().z);
  }
}

}  // namespace game
