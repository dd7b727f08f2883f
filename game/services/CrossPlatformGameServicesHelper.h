// CrossPlatformGameServicesHelper: the game-service wrapper over the engine's game service.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/platform/GameService.h"

namespace game {

class GameServicesManagerCommonInterface;

/// Owned by the game services manager. Every asynchronous result comes back through the
/// callback given to Initialize, on the main thread, at a later frame's start; results that
/// arrive after the wrapper is gone are dropped.
///
/// The client is the runtime's engine::GameService, looked up at every call. Without one, or
/// when the call itself throws, the failure callback is called at once and the failure logged.
class CrossPlatformGameServicesHelper {
 public:
  CrossPlatformGameServicesHelper();
  ~CrossPlatformGameServicesHelper();
  CrossPlatformGameServicesHelper(const CrossPlatformGameServicesHelper&) = delete;
  CrossPlatformGameServicesHelper& operator=(const CrossPlatformGameServicesHelper&) = delete;

  /// Keeps the callback every later result goes to.
  void Initialize(GameServicesManagerCommonInterface* callback);
  /// Listens for the player's updates (PrintPlayerIfno), then signs in: SignedIn or SignInFailed.
  void SignIn();
  /// "Player is just out", SignedOut; or "Sing out failed: <why>", SignOutFailed.
  void SignOut();
  /// When the player closes the view: "User closed Leaderboards native view",
  /// UserClosedLeaderboard; when it cannot open: "Failed to start Leaderboards native view:
  /// <why>", FailedLoadingLeaderboard.
  void ShowLeaderboards();
  /// No result; a failure is only logged.
  void ShowAchievements();
  /// Context 0, with what is known of the run: "Score submitted successfully",
  /// SubmittedScoreSuccessfully; or "Failed to submit score: <why>", ScoreSubmissionFailed.
  void SubmitScore(const std::string& leaderboardId, std::int64_t score, engine::ScoreDetails details = {});
  /// "Unlocked", AchievementUnlockSuccess; or "Failed: <why>", AchievementUnlockFailed.
  void UnlockAchievement(const std::string& achievementId);
  /// The player's all-time score: the four "score.<field>: " lines, FetchedCurrentUserScore; or
  /// "Failed to load player score <why>", FailedFetchingCurrentUserScore.
  void GetCurrentScore(const std::string& leaderboardId);
  /// Reads the client's player; when signed in, PlayerInfoUpdated with its ID, alias and
  /// display name.
  void PrintPlayerIfno();

  GameServicesManagerCommonInterface* Callback() const { return callback; }

 private:
  engine::GameService* Client() const;

  GameServicesManagerCommonInterface* callback = nullptr;
  // Read by the client's answers: gone with the wrapper.
  std::shared_ptr<bool> alive;
};

}  // namespace game
