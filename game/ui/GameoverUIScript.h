// GameoverUIScript: the results screen: counts up the run's scores and marks personal bests.
#pragma once

#include <cstdint>
#include <optional>

#include "engine/anim/Animator.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/ui/UIText.h"
#include "game/ui/GameOverDataModel.h"

namespace game {

/// On the game-over screen. Each time it becomes active it takes the GUI manager's results of
/// the run, shows the time score, and counts the diamonds up one by one (after 0.5 s, one every
/// 0.05 s of game time), the final score rising by the diamond multiplier each step, until the
/// texts read DiamondCount and FinalScore.
///
/// A high-score run adds one to the stored personal-best counter and, at the 1st, 2nd, 3rd and
/// 10th personal best, reports the matching achievement. A run is counted once: the screen
/// becoming active again for the same results (a screen opened above it and closed) counts
/// nothing more.
///
/// The open animation ends with an animation event named kAnimationEventFunction whose int
/// parameter is an ANIMATION_STATE value; it then sets "isHighscore" or "isNotHighScore".
class GameoverUIScript : public engine::Component {
 public:
  enum class ANIMATION_STATE : std::int32_t { OPEN_COMPLETED = 0 };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvent";

  /// Missing texts are skipped.
  engine::Ref<engine::UIText> score;
  engine::Ref<engine::UIText> diamondsCount;
  engine::Ref<engine::UIText> finalScore;

  /// The results being shown; empty before the first run has ended.
  const std::optional<GameOverDataModel>& GameOverData() const { return gameOverData; }
  std::int64_t TempScoreInflater() const { return tempScoreInflater; }
  std::int64_t TempDiamondInflater() const { return tempDiamondInflater; }

  /// The steps of each showing, over these results: OnEnable runs them with the GUI manager's
  /// results of the last run (and shows nothing when there are none).
  void ShowResults(const GameOverDataModel& results);

  /// OPEN_COMPLETED sets "isHighscore" true for a high score, else "isNotHighScore" true (the
  /// other one false, so a later run's screen branches afresh).
  void HandleAnimationEvent(ANIMATION_STATE state);

  /// The achievement a personal-best count earns: the 1st, 2nd, 3rd and 10th; nullptr otherwise.
  static const char* PersonalBestAchievement(int personalBestCount);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Animator* ScreenAnimator() const;
  void OnAnimatorEvent(const engine::AnimationEvent& event);
  engine::Routine StartRollingScores();
  void UpdateScoresAndDiamonds(std::int64_t diamonds, std::int64_t multiplier);
  void CountPersonalBest();
  /// Raises the game services manager's OnTriggerUnlockAchievement, when it is there.
  static void ReportAchievement(const char* achievementId);

  std::optional<GameOverDataModel> gameOverData;
  std::int64_t tempScoreInflater = 0;
  std::int64_t tempDiamondInflater = 0;
  std::optional<std::uint64_t> countedRunId;  // the run whose personal best was counted
  engine::RoutineHandle rolling;
  engine::Ref<engine::Animator> listenedAnimator;
};

}  // namespace game
