// LineScript: one drawn line: its points, its solid mesh and collider, its life and its collapse.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/render/Mesh.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec3.h"
#include "game/core/MeshBuilder.h"

namespace engine {
class MeshCollider;
class MeshRenderer;
}  // namespace engine

namespace game {

class TutorialHandInterface;

/// On the line child of a line object (a root with LineParentScript, this child with a mesh
/// renderer and a mesh collider, and a debris child with a particle system). The line manager
/// feeds it drag positions through AddPoint and ends the drag with DargDone.
///
/// Life: NONE -> CAN_START_CONSTRUCTING (before the first frame) -> CONSTRUCTING (first point)
/// -> COMPLETED_CONSTRUCTING (drag ended) -> COLLAPSING (its life is out; also straight from
/// CONSTRUCTING) -> DEMOLISHED -> DESTROYED (fewer than two points left). While collapsing it
/// drops its first point every collapse interval, with the debris following the start; a late
/// DargDone sends it back to COMPLETED_CONSTRUCTING until the running interval is out.
///
/// Times are ticks: one tick is a 0.01 s wait of scaled game time (one frame at up to 100
/// frames per second), so a paused game freezes every line.
///
/// The points are world positions (the line child sits at its root's origin, which is the
/// world origin), used directly as mesh vertices. Each accepted drag position re-smooths the
/// points and rebuilds the solid and the collider band; the result is always what smoothing and
/// building from all points gives (MyUtils::BuildMesh), but only the parts next to a changed end
/// are recomputed. The solid is drawn in pieces of kSegmentsPerPiece smoothed segments, each
/// its own mesh on its own MeshRenderer (the template's renderer and copies of it on this
/// object), so a long line's event rewrites one small mesh rather than the whole solid.
class LineScript : public engine::Component {
 public:
  enum class LINE_STATE : std::int32_t {
    NONE = 0,
    CAN_START_CONSTRUCTING = 1,
    CONSTRUCTING = 2,
    COMPLETED_CONSTRUCTING = 3,
    COLLAPSING = 4,
    DEMOLISHED = 5,
    DESTROYED = 6,
  };

  /// A drag position for the line (AddAPoint listens from the line's start on).
  engine::Event<void(engine::Vec3)> AddPoint;
  /// The drag ended (StoppedConstructingLine listens).
  engine::Event<void()> DargDone;
  /// Answers the stored points.
  engine::Event<std::vector<engine::Vec3>()> OnRequestLinePoints;

  // Settings, set on the template.
  /// The debris child, moved along the collapsing start.
  engine::Ref<engine::GameObject> debriParticles;
  /// Ticks from the first point until the collapse starts.
  float maxTimeBeforeCollapsing = 0.0f;
  /// Ticks between two collapse steps, as a function of the difficulty level (read every frame
  /// into subsequentCollapseTimeInterval).
  engine::Curve subsequentCollapseTimeMap;
  float subsequentCollapseTimeInterval = 0.0f;
  /// World units (x and y only): a drag position this close to the last stored point is not
  /// stored.
  float minPointDifferenceToIgnore = 0.0f;
  /// World units between smoothed samples.
  float lineSegmentSize = 0.1f;
  /// World units: half the solid's depth, and its thickness below the drawn curve.
  float zExtrusion = 0.0f;
  float yExtrusion = 0.0f;
  /// A tutorial line reports to the tutorial's hand.
  bool isTutorial = false;
  /// The tutorial's hand, looked up as the line starts when isTutorial is set.
  engine::Ref<TutorialHandInterface> tutorialHandScript;

  LINE_STATE CurrentLineState() const { return currentLineState; }
  /// The running timer, ticks.
  float CurrentElapsedTime() const { return currentElapsedTime; }
  /// The stored drag positions, oldest first.
  const std::vector<engine::Vec3>& TouchPoints3D() const { return touchPoints; }
  /// The smoothed points the solid and the collider are built from, as of the last rebuild.
  const std::vector<engine::Vec3>& SmoothedPoints() const { return smoothedPoints; }
  /// The whole solid as one mesh: the pieces' meshes joined in order (a copy, for checks).
  engine::MeshPtr SolidMesh() const;

  /// Smoothed segments drawn by one mesh.
  static constexpr std::size_t kSegmentsPerPiece = 128;

  /// Sets the state and runs its entry actions (some pass on to the next state at once).
  void ChangeState(LINE_STATE state);

  /// A drag position: the first one starts the line's life; later ones are stored when far
  /// enough from the last one; the mesh is rebuilt either way. Ignored before the start and
  /// once demolished.
  void AddAPoint(engine::Vec3 drawPosition);
  /// The drag ended, in any state.
  void StoppedConstructingLine() { ChangeState(LINE_STATE::COMPLETED_CONSTRUCTING); }
  std::vector<engine::Vec3> RequestLinePoints() { return touchPoints; }

  /// Smooths the points, builds the solid and hands it to the renderer and the collider.
  void BuildMesh();

  /// Enters NONE: listens to its events and moves back to its root's origin.
  void Start() override;
  /// The collapse interval at the difficulty manager's level (0 without one), then the timer
  /// checks.
  void Update() override;

 protected:
  // Hooks for line variants that draw or collide in more ways than the solid (the scripted
  // lines of the tutorial and the story); the live line does nothing more in them.
  /// Whether drag positions are taken at all.
  virtual bool AcceptsPoints() const { return true; }
  /// A drag position was stored; `first` for the one that started the line.
  virtual void PointStored(engine::Vec3 point, bool first) {
    (void)point;
    (void)first;
  }
  /// The collapse dropped the first point and at least two are left.
  virtual void FirstPointDropped() {}
  /// The line is about to be demolished.
  virtual void Demolishing() {}
  /// Brings subsequentCollapseTimeInterval up to date, each frame before the timer checks: here
  /// from the difficulty curve.
  virtual void RefreshCollapseInterval();

 private:
  engine::Routine Timer();
  void StartTimer();
  void Demolish();

  // Calls out to the audio manager and the tutorial's hand, each skipped while its receiver is
  // missing.
  void LineStartedCollapsingSound() const;
  void LineStoppedCollapsingSound() const;
  void TellTutorialHandStarted(engine::Vec3 point) const;
  void TellTutorialHandPoint(engine::Vec3 point) const;
  void TellTutorialHandDone() const;

  // Keeping the smoothed points and the solid in step with touchPoints.
  void RebuildGeometry();
  void GeometryPointAppended();
  void GeometryFirstPointRemoved();
  bool GeometryMatchesSettings() const;
  void MarkChanged(std::size_t fromSegment, std::size_t toSegment);
  void PublishGeometry();
  struct SolidPiece;
  void RetirePiece(const SolidPiece& piece);
  engine::MeshRenderer* NewPieceRenderer();

  LINE_STATE currentLineState = LINE_STATE::NONE;
  float currentElapsedTime = 0.0f;
  std::vector<engine::Vec3> touchPoints;
  engine::RoutineHandle timer;

  // SmoothLine(touchPoints), with where each point's piece of it begins, as of the settings
  // below; valid only while `geometryValid`.
  std::vector<engine::Vec3> smoothedPoints;
  std::vector<std::size_t> pieceStart;
  float builtSegmentSize = 0.0f;
  float builtZExtrusion = 0.0f;
  float builtYExtrusion = 0.0f;
  bool geometryValid = false;

  // The solid's pieces. Segments are numbered from the line's first ever smoothed point, so
  // dropping points at the start leaves the later pieces as they are: smoothed segment i is
  // number firstSegmentNumber + i, and piece k draws the numbers [k, k + 1) * kSegmentsPerPiece.
  struct SolidPiece {
    std::size_t number = 0;
    engine::MeshPtr mesh;
    engine::Ref<engine::MeshRenderer> renderer;
    bool fresh = false;  ///< never built
  };
  std::vector<SolidPiece> pieces;
  std::size_t firstSegmentNumber = 0;
  /// Segment numbers changed since the solid was last handed out; empty when from >= to.
  std::size_t changedFrom = 0;
  std::size_t changedTo = 0;
  bool bandChanged = false;
  /// The template's renderer, which new pieces copy; renderers of dropped pieces wait here.
  engine::Ref<engine::MeshRenderer> pieceRendererModel;
  std::vector<engine::Ref<engine::MeshRenderer>> spareRenderers;
  MeshBuilder scratch;
  std::vector<engine::Vec3> scratchPoints;
};

}  // namespace game
