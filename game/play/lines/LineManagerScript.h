// LineManagerScript: turns the player's drags into drawn lines, and starts the run with the first one.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {

class CleanInputManagerScript;
class DrawingInkTrackerScript;
class MyTouchEventInfo;

/// One per play scene, made by the play manager once the run is made ready and kept across
/// runs. It listens to the input manager's touches and the ink tracker's level:
///
///   INITIALIZE -> IDLE (set-up) -> STARTED_DRAWING_PATH (a DRAG in IDLE or after a stop: a
///   line is made) -> DRAWING_PATH (at once; positions go to the line) -> INK_OVER (no ink left,
///   checked each physics step; positions are ignored) -> STOPPED_DRAWING_PATH (DONE_DRAG,
///   from any state) -> a new line with the next DRAG.
///
/// Every drag starts its line on its first event, and the line takes every position of the
/// events' paths (MyTouchEventInfo::DragPath, or the event's position when it has none), so
/// it begins at the touch-down point and keeps the whole stroke; the line's own spacing rule
/// drops the ones too close together. A DONE_DRAG hands its last positions to the line first,
/// and a stroke that ends before its first DRAG event (a flick) is drawn from its DONE_DRAG's
/// path. A new line takes no positions until it has started (the frame after it is made):
/// until then they wait here, in order, with the drag's end. Lines are children of the
/// manager's object; only the newest is remembered. Drawing the first line of a run starts
/// the run (the play manager's OnGameStarted), and the HUD's drawing animation follows every
/// start and stop.
class LineManagerScript : public engine::Component {
 public:
  enum class LINE_MANAGER_STATE : std::int32_t {
    INITIALIZE = 0,
    IDLE = 1,
    STARTED_DRAWING_PATH = 2,
    DRAWING_PATH = 3,
    INK_OVER = 4,
    STOPPED_DRAWING_PATH = 5,
  };

  /// A line was made (the ink tracker starts spending).
  engine::Event<void()> OnStartedDrawingLine;
  /// A drag ended, whether or not a line was drawn (the ink tracker starts refilling).
  engine::Event<void()> OnStoppedDrawingLine;

  /// Made for every line, at the world origin; its root is named "Line<index>". The template
  /// holds a LineScript in the root or below, whose debriParticles is the debris child.
  engine::Template lineTemplate;

  LINE_MANAGER_STATE CurrentLineManagerState() const { return currentLineManagerState; }
  /// The root of the newest line, or nullptr once it is gone.
  engine::GameObject* CurrentLine() const { return currentLine.Get(); }
  /// The ink level lines are measured against, 0..1: the run's tracker's as last heard, or
  /// full once a line is drawn with no tracker in force (between runs: every run starts with a
  /// full tank, whatever the last one ended with).
  float InkAmount() const { return inkAmount; }
  /// Lines made so far.
  int LineIndex() const { return lineIndex; }

  /// Sets the state and runs its entry actions.
  void ChangeState(LINE_MANAGER_STATE state);

  /// The touch listener: taps are ignored; DONE_DRAG ends the drag; a DRAG starts a line, feeds
  /// the current one or returns to IDLE, by state.
  void TouchEvent(const MyTouchEventInfo& info);
  /// The ink tracker's listener.
  void InkUpdate(float amount);

  /// Set-up: listens to the input manager and the ink tracker (when they exist), full ink.
  void Start() override;
  /// While drawing: listens to the run's ink tracker once it exists (a full tank until then)
  /// and stops the line when the ink is out.
  void FixedUpdate() override;
  /// Hands waiting positions to a line that has just started.
  void Update() override;
  /// Stops listening to the input manager and the ink tracker.
  void OnDestroy() override;

 protected:
  // Hooks for managers that draw without a run (the scripted lines of the tutorial and the
  // story).
  /// The set-up's listening: here the play manager's input manager and the run's ink tracker.
  virtual void SetUpListening();
  /// Whether drawing tells the run: the first line starts it and the HUD follows the drawing.
  virtual bool ReportsToTheRun() const { return true; }
  /// Listens to the play manager's ink tracker in force, when there is one (full ink when not).
  void SubscribeToInkTracker();
  /// The waiting positions and drag end to the current line, once it listens.
  void FlushToLine();
  bool HasWaitingPositions() const { return !waitingPoints.empty() || waitingDragDone; }
  /// The ink check of a physics step while drawing.
  void StopDrawingWhenInkIsOut();

 private:
  void StartANewLine(engine::Vec3 startPosition);
  /// Positions for the current line, kept in order until it listens.
  void Feed(const std::vector<engine::Vec3>& positions);
  /// Tells the HUD's drawing animation, when the HUD screen is up.
  void TellHud(GuiManagerInterface::PLAY_HUD_MENU_ANIMATION_STATES state) const;
  void LineDrawingStartedSound() const;
  void StoppedDrawingLineSound() const;

  LINE_MANAGER_STATE currentLineManagerState = LINE_MANAGER_STATE::INITIALIZE;
  engine::Ref<engine::GameObject> currentLine;
  float inkAmount = 1.0f;
  bool subscribedToInkUpdate = false;
  int lineIndex = 0;
  /// For the current line, not yet handed over (it had not started).
  std::vector<engine::Vec3> waitingPoints;
  bool waitingDragDone = false;
  /// The input manager listened to, so the same one is left at the end.
  engine::Ref<CleanInputManagerScript> inputManager;
};

}  // namespace game
