// GameServicesInterface: answers of game-service queries (scores and player info).
#pragma once

#include "game/services/GameServicesPlayerInfoModel.h"
#include "game/services/GameServicesPlayerScoreModel.h"

namespace game {

/// Implemented by callers of score and player queries, such as the GUI manager.
class GameServicesInterface {
 public:
  virtual ~GameServicesInterface() = default;
  virtual void CurrentPlayerScore(const GameServicesPlayerScoreModel& score) = 0;
  virtual void FailedFetchingPlayerScore() = 0;
  virtual void CurrentPlayerInfo(const GameServicesPlayerInfoModel& info) = 0;
  virtual void FailedFetchingPlayerInfo() = 0;
};

}  // namespace game
