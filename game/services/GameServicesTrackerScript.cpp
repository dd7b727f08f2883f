// GameServicesTrackerScript: one hop per request, from the game manager's event to the manager's.
#include "game/services/GameServicesTrackerScript.h"

#include "game/services/GameServicesManagerScript.h"

namespace game {

// Passes requests on to the current GameServicesManagerScript by raising the event that matches
// each one. The manager is looked up at every call and nothing is stored here. With no manager, or
// no handler on the event, a request is dropped silently and its callback, if it has one, hears
// nothing. Whether a raised request is carried out is then up to the manager and its state.
void GameServicesTrackerScript::ShowAchievements() {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnTriggerShowAchievements.HasHandlers()) manager->OnTriggerShowAchievements.Raise();
}

void GameServicesTrackerScript::ShowLeaderboards() {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnTriggerShowLeaderboards.HasHandlers()) manager->OnTriggerShowLeaderboards.Raise();
}

// The callback is ignored: the outcome reaches only the manager, which returns to idle on success
// and failure alike.
void GameServicesTrackerScript::SubmitScore(const std::string& leaderboardId, std::int64_t score,
                                            GameServicesInterface* /*callback*/) {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnTriggerSubmitScore.HasHandlers()) manager->OnTriggerSubmitScore.Raise(leaderboardId, score);
}

// The callback is unused here too; a confirmed unlock shows in MyPrefs.
void GameServicesTrackerScript::UnlockAchievement(const std::string& achievementId,
                                                  GameServicesInterface* /*callback*/) {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnTriggerUnlockAchievement.HasHandlers()) manager->OnTriggerUnlockAchievement.Raise(achievementId);
}

// The callback must outlive this call, because the manager keeps the pointer until the score or a
// failure arrives.
void GameServicesTrackerScript::GetUserScore(const std::string& leaderboardId, GameServicesInterface* callback) {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnRequestCurrentUserScore.HasHandlers()) {
    manager->OnRequestCurrentUserScore.Raise(leaderboardId, callback);
  }
}

// Unlike a score, the info is answered before this returns, from what the manager already holds.
void GameServicesTrackerScript::GetUserInfo(GameServicesInterface* callback) {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnRequestCurrentUserInfo.HasHandlers()) manager->OnRequestCurrentUserInfo.Raise(callback);
}

// Has an effect only while the manager is signed in and idle.
void GameServicesTrackerScript::SignOut() {
  GameServicesManagerScript* manager = GameServicesManagerScript::Current();
  if (manager && manager->OnTriggerSignOut.HasHandlers()) manager->OnTriggerSignOut.Raise();
}

}  // namespace game
