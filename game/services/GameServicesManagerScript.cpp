// GameServicesManagerScript: the entry actions, the operations and what each result of the wrapper does.
#include "game/services/GameServicesManagerScript.h"

#include <utility>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameManagerInterface.h"
#include "game/core/MyPrefs.h"
#include "game/services/CrossPlatformGameServicesHelper.h"
#include "game/services/GameServicesInterface.h"

namespace game {

// Carries requests from the manager's events to the CrossPlatformGameServicesHelper and turns the
// answers into states. An operation changes the state, calls the helper or does both; the helper
// answers through the GameServicesManagerCommonInterface overrides, sometimes before the call has
// returned. Most code here therefore sets its state or callback before it calls the helper. Awake
// has to run first, since it makes the helper; after OnDestroy the helper is null and operations
// send nothing.
GameServicesManagerScript::GameServicesManagerScript() = default;

// Defined here and not in the header, because destroying the unique_ptr needs the complete
// CrossPlatformGameServicesHelper, which the header only declares.
GameServicesManagerScript::~GameServicesManagerScript() = default;

GameServicesManagerScript* GameServicesManagerScript::Current() {
  // Without a runtime the game manager is not asked for at all.
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  const GameManagerInterface* gameManager = GameManagerInterface::Instance();
  return gameManager ? gameManager->CurrentGameServicesManagerScript() : nullptr;
}

void GameServicesManagerScript::ReportAchievement(const char* achievementId) {
  // The event takes a std::string, which must not be built from a null pointer.
  if (!achievementId) return;
  GameServicesManagerScript* manager = Current();
  if (manager && manager->OnTriggerUnlockAchievement.HasHandlers()) manager->OnTriggerUnlockAchievement.Raise(achievementId);
}

void GameServicesManagerScript::Awake() {
  helper = std::make_unique<CrossPlatformGameServicesHelper>();
  helper->Initialize(this);
  // The state already has this value; the call is made for its entry action, which signs in. The
  // helper must exist by now, or that action would do nothing.
  ChangeState(STATE::YET_TO_SIGN_IN);
  // A sign-in answer that arrives before this line is still handled, since it comes through the
  // interface and not through these events.
  Bind(true);
}

void GameServicesManagerScript::OnDestroy() {
  // Handlers go first, so that no event reaches an operation while the helper is being taken down.
  Bind(false);
  // The client's later answers find the wrapper gone and are dropped.
  helper.reset();
  // A score query still waiting is dropped without an answer to its callback.
  currentGameServicesInterfaceCallback = nullptr;
}

void GameServicesManagerScript::Bind(bool bind) {
  // Makes repeated calls harmless: a second Bind(true) would add every handler twice, and a
  // Bind(false) without a binding has nothing to remove.
  if (bind == bound) return;
  bound = bind;
  if (bind) {
    OnTriggerShowAchievements.Add(this, &GameServicesManagerScript::TriggerShowAchievements);
    OnTriggerShowLeaderboards.Add(this, &GameServicesManagerScript::TriggerShowLeaderboards);
    OnTriggerSubmitScore.Add(this, &GameServicesManagerScript::TriggerSubmitScore);
    OnTriggerUnlockAchievement.Add(this, &GameServicesManagerScript::TriggerUnlockAchievement);
    OnTriggerSignOut.Add(this, &GameServicesManagerScript::TriggerSignOut);
    OnRequestCurrentUserScore.Add(this, &GameServicesManagerScript::RequestCurrentUserScore);
    OnRequestCurrentUserInfo.Add(this, &GameServicesManagerScript::RequestCurrentUserInfo);
  } else {
    // Mirrors the list above; an event added there needs its Remove here.
    OnTriggerShowAchievements.Remove(this, &GameServicesManagerScript::TriggerShowAchievements);
    OnTriggerShowLeaderboards.Remove(this, &GameServicesManagerScript::TriggerShowLeaderboards);
    OnTriggerSubmitScore.Remove(this, &GameServicesManagerScript::TriggerSubmitScore);
    OnTriggerUnlockAchievement.Remove(this, &GameServicesManagerScript::TriggerUnlockAchievement);
    OnTriggerSignOut.Remove(this, &GameServicesManagerScript::TriggerSignOut);
    OnRequestCurrentUserScore.Remove(this, &GameServicesManagerScript::RequestCurrentUserScore);
    OnRequestCurrentUserInfo.Remove(this, &GameServicesManagerScript::RequestCurrentUserInfo);
  }
}

void GameServicesManagerScript::ChangeState(STATE state) {
  // Stored before the action runs, because the action reads it and may replace it. Entering
  // SIGNED_IN stores 1, the nested call stores 3, and the outer call returns with the state at 3.
  currentState = state;
  OnStateChanged();
}

void GameServicesManagerScript::OnStateChanged() {
  switch (currentState) {
    case STATE::YET_TO_SIGN_IN:
      if (helper) helper->SignIn();
      break;
    case STATE::SIGNED_IN:
      ChangeState(STATE::SIGNED_IN_AND_IDLE);
      break;
    case STATE::REQUSETED_SIGNOUT:
      if (helper) helper->SignOut();
      break;
    case STATE::SHOW_LEADERBOARD_REQUESTED:
      if (helper) helper->ShowLeaderboards();
      // A view that failed to open has answered within the call and left this state; waiting
      // in SHOWING_LEADERBOARD then would be for a close that never comes.
      if (currentState == STATE::SHOW_LEADERBOARD_REQUESTED) ChangeState(STATE::SHOWING_LEADERBOARD);
      break;
    case STATE::SHOW_ACHIEVEMENTS_REQUESTED:
      if (helper) helper->ShowAchievements();
      // Goes back to idle without waiting, since the interface has no answer for a closed
      // achievements view.
      ChangeState(STATE::SIGNED_IN_AND_IDLE);
      break;
    // The other states only wait. Score and unlock requests are sent by their Trigger methods,
    // which have the arguments an entry action lacks.
    default:
      break;
  }
}

void GameServicesManagerScript::TriggerShowLeaderboards() {
  // In any other state the request is dropped, not kept for later; a second one while the view is
  // open does nothing.
  if (currentState == STATE::SIGNED_IN_AND_IDLE) ChangeState(STATE::SHOW_LEADERBOARD_REQUESTED);
}

void GameServicesManagerScript::TriggerShowAchievements() {
  if (currentState == STATE::SIGNED_IN_AND_IDLE) ChangeState(STATE::SHOW_ACHIEVEMENTS_REQUESTED);
}

void GameServicesManagerScript::TriggerSignOut() {
  // Calls the helper without entering REQUSETED_SIGNOUT, so the state stays idle until SignedOut()
  // arrives. A failed sign-out leaves it idle, as SignOutFailed() does nothing.
  if (currentState == STATE::SIGNED_IN_AND_IDLE && helper) helper->SignOut();
}

void GameServicesManagerScript::TriggerSubmitScore(const std::string& leaderboardId, std::int64_t score) {
  // Set before sending: an answer given within SubmitScore returns the state to idle, and setting
  // it afterwards would overwrite that.
  ChangeState(STATE::SUBMIT_SCORE_REQUESTED);
  // Sends the run details as last set, so SetRunDetails has to come before the submission it
  // belongs to.
  if (helper) helper->SubmitScore(leaderboardId, score, runDetails);
}

void GameServicesManagerScript::TriggerUnlockAchievement(const std::string& achievementId) {
  // Before the helper's call for the same reason as in TriggerSubmitScore.
  ChangeState(STATE::UNLOCK_ACHIEVEMENT_REQUESTED);
  if (helper) helper->UnlockAchievement(achievementId);
}

void GameServicesManagerScript::RequestCurrentUserScore(const std::string& leaderboardId,
                                                        GameServicesInterface* callback) {
  // Stored before asking, so that an answer within the call finds it. A null callback is accepted;
  // the answer then goes nowhere.
  currentGameServicesInterfaceCallback = callback;
  if (helper) helper->GetCurrentScore(leaderboardId);
}

void GameServicesManagerScript::RequestCurrentUserInfo(GameServicesInterface* callback) {
  if (!callback) return;
  // Served from the last PlayerInfoUpdated(); neither the helper nor the state is involved.
  if (playerInfoModel) callback->CurrentPlayerInfo(*playerInfoModel);
  else callback->FailedFetchingPlayerInfo();
}

void GameServicesManagerScript::SignedIn() { ChangeState(STATE::SIGNED_IN); }

// Nothing here tries again; the state stays until another request or result changes it.
void GameServicesManagerScript::SignInFailed() { ChangeState(STATE::SIGN_IN_ERROR); }

void GameServicesManagerScript::SignedOut() { ChangeState(STATE::SIGNED_OUT); }

void GameServicesManagerScript::UserClosedLeaderboard() { ChangeState(STATE::SIGNED_IN_AND_IDLE); }

void GameServicesManagerScript::FailedLoadingLeaderboard() { ChangeState(STATE::SIGNED_IN_AND_IDLE); }

void GameServicesManagerScript::FetchedCurrentUserScore(const GameServicesPlayerScoreModel& score) {
  // The pointer is cleared before the callback runs, so it is answered once at most. A callback
  // that asks for another score from inside its answer registers anew, and that registration is
  // not wiped out afterwards.
  if (GameServicesInterface* callback = std::exchange(currentGameServicesInterfaceCallback, nullptr)) {
    callback->CurrentPlayerScore(score);
  }
}

void GameServicesManagerScript::FailedFetchingCurrentUserScore() {
  if (GameServicesInterface* callback = std::exchange(currentGameServicesInterfaceCallback, nullptr)) {
    callback->FailedFetchingPlayerScore();
  }
}

void GameServicesManagerScript::SubmittedScoreSuccessfully() { ChangeState(STATE::SIGNED_IN_AND_IDLE); }

void GameServicesManagerScript::ScoreSubmissionFailed() { ChangeState(STATE::SIGNED_IN_AND_IDLE); }

void GameServicesManagerScript::AchievementUnlockSuccess(const std::string& achievementId) {
  engine::Log::Info("Achievement unlock success");
  // Unlocks are recorded only here, on the service's confirmation, and one already recorded is not
  // written again.
  if (!MyPrefs::IsTheAchievementUnlocked(achievementId)) MyPrefs::SetAAchievementUnlockedNow(achievementId);
  ChangeState(STATE::SIGNED_IN_AND_IDLE);
}

void GameServicesManagerScript::AchievementUnlockFailed(const std::string& /*achievementId*/) {
  engine::Log::Info("Achievement unlock failed");
  // Nothing is recorded, so the achievement keeps whatever status MyPrefs has for it.
  ChangeState(STATE::SIGNED_IN_AND_IDLE);
}

// Replaces the whole model and leaves the state alone, so it may arrive at any time.
void GameServicesManagerScript::PlayerInfoUpdated(const GameServicesPlayerInfoModel& info) { playerInfoModel = info; }

}  // namespace game
