// GameServicesTrackerScript: forwards the game manager's game-service requests to the current game services manager.
#pragma once

#include <cstdint>
#include <string>

namespace game {

class GameServicesInterface;

/// A plain object owned by the game manager, subscribed to its six game-service request events
/// when the game services object is made. Each operation raises the current manager's event of
/// the same meaning; without a manager, or without a handler there, nothing happens.
class GameServicesTrackerScript {
 public:
  void ShowAchievements();
  void ShowLeaderboards();
  /// Raises OnTriggerSubmitScore(leaderboardId, score); the callback is not passed on.
  void SubmitScore(const std::string& leaderboardId, std::int64_t score, GameServicesInterface* callback);
  /// Raises OnTriggerUnlockAchievement(achievementId); the callback is not passed on.
  void UnlockAchievement(const std::string& achievementId, GameServicesInterface* callback);
  void GetUserScore(const std::string& leaderboardId, GameServicesInterface* callback);
  void GetUserInfo(GameServicesInterface* callback);
  void SignOut();
};

}  // namespace game
