// GameServicesManagerScript: follows sign-in and the game-service request in progress, and records confirmed achievements.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/platform/GameService.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "game/services/GameServicesManagerCommonInterface.h"
#include "game/services/GameServicesPlayerInfoModel.h"

namespace game {

class CrossPlatformGameServicesHelper;
class GameServicesInterface;

/// On the game services object under the game manager, made the first time the play manager is
/// ready to start. Sign-in starts as soon as it is made. A state machine: entering a state
/// runs its entry action at once, and an action may move on to the next state (nested):
///
/// - YET_TO_SIGN_IN: sign in.
/// - SIGNED_IN: on to SIGNED_IN_AND_IDLE.
/// - REQUSETED_SIGNOUT: sign out (the game never asks).
/// - SHOW_LEADERBOARD_REQUESTED: open the leaderboards view, then SHOWING_LEADERBOARD, unless
///   the view already answered (a failure to open returns to SIGNED_IN_AND_IDLE and stays).
/// - SHOW_ACHIEVEMENTS_REQUESTED: open the achievements view, then SIGNED_IN_AND_IDLE.
///
/// The views open only from SIGNED_IN_AND_IDLE; submissions and unlocks go out from any state
/// (a failed sign-in included), and every result of one returns the manager to
/// SIGNED_IN_AND_IDLE. Requests are not queued: the state is the last request's or result's.
class GameServicesManagerScript : public engine::Component, public GameServicesManagerCommonInterface {
 public:
  enum class STATE : std::int32_t {
    YET_TO_SIGN_IN = 0,
    SIGNED_IN = 1,
    SIGN_IN_ERROR = 2,
    SIGNED_IN_AND_IDLE = 3,
    REQUSETED_SIGNOUT = 4,
    SIGNED_OUT = 5,
    SHOW_LEADERBOARD_REQUESTED = 6,
    SHOWING_LEADERBOARD = 7,
    SUBMIT_SCORE_REQUESTED = 8,
    SHOW_ACHIEVEMENTS_REQUESTED = 9,
    SHOWING_ACHIEVEMENTS = 10,
    UNLOCK_ACHIEVEMENT_REQUESTED = 11,
  };

  GameServicesManagerScript();
  ~GameServicesManagerScript() override;

  // Bound, while the manager lives, to the operation of the same name without "On".
  engine::Event<void()> OnTriggerShowAchievements;
  engine::Event<void()> OnTriggerShowLeaderboards;
  engine::Event<void(const std::string&, std::int64_t)> OnTriggerSubmitScore;
  engine::Event<void(const std::string&)> OnTriggerUnlockAchievement;
  engine::Event<void()> OnTriggerSignOut;
  engine::Event<void(const std::string&, GameServicesInterface*)> OnRequestCurrentUserScore;
  engine::Event<void(GameServicesInterface*)> OnRequestCurrentUserInfo;

  /// The game manager's game services manager, or nullptr.
  static GameServicesManagerScript* Current();
  /// Raises the current manager's OnTriggerUnlockAchievement with `achievementId`; skipped when
  /// there is no game manager, no game services manager or no handler.
  static void ReportAchievement(const char* achievementId);

  STATE CurrentState() const { return currentState; }
  /// Stores the state and runs its entry action.
  void ChangeState(STATE state);

  void TriggerShowLeaderboards();
  void TriggerShowAchievements();
  void TriggerSignOut();
  void TriggerSubmitScore(const std::string& leaderboardId, std::int64_t score);
  void TriggerUnlockAchievement(const std::string& achievementId);
  /// Remembers the callback (replacing an earlier one) and asks for the player's score.
  void RequestCurrentUserScore(const std::string& leaderboardId, GameServicesInterface* callback);
  /// Answers at once: CurrentPlayerInfo with the last info received, else FailedFetchingPlayerInfo.
  void RequestCurrentUserInfo(GameServicesInterface* callback);

  /// What the game knows of the run the next submissions come from (its diamonds and seconds),
  /// kept by the service beside them.
  void SetRunDetails(engine::ScoreDetails details) { runDetails = details; }

  const std::optional<GameServicesPlayerInfoModel>& PlayerInfoModel() const { return playerInfoModel; }
  GameServicesInterface* CurrentGameServicesInterfaceCallback() const { return currentGameServicesInterfaceCallback; }
  CrossPlatformGameServicesHelper* Helper() const { return helper.get(); }

  // GameServicesManagerCommonInterface.
  void SignedIn() override;
  void SignInFailed() override;
  void SignedOut() override;
  void SignOutFailed() override {}
  void UserClosedLeaderboard() override;
  void FailedLoadingLeaderboard() override;
  void FetchedCurrentUserScore(const GameServicesPlayerScoreModel& score) override;
  void FailedFetchingCurrentUserScore() override;
  void SubmittedScoreSuccessfully() override;
  void ScoreSubmissionFailed() override;
  void AchievementUnlockSuccess(const std::string& achievementId) override;
  void AchievementUnlockFailed(const std::string& achievementId) override;
  void IncrementalAchievementUpdateSuccess(const std::string& /*achievementId*/) override {}
  void IncrementalAchievementUpdateFailed(const std::string& /*achievementId*/) override {}
  void PlayerInfoUpdated(const GameServicesPlayerInfoModel& info) override;

  /// Creates the wrapper, signs in and binds the events, as soon as the object is made: the
  /// ready screen that makes it reports the Lord of Driftwink within the same call.
  void Awake() override;
  void OnDestroy() override;

 private:
  void OnStateChanged();
  void Bind(bool bind);

  std::unique_ptr<CrossPlatformGameServicesHelper> helper;
  STATE currentState = STATE::YET_TO_SIGN_IN;
  GameServicesInterface* currentGameServicesInterfaceCallback = nullptr;
  std::optional<GameServicesPlayerInfoModel> playerInfoModel;
  engine::ScoreDetails runDetails;
  bool bound = false;
};

}  // namespace game
