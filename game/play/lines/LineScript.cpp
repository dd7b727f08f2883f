// LineScript: the drawn line's life cycle, its collapse from the start, and its solid kept in step with its points.
#include "game/play/lines/LineScript.h"

#include <algorithm>
#include <limits>
#include <memory>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Vec2.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyInterfaceLookup.h"
#include "game/core/MyUtils.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/TutorialHandInterface.h"

namespace game {
namespace {

// One tick of a line's timers.
constexpr double kTickSeconds = 0.01;
// "To the end of the line", for changed segment ranges.
constexpr std::size_t kNoSegmentEnd = std::numeric_limits<std::size_t>::max();

}  // namespace

void LineScript::Start() { ChangeState(LINE_STATE::NONE); }

void LineScript::ChangeState(LINE_STATE state) {
  currentLineState = state;
  switch (state) {
    case LINE_STATE::NONE:
      if (isTutorial) tutorialHandScript = MyInterfaceLookup<TutorialHandInterface>::Find();
      AddPoint.Add(this, &LineScript::AddAPoint);
      DargDone.Add(this, &LineScript::StoppedConstructingLine);
      OnRequestLinePoints.Add(this, &LineScript::RequestLinePoints);
      touchPoints.clear();
      geometryValid = false;
      pieceRendererModel = GetComponent<engine::MeshRenderer>();
      if (pieceRendererModel) spareRenderers.push_back(pieceRendererModel);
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
  if (!AcceptsPoints()) return;
  switch (currentLineState) {
    case LINE_STATE::NONE:
    case LINE_STATE::DEMOLISHED:
    case LINE_STATE::DESTROYED:
      return;
    case LINE_STATE::CAN_START_CONSTRUCTING:
      touchPoints.push_back(drawPosition);
      GeometryPointAppended();
      PointStored(drawPosition, true);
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
      PointStored(drawPosition, false);
      TellTutorialHandPoint(drawPosition);
    }
  }
  BuildMesh();
}

void LineScript::RefreshCollapseInterval() {
  subsequentCollapseTimeInterval = subsequentCollapseTimeMap.Evaluate(DifficultyManagerScript::CurrentLevel());
}

void LineScript::Update() {
  RefreshCollapseInterval();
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
        FirstPointDropped();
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
  Demolishing();
  LineStoppedCollapsingSound();
  ChangeState(LINE_STATE::DEMOLISHED);
}

// ---------------------------------------------------------------------------------------------
// The solid. Smoothing is local: the piece of smoothed curve after point i depends on points
// i-1 to i+2 only, and a box of the mesh on its two smoothed points (and on whether it is the
// first or last, which adds a cap). So a point added at the end changes the last two pieces
// of curve and the boxes from there on, and a point dropped at the start changes the new first
// piece of curve; everything else is kept. Together the meshes are always exactly what
// smoothing and building from all the points gives.

void LineScript::BuildMesh() {
  if (!geometryValid || !GeometryMatchesSettings()) RebuildGeometry();
  PublishGeometry();
}

bool LineScript::GeometryMatchesSettings() const {
  return builtSegmentSize == lineSegmentSize && builtZExtrusion == zExtrusion && builtYExtrusion == yExtrusion;
}

void LineScript::MarkChanged(std::size_t fromSegment, std::size_t toSegment) {
  if (changedFrom >= changedTo) {
    changedFrom = fromSegment;
    changedTo = toSegment;
  } else {
    changedFrom = std::min(changedFrom, fromSegment);
    changedTo = std::max(changedTo, toSegment);
  }
  bandChanged = true;
}

void LineScript::RebuildGeometry() {
  smoothedPoints.clear();
  pieceStart.clear();
  for (std::size_t i = 0; i < touchPoints.size(); ++i) {
    pieceStart.push_back(smoothedPoints.size());
    MyUtils::LineSmoother::AppendPiece(touchPoints, i, lineSegmentSize, smoothedPoints);
  }
  builtSegmentSize = lineSegmentSize;
  builtZExtrusion = zExtrusion;
  builtYExtrusion = yExtrusion;
  geometryValid = true;
  // Numbered afresh: every piece is rebuilt.
  for (const SolidPiece& piece : pieces) RetirePiece(piece);
  pieces.clear();
  firstSegmentNumber = 0;
  changedFrom = 0;
  changedTo = 0;
  MarkChanged(0, kNoSegmentEnd);
}

void LineScript::GeometryPointAppended() {
  const std::size_t n = touchPoints.size();
  if (!geometryValid || !GeometryMatchesSettings() || pieceStart.size() + 1 != n || n < 3) {
    RebuildGeometry();
    return;
  }
  // The old last point's slope now has a neighbour on both sides: the curve before it changes,
  // its own piece gains points, and the new point adds the last one.
  const std::size_t firstChanged = n - 3;
  const std::size_t keptPoints = pieceStart[firstChanged];
  smoothedPoints.resize(keptPoints);
  pieceStart.resize(firstChanged);
  for (std::size_t i = firstChanged; i < n; ++i) {
    pieceStart.push_back(smoothedPoints.size());
    MyUtils::LineSmoother::AppendPiece(touchPoints, i, lineSegmentSize, smoothedPoints);
  }
  // The boxes from the last kept point on, the old end cap among them.
  MarkChanged(firstSegmentNumber + keptPoints, kNoSegmentEnd);
}

void LineScript::GeometryFirstPointRemoved() {
  const std::size_t n = touchPoints.size();
  if (!geometryValid || !GeometryMatchesSettings() || pieceStart.size() != n + 1 || n < 3) {
    RebuildGeometry();
    return;
  }
  // The old second point is the new first: its slope is now one-sided, so its piece of curve
  // moves but keeps its length (that depends only on the distance to the next point).
  const std::size_t dropped = pieceStart[1];
  smoothedPoints.erase(smoothedPoints.begin(), smoothedPoints.begin() + static_cast<std::ptrdiff_t>(dropped));
  pieceStart.erase(pieceStart.begin());
  for (std::size_t& start : pieceStart) start -= dropped;
  scratchPoints.clear();
  MyUtils::LineSmoother::AppendPiece(touchPoints, 0, lineSegmentSize, scratchPoints);
  if (scratchPoints.size() != pieceStart[1]) {
    RebuildGeometry();
    return;
  }
  std::copy(scratchPoints.begin(), scratchPoints.end(), smoothedPoints.begin());
  firstSegmentNumber += dropped;
  // The new first piece's boxes, with the start cap.
  MarkChanged(firstSegmentNumber, firstSegmentNumber + pieceStart[1]);
}

void LineScript::PublishGeometry() {
  if (changedFrom < changedTo) {
    const std::size_t segments = smoothedPoints.size() >= 2 ? smoothedPoints.size() - 1 : 0;
    const std::size_t first = firstSegmentNumber;
    const std::size_t end = firstSegmentNumber + segments;
    const std::size_t firstPiece = first / kSegmentsPerPiece;
    const std::size_t endPiece = segments > 0 ? (end - 1) / kSegmentsPerPiece + 1 : firstPiece;

    // The pieces always cover consecutive numbers: those left without a segment go, their
    // renderers kept for new ones; new ones join at either end and are built whole.
    std::erase_if(pieces, [&](const SolidPiece& piece) {
      if (piece.number >= firstPiece && piece.number < endPiece) return false;
      RetirePiece(piece);
      return true;
    });
    std::vector<SolidPiece> needed;
    needed.reserve(endPiece - firstPiece);
    for (std::size_t number = firstPiece; number < endPiece; ++number) {
      if (!pieces.empty() && number == pieces.front().number) {
        needed.insert(needed.end(), pieces.begin(), pieces.end());
        number = pieces.back().number;
        continue;
      }
      needed.push_back({number, std::make_shared<engine::Mesh>(), NewPieceRenderer(), true});
    }
    pieces = std::move(needed);

    for (SolidPiece& piece : pieces) {
      const std::size_t from = std::max(first, piece.number * kSegmentsPerPiece);
      const std::size_t to = std::min(end, (piece.number + 1) * kSegmentsPerPiece);
      if (!piece.fresh && (to <= changedFrom || from >= changedTo)) continue;
      piece.fresh = false;
      scratch.Clear();
      MyUtils::BuildMeshSegments(scratch, smoothedPoints, from - first, to - first, zExtrusion, yExtrusion);
      scratch.WriteTo(*piece.mesh);
      if (engine::MeshRenderer* renderer = piece.renderer.Get()) renderer->SetMesh(piece.mesh);
    }
    changedFrom = 0;
    changedTo = 0;
  }
  if (bandChanged) {
    bandChanged = false;
    if (auto* collider = GetComponent<engine::MeshCollider>()) collider->SetBand(smoothedPoints, yExtrusion);
  }
}

void LineScript::RetirePiece(const SolidPiece& piece) {
  if (engine::MeshRenderer* renderer = piece.renderer.Get()) {
    renderer->SetMesh(nullptr);
    spareRenderers.push_back(renderer);
  }
}

engine::MeshRenderer* LineScript::NewPieceRenderer() {
  // The template's renderer is the first spare; later pieces draw like it.
  while (!spareRenderers.empty()) {
    engine::MeshRenderer* spare = spareRenderers.back().Get();
    spareRenderers.pop_back();
    if (spare) return spare;
  }
  engine::MeshRenderer* model = pieceRendererModel.Get();
  if (!model) return nullptr;
  auto* renderer = GetGameObject().AddComponent<engine::MeshRenderer>();
  renderer->SetMaterial(model->GetMaterial());
  renderer->SetSortingOrder(model->SortingOrder());
  renderer->SetLayer(model->Layer());
  renderer->SetTint(model->GetTint());
  renderer->SetEdgeOnArea(model->EdgeOnArea());
  renderer->SetTwoSided(model->TwoSided());
  return renderer;
}

engine::MeshPtr LineScript::SolidMesh() const {
  MeshBuilder whole;
  for (const SolidPiece& piece : pieces) {
    const engine::Mesh& mesh = *piece.mesh;
    const int base = static_cast<int>(whole.Vertices().size());
    whole.Vertices().insert(whole.Vertices().end(), mesh.Vertices().begin(), mesh.Vertices().end());
    whole.Normals().insert(whole.Normals().end(), mesh.Normals().begin(), mesh.Normals().end());
    whole.UVs().insert(whole.UVs().end(), mesh.UVs().begin(), mesh.UVs().end());
    const std::vector<int>& triangles = mesh.Triangles();
    for (std::size_t i = 0; i + 2 < triangles.size(); i += 3) {
      whole.AddTriangle(base + triangles[i], base + triangles[i + 1], base + triangles[i + 2]);
    }
  }
  return whole.CreateMesh();
}

// ---------------------------------------------------------------------------------------------
// Calls out to the audio manager and the tutorial's hand, each skipped without its receiver.

void LineScript::LineStartedCollapsingSound() const {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnLineStartedCollapsing.Raise();
}

void LineScript::LineStoppedCollapsingSound() const {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnLineStoppedCollapsing.Raise();
}

void LineScript::TellTutorialHandStarted(engine::Vec3 point) const {
  TutorialHandInterface* hand = isTutorial ? tutorialHandScript.Get() : nullptr;
  if (hand && hand->OnStartedDrawingLine.HasHandlers()) hand->OnStartedDrawingLine.Raise(point);
}

void LineScript::TellTutorialHandPoint(engine::Vec3 point) const {
  TutorialHandInterface* hand = isTutorial ? tutorialHandScript.Get() : nullptr;
  if (hand && hand->OnUpdateDrawingPoint.HasHandlers()) hand->OnUpdateDrawingPoint.Raise(point);
}

void LineScript::TellTutorialHandDone() const {
  TutorialHandInterface* hand = isTutorial ? tutorialHandScript.Get() : nullptr;
  if (hand && hand->OnDrawingDone.HasHandlers()) hand->OnDrawingDone.Raise();
}

}  // namespace game
