// GameService: the native game service (sign-in, leaderboards, achievements, its own views) as the game's wrapper sees it.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>

namespace engine {

/// The player the service has signed in, as its sign-in client reports them.
struct GamePlayer {
  bool signedIn = false;
  std::string id;
  std::string alias;
  std::string displayName;
};

/// One player's entry on a leaderboard.
struct GameScore {
  std::int64_t value = 0;
  std::int64_t rank = 0;
  std::int32_t context = 0;
  std::chrono::system_clock::time_point date{};
};

/// What the game knows of the run behind a submission, kept beside it; -1 is unknown.
struct ScoreDetails {
  std::int64_t diamonds = -1;
  std::int64_t seconds = -1;
};

/// The outcome of an asynchronous request: done, or the service's error message.
struct GameServiceResult {
  bool ok = false;
  std::string error;
  static GameServiceResult Done() { return {true, {}}; }
  static GameServiceResult Failed(std::string why) { return {false, std::move(why)}; }
};

/// Thrown by a call the client cannot even start.
class GameServiceError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

/// Reached as Runtime::GetService<GameService>().
///
/// Every `done` is called exactly once, later, on the main thread at the start of a frame,
/// never inside the call that asked. A call the client cannot start throws GameServiceError
/// and then never calls its `done`.
class GameService {
 public:
  virtual ~GameService() = default;

  /// Called (on the main thread, at a frame's start) each time the signed-in player's info
  /// changes, sign-in included. Replaces any listener set before; an empty one removes it.
  virtual void SetPlayerUpdatedListener(std::function<void()> listener) = 0;
  /// The sign-in client's player, signedIn false before sign-in and after sign-out.
  virtual GamePlayer LocalPlayer() const = 0;

  virtual void SignIn(std::function<void(GameServiceResult)> done) = 0;
  virtual void SignOut(std::function<void(GameServiceResult)> done) = 0;
  /// Opens the view of every leaderboard; `closed` is told when the player has closed it (ok)
  /// or when it could not be shown (an error).
  virtual void ShowLeaderboards(std::function<void(GameServiceResult)> closed) = 0;
  /// Opens the achievements view. Nothing is told back.
  virtual void ShowAchievements() = 0;
  /// Whether one of the service's views is up (they take every press while they are).
  virtual bool IsShowingView() const = 0;
  virtual void SubmitScore(const std::string& leaderboardId, std::int64_t value, std::int32_t context,
                           ScoreDetails details, std::function<void(GameServiceResult)> done) = 0;
  virtual void UnlockAchievement(const std::string& achievementId, std::function<void(GameServiceResult)> done) = 0;
  /// The signed-in player's all-time entry on one board.
  virtual void LoadCurrentPlayerScore(const std::string& leaderboardId,
                                      std::function<void(GameServiceResult, GameScore)> done) = 0;
};

}  // namespace engine
