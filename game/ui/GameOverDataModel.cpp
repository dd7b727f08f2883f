// GameOverDataModel: records a run's time score and diamonds and derives its final score.
#include "game/ui/GameOverDataModel.h"

#include <atomic>
#include <limits>

#include "game/play/common/PlayManagerInterface.h"

namespace game {

namespace {

std::atomic<std::uint64_t> nextRunId{1};

// a + b x c, held at the 64-bit limits: a stored score must never turn negative by wrapping.
std::int64_t SaturatingScore(std::int64_t base, std::int64_t count, std::int64_t multiplier) {
  std::int64_t product = 0;
  if (__builtin_mul_overflow(count, multiplier, &product)) {
    product = ((count < 0) != (multiplier < 0)) ? std::numeric_limits<std::int64_t>::min()
                                                : std::numeric_limits<std::int64_t>::max();
  }
  std::int64_t sum = 0;
  if (__builtin_add_overflow(base, product, &sum)) {
    sum = product < 0 ? std::numeric_limits<std::int64_t>::min() : std::numeric_limits<std::int64_t>::max();
  }
  return sum;
}

}  // namespace

GameOverDataModel::GameOverDataModel() : runId(nextRunId++) {}

void GameOverDataModel::SetScore(std::int64_t value) {
  score = value;
  addedScore = true;
  CheckIfFinalScoreCanBeCalculated();
}

void GameOverDataModel::SetDiamondCount(std::int64_t value) {
  diamondCount = value;
  addedDiamondCount = true;
  CheckIfFinalScoreCanBeCalculated();
}

void GameOverDataModel::CheckIfFinalScoreCanBeCalculated() {
  if (!addedScore || !addedDiamondCount) return;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  const std::int64_t multiplier = playManager ? playManager->DiamondScoreMultiplier() : 0;
  finalScore = SaturatingScore(score, diamondCount, multiplier);
}

}  // namespace game
