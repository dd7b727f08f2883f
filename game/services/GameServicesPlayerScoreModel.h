// GameServicesPlayerScoreModel: the player's entry on one leaderboard.
#pragma once

#include <chrono>
#include <cstdint>

namespace game {

struct GameServicesPlayerScoreModel {
  std::int64_t Value = 0;
  std::int64_t Rank = 0;
  std::int32_t Context = 0;
  std::chrono::system_clock::time_point Date{};
};

}  // namespace game
