// GameServicesManagerCommonInterface: how the game-service wrapper reports each asynchronous result to the game services manager.
#pragma once

#include <string>

#include "game/services/GameServicesPlayerInfoModel.h"
#include "game/services/GameServicesPlayerScoreModel.h"

namespace game {

/// Implemented by GameServicesManagerScript, called by CrossPlatformGameServicesHelper.
class GameServicesManagerCommonInterface {
 public:
  // Virtual, so that an implementer can be destroyed through a pointer to this interface.
  virtual ~GameServicesManagerCommonInterface() = default;

  virtual void SignedIn() = 0;
  virtual void SignInFailed() = 0;
  virtual void SignedOut() = 0;
  virtual void SignOutFailed() = 0;
  virtual void UserClosedLeaderboard() = 0;
  // May arrive while the call that opens the view is still running, so an implementer must be
  // ready for it before asking.
  virtual void FailedLoadingLeaderboard() = 0;
  // This or the failure below ends a score query; the manager then hands the answer to the waiting
  // callback and forgets it.
  virtual void FetchedCurrentUserScore(const GameServicesPlayerScoreModel& score) = 0;
  virtual void FailedFetchingCurrentUserScore() = 0;
  virtual void SubmittedScoreSuccessfully() = 0;
  virtual void ScoreSubmissionFailed() = 0;
  virtual void AchievementUnlockSuccess(const std::string& achievementId) = 0;
  virtual void AchievementUnlockFailed(const std::string& achievementId) = 0;
  virtual void IncrementalAchievementUpdateSuccess(const std::string& achievementId) = 0;
  virtual void IncrementalAchievementUpdateFailed(const std::string& achievementId) = 0;
  // Has no failure counterpart: until it is called, the manager simply has no player info.
  virtual void PlayerInfoUpdated(const GameServicesPlayerInfoModel& info) = 0;
};

}  // namespace game
