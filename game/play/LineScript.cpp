// LineScript: the drawn line's life cycle, its collapse from the start, and its solid kept in step with its points.
#include "game/play/LineScript.h"

#include <algorithm>
#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Vec2.h"
#include "game/core/MyUtils.h"

namespace game {
namespace {

// One tick of a line's timers.
constexpr double kTickSeconds = 0.01;

}  // namespace

void LineScript::Start() { ChangeState(LINE_STATE::NONE); }

void LineScript::ChangeState(LINE_STATE state) {
  currentLineState = state;
  switch (state) {
    case LINE_STATE::NONE:
      // The tutorial's hand is looked up here when isTutorial is set, once the tutorial exists.
      AddPoint.Add(this, &LineScript::AddAPoint);
      DargDone.Add(this, &LineScript::StoppedConstructingLine);
      OnRequestLinePoints.Add(this, &LineScript::RequestLinePoints);
      touchPoints.clear();
      geometryValid = false;
      // The manager put this child at the first drag position; back at the root's origin the
      // points' world coordinates are the mesh's own.
      GetTransform().SetLocalPosition({});
      ChangeState(LINE_STATE::CAN_START_CONSTRUCTING);
      break;
    case LINE_STATE::CONSTRUCTING:
      currentElapsedTime = maxTimeBeforeCollapsing;
      StartTimer();
      break;
    case LINE_STATE::COMPLETED_CONSTRUCTING:
      TellTutorialHandDone();
      break;
    case LINE_STATE::COLLAPSING:
      currentElapsedTime = subsequentCollapseTimeInterval;
      if (engine::GameObject* debris = debriParticles.Get(); debris && !touchPoints.empty()) {
        debris->SetActive(true);
        if (auto* particles = debris->GetComponent<engine::ParticleSystem>()) particles->Play();
      }
      StartTimer();
      break;
    case LINE_STATE::DEMOLISHED:
      if (engine::GameObject* debris = debriParticles.Get()) {
        if (auto* particles = debris->GetComponent<engine::ParticleSystem>()) particles->Stop();
      }
      ChangeState(LINE_STATE::DESTROYED);
      break;
    case LINE_STATE::DESTROYED:
      // The root stays a while for the debris to finish (LineParentScript).
      engine::Destroy(&GetGameObject());
      break;
    case LINE_STATE::CAN_START_CONSTRUCTING:
      break;
  }
}

void LineScript::AddAPoint(engine::Vec3 drawPosition) {
  switch (currentLineState) {
    case LINE_STATE::NONE:
    case LINE_STATE::DEMOLISHED:
    case LINE_STATE::DESTROYED:
      return;
    case LINE_STATE::CAN_START_CONSTRUCTING:
      touchPoints.push_back(drawPosition);
      GeometryPointAppended();
      TellTutorialHandStarted(drawPosition);
      ChangeState(LINE_STATE::CONSTRUCTING);
      break;
    case LINE_STATE::CONSTRUCTING:
    case LINE_STATE::COMPLETED_CONSTRUCTING:
    case LINE_STATE::COLLAPSING:
      break;
  }
  // A collapsing line still grows at its end while the finger moves.
  if (!touchPoints.empty()) {
    const float distance = engine::Vec2::Distance(drawPosition.XY(), touchPoints.back().XY());
    if (!(distance < minPointDifferenceToIgnore)) {
      touchPoints.push_back(drawPosition);
      GeometryPointAppended();
      TellTutorialHandPoint(drawPosition);
    }
  }
  BuildMesh();
}

void LineScript::Update() {
  subsequentCollapseTimeInterval = subsequentCollapseTimeMap.Evaluate(DifficultyLevel());
  switch (currentLineState) {
    case LINE_STATE::CONSTRUCTING:
    case LINE_STATE::COMPLETED_CONSTRUCTING:
      // A line that got no point before its drag ended has a timer of 0 and goes at once.
      if (currentElapsedTime <= 0.0f) {
        LineStartedCollapsingSound();
        ChangeState(LINE_STATE::COLLAPSING);
      }
      break;
    case LINE_STATE::COLLAPSING:
      if (currentElapsedTime > 0.0f) break;
      if (touchPoints.empty()) {
        Demolish();
        break;
      }
      if (engine::GameObject* debris = debriParticles.Get()) debris->GetTransform().SetPosition(touchPoints.front());
      touchPoints.erase(touchPoints.begin());
      GeometryFirstPointRemoved();
      if (touchPoints.size() >= 2) {
        BuildMesh();
        currentElapsedTime = subsequentCollapseTimeInterval;
        StartTimer();
      } else {
        Demolish();
      }
      break;
    case LINE_STATE::NONE:
    case LINE_STATE::CAN_START_CONSTRUCTING:
    case LINE_STATE::DEMOLISHED:
    case LINE_STATE::DESTROYED:
      break;
  }
}

engine::Routine LineScript::Timer() {
  do {
    co_await engine::WaitForSeconds(kTickSeconds);
    currentElapsedTime -= 1.0f;
  } while (currentElapsedTime > 0.0f);
}

void LineScript::StartTimer() {
  // A timer is only started once the previous one has run out; stopping it first keeps two
  // from ever counting down together.
  StopRoutine(timer);
  timer = StartRoutine(Timer());
}

void LineScript::Demolish() {
  LineStoppedCollapsingSound();
  ChangeState(LINE_STATE::DEMOLISHED);
}

// ---------------------------------------------------------------------------------------------
// The solid. Smoothing is local: the piece of smoothed curve after point i depends on points
// i-1 to i+2 only, and a box of the mesh on its two smoothed points (and on whether it is the
// first or last, which adds a cap). So a point added at the end changes the last two pieces
// and the boxes from there on, and a point dropped at the start changes the new first piece;
// everything else is kept. The arrays are always exactly what smoothing and building from all
// the points gives.

void LineScript::BuildMesh() {
  if (!geometryValid || !GeometryMatchesSettings()) RebuildGeometry();
  PublishGeometry();
}

bool LineScript::GeometryMatchesSettings() const {
  return builtSegmentSize == lineSegmentSize && builtZExtrusion == zExtrusion && builtYExtrusion == yExtrusion;
}

void LineScript::RebuildGeometry() {
  smoothedPoints.clear();
  pieceStart.clear();
  for (std::size_t i = 0; i < touchPoints.size(); ++i) {
    pieceStart.push_back(smoothedPoints.size());
    MyUtils::LineSmoother::AppendPiece(touchPoints, i, lineSegmentSize, smoothedPoints);
  }
  meshBuilder.Clear();
  MyUtils::BuildMeshSegments(meshBuilder, smoothedPoints, 0, smoothedPoints.size(), zExtrusion, yExtrusion);
  builtSegmentSize = lineSegmentSize;
  builtZExtrusion = zExtrusion;
  builtYExtrusion = yExtrusion;
  geometryValid = true;
  geometryChanged = true;
}

void LineScript::GeometryPointAppended() {
  const std::size_t n = touchPoints.size();
  if (!geometryValid || !GeometryMatchesSettings() || pieceStart.size() + 1 != n || n < 3) {
    RebuildGeometry();
    return;
  }
  // The old last point's slope now has a neighbour on both sides: the piece before it changes,
  // its own piece gains points, and the new point adds the last one.
  const std::size_t firstChanged = n - 3;
  const std::size_t keptPoints = pieceStart[firstChanged];
  smoothedPoints.resize(keptPoints);
  pieceStart.resize(firstChanged);
  for (std::size_t i = firstChanged; i < n; ++i) {
    pieceStart.push_back(smoothedPoints.size());
    MyUtils::LineSmoother::AppendPiece(touchPoints, i, lineSegmentSize, smoothedPoints);
  }
  // The boxes before the kept point's segment keep their quads; the old end cap lies beyond.
  const std::size_t keptQuads = MyUtils::MeshQuadsBefore(keptPoints);
  meshBuilder.Truncate(4 * keptQuads, 6 * keptQuads);
  MyUtils::BuildMeshSegments(meshBuilder, smoothedPoints, keptPoints, smoothedPoints.size(), zExtrusion,
                             yExtrusion);
  geometryChanged = true;
}

void LineScript::GeometryFirstPointRemoved() {
  const std::size_t n = touchPoints.size();
  if (!geometryValid || !GeometryMatchesSettings() || pieceStart.size() != n + 1 || n < 3) {
    RebuildGeometry();
    return;
  }
  // The old second point is the new first: its slope is now one-sided, so its piece moves but
  // keeps its length (that depends only on the distance to the next point).
  const std::size_t dropped = pieceStart[1];
  const std::size_t oldKeptSegment = pieceStart[2];
  smoothedPoints.erase(smoothedPoints.begin(), smoothedPoints.begin() + static_cast<std::ptrdiff_t>(dropped));
  pieceStart.erase(pieceStart.begin());
  for (std::size_t& start : pieceStart) start -= dropped;
  std::vector<engine::Vec3> firstPiece;
  MyUtils::LineSmoother::AppendPiece(touchPoints, 0, lineSegmentSize, firstPiece);
  if (firstPiece.size() != pieceStart[1]) {
    RebuildGeometry();
    return;
  }
  std::copy(firstPiece.begin(), firstPiece.end(), smoothedPoints.begin());

  // New boxes (with the start cap) for the first piece, then the old quads from the first
  // segment that did not move. Every quad's triangles are its own four vertices in one fixed
  // pattern, so the triangle list of k quads is the first 6k entries of any longer one.
  MeshBuilder front;
  MyUtils::BuildMeshSegments(front, smoothedPoints, 0, pieceStart[1], zExtrusion, yExtrusion);
  const std::size_t keptFromVertex = 4 * MyUtils::MeshQuadsBefore(oldKeptSegment);
  const auto splice = [keptFromVertex](auto& fresh, auto& old) {
    fresh.insert(fresh.end(), old.begin() + static_cast<std::ptrdiff_t>(keptFromVertex), old.end());
    old.swap(fresh);
  };
  splice(front.Vertices(), meshBuilder.Vertices());
  splice(front.Normals(), meshBuilder.Normals());
  splice(front.UVs(), meshBuilder.UVs());
  const std::size_t vertices = meshBuilder.Vertices().size();
  meshBuilder.Truncate(vertices, vertices / 4 * 6);
  geometryChanged = true;
}

void LineScript::PublishGeometry() {
  if (!geometryChanged) return;
  geometryChanged = false;
  if (!lineMesh) lineMesh = std::make_shared<engine::Mesh>();
  meshBuilder.WriteTo(*lineMesh);
  if (auto* renderer = GetComponent<engine::MeshRenderer>()) renderer->SetMesh(lineMesh);
  if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetBand(smoothedPoints, yExtrusion);
}

// ---------------------------------------------------------------------------------------------
// Pieces that join the game later. Each step is skipped while its piece is missing; the body
// says what goes there.

float LineScript::DifficultyLevel() const {
  // The difficulty manager's currentDifficultyLevel, once DifficultyManagerScript exists on the
  // play manager's CurrentDifficultyManager(); the curve is read at level 0 until then.
  return 0.0f;
}

void LineScript::LineStartedCollapsingSound() const {
  // The audio manager's OnLineStartedCollapsing, raised when the game manager and its
  // AudioManagerScript exist.
}

void LineScript::LineStoppedCollapsingSound() const {
  // The audio manager's OnLineStoppedCollapsing, raised when the game manager and its
  // AudioManagerScript exist.
}

void LineScript::TellTutorialHandStarted(engine::Vec3 point) const {
  // With isTutorial set: the tutorial hand's OnStartedDrawingLine(point), once the tutorial's
  // TutorialHandDisplayerScript exists.
  (void)point;
}

void LineScript::TellTutorialHandPoint(engine::Vec3 point) const {
  // With isTutorial set: the tutorial hand's OnUpdateDrawingPoint(point).
  (void)point;
}

void LineScript::TellTutorialHandDone() const {
  // With isTutorial set: the tutorial hand's OnDrawingDone.
}

}  // namespace game
