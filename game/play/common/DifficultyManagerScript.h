// DifficultyManagerScript: turns a run's playing time and caught diamonds into the difficulty level.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"

namespace game {

class PlayManagerInterface;

/// On the difficulty manager object, which the play manager makes once and keeps across runs.
/// Every spawner and timer of the play scene reads the level L (`currentDifficultyLevel`, or
/// CurrentLevel() from anywhere) each step and looks its own curves up at it.
///
/// A run: OnCanStartEvaluatingDifficulty -> START_EVALUATING_DIFFICULTY, and on the next
/// physics step the game clock is taken as the run's start (EVALUATING_DIFFICULTY). While
/// evaluating, each physics step sets `timePlayed` (whole seconds of game clock since the start)
/// and, while L has not passed `maxDifficultyLevel`, L := the larger of the two threshold curves
/// at the time played and at the diamonds caught. Pause and resume only stop and restart the
/// evaluation: the start is never moved, so game-clock time spent waiting on the second-chance
/// offer counts once the run resumes, while a pause (time scale 0) stops the clock itself.
/// OnStopEvaluatingDifficulty stores the run's time in the lifetime statistics, reports the
/// playing-time achievements and re-initializes (IDLE). L is never reset: between runs it keeps
/// the last run's value until the next evaluation.
///
/// Nothing is stepped unless the play manager answers OnRequestIfGameIsPaused, and answers false.
class DifficultyManagerScript : public engine::Component {
 public:
  enum class DIFFICULTY_MANAGER_STATE : std::int32_t {
    INITILAIZING = 0,
    IDLE = 1,
    START_EVALUATING_DIFFICULTY = 2,
    RESUME_EVALUATING_DIFFICULTY = 3,
    PAUSE_EVALUATING_DIFFICULTY = 4,
    STOP_EVALUATING_DIFFICULTY = 5,
    EVALUATING_DIFFICULTY = 6,
  };

  /// Raised by the play manager (after HasHandlers()); the manager's own handlers listen.
  engine::Event<void()> OnCanStartEvaluatingDifficulty;
  engine::Event<void()> OnPauseEvaluatingDifficulty;
  engine::Event<void()> OnResumeEvaluatingDifficulty;
  engine::Event<void()> OnStopEvaluatingDifficulty;

  /// Evaluation stops once the level exceeds this.
  float maxDifficultyLevel = 5.0f;
  /// L, read directly by the other play pieces. Keep it within 0 .. maxDifficultyLevel: every
  /// consumer's curve is indexed by it.
  float currentDifficultyLevel = 0.0f;
  /// Diamonds caught in the run -> level, and whole seconds played -> level.
  engine::Curve diamondThresholdForDiffcultyIncreaseMap;
  engine::Curve playTimeThresholdForDiffcultyIncreaseMap;
  /// Level -> the ink tracker's refill per physics step, and per caught diamond.
  engine::Curve difficutyWithTimeIncreaseMap;
  engine::Curve difficutyOnDiamondCatchTimeIncreaseMap;

  DIFFICULTY_MANAGER_STATE CurrentDifficultyManagerState() const { return currentDifficultyManagerState; }
  /// Does not run the state's entry action.
  void SetCurrentDifficultyManagerState(DIFFICULTY_MANAGER_STATE state) { currentDifficultyManagerState = state; }

  /// Whole seconds of the current run (the last run's until the next start).
  std::int64_t TimePlayed() const { return timePlayed; }
  float NumberOfDiamondsCatched() const { return numberOfDiamondsCatched; }
  /// The game clock (scaled seconds) when the run's evaluation began.
  double GameStartTime() const { return gameStartTime; }

  /// Stores the state and runs its entry action (see the class comment).
  void ChangeState(DIFFICULTY_MANAGER_STATE state);
  /// Attaches the four handlers to their events and ADiamondCatched to the play manager's
  /// OnADiamondEarnedUpdate, each only when not attached yet; clears the run's counts (not L).
  void Initialize();

  void CanStartEvaluatingDifficulty() { ChangeState(DIFFICULTY_MANAGER_STATE::START_EVALUATING_DIFFICULTY); }
  void PauseEvaluatingDifficulty() { ChangeState(DIFFICULTY_MANAGER_STATE::PAUSE_EVALUATING_DIFFICULTY); }
  void ResumeEvaluatingDifficulty() { ChangeState(DIFFICULTY_MANAGER_STATE::RESUME_EVALUATING_DIFFICULTY); }
  void StopEvaluatingDifficulty() { ChangeState(DIFFICULTY_MANAGER_STATE::STOP_EVALUATING_DIFFICULTY); }
  /// One more diamond caught in this run.
  void ADiamondCatched() { numberOfDiamondsCatched += 1.0f; }

  /// L := max(time curve(timePlayed), diamond curve(diamonds caught)).
  void DifficultyAlgorithm();

  /// The playing-time achievement a run of `timePlayed` seconds earns (the hour one alone when
  /// both apply), or nullptr.
  static const char* PlayTimeAchievement(std::int64_t timePlayed);

  /// The play manager's difficulty manager, or nullptr.
  static DifficultyManagerScript* Current();
  /// Its level, or 0 when there is none.
  static float CurrentLevel();

  /// Initializes on the object's first activation, so the play manager's first raise finds the
  /// handlers however soon it comes.
  void Awake() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void OnStateChanged();
  void StoreRunAndReportAchievements();

  DIFFICULTY_MANAGER_STATE currentDifficultyManagerState = DIFFICULTY_MANAGER_STATE::INITILAIZING;
  double gameStartTime = 0.0;
  std::int64_t timePlayed = 0;
  float numberOfDiamondsCatched = 0.0f;
  // Cleared on initialization as they always were; nothing reads them.
  float diamondCountWhilePreviousDifficultyRaise = 0.0f;
  float playTimeWhilePreviousDifficultyRaise = 0.0f;
  /// The play manager whose OnADiamondEarnedUpdate ADiamondCatched is attached to.
  engine::Ref<PlayManagerInterface> playManager;
};

}  // namespace game
