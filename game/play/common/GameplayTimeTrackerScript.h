// GameplayTimeTrackerScript: the run's time score, in hundredths of a second of play.
#pragma once

#include <cstdint>
#include <string>

#include "engine/runtime/Event.h"

namespace game {

/// A plain per-run object owned by the play manager, which steps it once per physics step while
/// the run is being played. One second of play adds 100 to the score, or `multiplier` times
/// that while the GUI manager reports the time-multiplier power-up active.
class GameplayTimeTrackerScript {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    START_TIMER = 1,
    STOP_TIMER = 2,
    PAUSE_TIMER = 3,
    RESUME_TIMER = 4,
    UPDATING_TIMER = 5,
    NONE = 6,
  };

  /// Raised after every counted step with the score written as at least eight digits
  /// ("00001400"); the HUD shows it.
  engine::Event<void(const std::string&)> OnGameplayTimeUpdate;
  /// Answers GetCurrentPlayedTime; the results read the run's score through it.
  engine::Event<std::int64_t()> RequestCurrentPlayedTime;

  /// Starts at zero, not counting (NONE).
  explicit GameplayTimeTrackerScript(int multiplier);
  GameplayTimeTrackerScript(const GameplayTimeTrackerScript&) = delete;
  GameplayTimeTrackerScript& operator=(const GameplayTimeTrackerScript&) = delete;

  STATE CurrentState() const { return currentState; }
  /// START_TIMER and RESUME_TIMER pass on to UPDATING_TIMER; STOP_TIMER and PAUSE_TIMER to NONE;
  /// INITIALIZE clears the time. Starting again does not clear it.
  void ChangeState(STATE state);

  /// One physics step of `fixedDeltaTime` seconds; counts only in UPDATING_TIMER.
  void OnUpdate(float fixedDeltaTime);

  /// The time score: seconds of (multiplied) play times 100, truncated.
  std::int64_t GetCurrentPlayedTime() const;
  /// `multiplier` while the time multiplier is active, else 1.
  int GetMultiplier() const;
  /// Kept for callers that stop the timer directly; stopping is STOP_TIMER.
  void StopTimer() {}

  /// The score text as the HUD shows it: decimal, zero-padded to eight digits.
  static std::string FormatScore(std::int32_t score);

 private:
  STATE currentState = STATE::INITIALIZE;
  int multiplier = 1;
  /// Seconds of play, already multiplied. Single precision on purpose: long runs lose the odd
  /// hundredth exactly as the score always has.
  float elapsedTimeF = 0.0f;
};

}  // namespace game
