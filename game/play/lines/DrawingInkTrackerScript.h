// DrawingInkTrackerScript: the ink level, spent while a line is drawn and refilled otherwise.
#pragma once

#include <cstdint>

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace game {

class LineManagerScript;
class PlayManagerInterface;

/// A plain per-run object owned by the play manager, which steps it once per physics step while
/// the run is being played. The level runs from 0 (empty) to 1 (full); it is measured in steps,
/// not line length, so a drag that stands still costs as much as one that moves.
///
/// It listens to the line manager (made before it: drawing the first line is what starts the
/// run, so a run's first line costs nothing) and to the play manager's diamond catches. Each
/// step the refill rates follow the difficulty manager's two curves at the current level; while
/// the ink-refill power-up is active the level rises by 3 x withTimeIncrease, drawing or not.
class DrawingInkTrackerScript {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    IDLE = 1,
    DRAWING_LINE = 2,
    NOT_DRAWING_LINE = 3,
    GAME_QUIT = 4,
  };

  /// The level after every change, also when clamping left it where it was.
  engine::Event<void(float)> OnInkAmountUpdate;

  /// Per physics step: the drop while drawing, the base refill (and base of the power-up
  /// refill), and the base gain per caught diamond.
  float defaultDecrease = 0.005f;
  float withTimeIncrease = 0.001f;
  float onDiamondCatchIncrease = 0.2f;

  /// A full tank in IDLE, listening for catches and drawing.
  DrawingInkTrackerScript();
  /// Removes its listeners if OnStop has not.
  ~DrawingInkTrackerScript();
  DrawingInkTrackerScript(const DrawingInkTrackerScript&) = delete;
  DrawingInkTrackerScript& operator=(const DrawingInkTrackerScript&) = delete;

  STATE CurrentState() const { return currentState; }
  float FillPercentage() const { return fillPercentage; }
  /// The refill per step and the gain per diamond in force.
  float CurrentWithTimeIncrease() const { return currentWithTimeIncrease; }
  float CurrentOnDiamondCatchIncrease() const { return currentOnDiamondCatchIncrease; }
  /// INITIALIZE refills the tank, installs the listeners and passes on to IDLE; GAME_QUIT
  /// removes the listeners. The drawing states have no entry actions.
  void ChangeState(STATE state);

  /// One physics step (its length is not used: every rate is per step).
  void OnUpdate(float fixedDeltaTime);
  /// The play elements are going away.
  void OnStop() { ChangeState(STATE::GAME_QUIT); }

  /// The line manager's drawing notifications.
  void StartedDrawingLine() { ChangeState(STATE::DRAWING_LINE); }
  void StoppedDrawingLine() { ChangeState(STATE::NOT_DRAWING_LINE); }
  /// A caught diamond tops the tank up, in any state.
  void HeroCaughtADiamond() { UpdateInkAmount(currentOnDiamondCatchIncrease); }

  /// The only way the level changes: adds, clamps to [0, 1], announces.
  void UpdateInkAmount(float amount);

 private:
  void Listen(bool listen);
  bool InkRefillActive() const;

  /// The refill rates for the difficulty level in force.
  void ReadDifficulty();

  STATE currentState = STATE::INITIALIZE;
  float currentWithTimeIncrease = 0.001f;
  float currentOnDiamondCatchIncrease = 0.2f;
  float fillPercentage = 1.0f;
  bool listening = false;
  engine::Ref<PlayManagerInterface> playManager;
  /// The line manager listened to, so the same one is left.
  engine::Ref<LineManagerScript> lineManager;
};

}  // namespace game
