// LineScriptSimulation: a scripted line that draws a polyline and an edge collider beside its solid.
#pragma once

#include <vector>

#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/play/lines/LineScript.h"

namespace engine {
class EdgeCollider;
class PolylineRenderer;
}  // namespace engine

namespace game {

/// The line of the tutorial and the story. Its life, its solid and its collapse are LineScript's;
/// what differs:
/// - it also keeps its points as 2D points and shows them on the line object's
///   PolylineRenderer, and lays the line object's EdgeCollider (enabled at start) along the
///   smoothed path in 2D;
/// - without a PolylineRenderer it takes no points at all;
/// - subsequentCollapseTimeInterval is a plain setting (the story writes it per journey), never
///   read from the difficulty;
/// - as it is demolished the polyline loses a position and the edge collider is disabled.
class LineScriptSimulation : public LineScript {
 public:
  /// The stored points as x and y, in step with TouchPoints3D().
  const std::vector<engine::Vec2>& TouchPoints2D() const { return touchPoints2D; }
  engine::PolylineRenderer* LineRenderer() const { return lineRenderer.Get(); }
  engine::EdgeCollider* EdgeCollider() const { return edgeCollider.Get(); }

  /// Finds the renderer and the collider on the line object, then the line's own start.
  void Start() override;

 protected:
  bool AcceptsPoints() const override { return lineRenderer.Get() != nullptr; }
  void PointStored(engine::Vec3 point, bool first) override;
  void FirstPointDropped() override;
  void Demolishing() override;
  void RefreshCollapseInterval() override {}

 private:
  void LayEdgeCollider();

  std::vector<engine::Vec2> touchPoints2D;
  engine::Ref<engine::PolylineRenderer> lineRenderer;
  engine::Ref<engine::EdgeCollider> edgeCollider;
};

}  // namespace game
