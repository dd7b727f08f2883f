// LineScriptSimulation: keeps the polyline and the edge collider in step with the line's points.
#include "game/tutorial/LineScriptSimulation.h"

#include "engine/physics/EdgeCollider.h"
#include "engine/render/PolylineRenderer.h"
#include "game/core/MyUtils.h"

namespace game {

// Mirrors the line's stored points in a polyline and an edge collider. Start finds both components
// before the base start, because AcceptsPoints refuses points until lineRenderer is set. After
// that, PointStored and FirstPointDropped keep touchPoints2D and the polyline in step and lay the
// collider again from TouchPoints3D, until Demolishing disables it.
void LineScriptSimulation::Start() {
  touchPoints2D.clear();
  lineRenderer = GetComponent<engine::PolylineRenderer>();
  edgeCollider = GetComponent<engine::EdgeCollider>();
  if (engine::EdgeCollider* edge = edgeCollider.Get()) edge->SetEnabled(true);
  LineScript::Start();
}

void LineScriptSimulation::PointStored(engine::Vec3 point, bool first) {
  engine::PolylineRenderer* renderer = lineRenderer.Get();
  if (!renderer) return;
  if (first) {
    renderer->SetPositionCount(1);
    renderer->SetPosition(0, point);
  } else {
    // The count grows first so that the new index exists: with three positions it becomes 4, and
    // the point goes to index 3.
    renderer->SetPositionCount(renderer->PositionCount() + 1);
    renderer->SetPosition(renderer->PositionCount() - 1, point);
  }
  touchPoints2D.push_back(point.XY());
  // One point makes no edge, so the collider waits for the second.
  if (!first && touchPoints2D.size() > 1) LayEdgeCollider();
}

void LineScriptSimulation::FirstPointDropped() {
  if (!touchPoints2D.empty()) touchPoints2D.erase(touchPoints2D.begin());
  if (engine::PolylineRenderer* renderer = lineRenderer.Get()) renderer->SetPositions(TouchPoints3D());
  LayEdgeCollider();
}

void LineScriptSimulation::Demolishing() {
  engine::PolylineRenderer* renderer = lineRenderer.Get();
  // The check keeps the count from going below zero when the polyline is already empty.
  if (renderer && renderer->PositionCount() > 0) renderer->SetPositionCount(renderer->PositionCount() - 1);
  if (engine::EdgeCollider* edge = edgeCollider.Get()) edge->SetEnabled(false);
}

void LineScriptSimulation::LayEdgeCollider() {
  if (engine::EdgeCollider* edge = edgeCollider.Get()) {
    edge->SetPoints(MyUtils::GetSmoothedPointsIn2D(TouchPoints3D(), lineSegmentSize));
  }
}

}  // namespace game
