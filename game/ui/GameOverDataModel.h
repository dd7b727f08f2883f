// GameOverDataModel: the numbers of one finished run, as the results screen shows them.
#pragma once

#include <cstdint>

namespace game {

/// Created and filled by the GUI manager when a run ends for good. Setting Score or DiamondCount
/// records the value and, once both have been set, recomputes
///   FinalScore = Score + DiamondCount x the play manager's DiamondScoreMultiplier
/// (the multiplier is read at that moment; 0 without a play manager). FinalScore can also be set
/// directly.
///
/// Each model made by the constructor gets a new RunId; copies keep it, so a screen can tell a
/// run it has already shown from a new one.
class GameOverDataModel {
 public:
  GameOverDataModel();

  std::int64_t Score() const { return score; }
  void SetScore(std::int64_t value);
  std::int64_t DiamondCount() const { return diamondCount; }
  void SetDiamondCount(std::int64_t value);
  std::int64_t FinalScore() const { return finalScore; }
  void SetFinalScore(std::int64_t value) { finalScore = value; }
  /// The final score beat the stored best (evaluated by the GUI manager before storing it).
  bool IsHighScore() const { return isHighScore; }
  void SetIsHighScore(bool value) { isHighScore = value; }

  bool AddedScore() const { return addedScore; }
  bool AddedDiamondCount() const { return addedDiamondCount; }
  std::uint64_t RunId() const { return runId; }

  /// Recomputes FinalScore once both Score and DiamondCount have been set; the sum saturates at
  /// the 64-bit limits rather than wrap.
  void CheckIfFinalScoreCanBeCalculated();

 private:
  std::int64_t score = 0;
  std::int64_t diamondCount = 0;
  std::int64_t finalScore = 0;
  bool isHighScore = false;
  bool addedScore = false;
  bool addedDiamondCount = false;
  std::uint64_t runId = 0;
};

}  // namespace game
