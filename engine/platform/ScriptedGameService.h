// ScriptedGameService: a game service whose every outcome a test chooses, for the game's tests.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Runtime;

/// Registers itself as the runtime's GameService (and as a subsystem, for timed answers) on
/// construction and unregisters on destruction.
///
/// Each kind of call waits for the test (Complete) unless an outcome is scripted for it: then
/// it is answered by itself that many frames later, at a frame's start, as the service would.
/// A scripted `throws` makes the call itself fail. A leaderboards view that opened stays
/// "showing" until the test closes it (CloseLeaderboards); the player-updated listener runs
/// after a successful sign-in, with the scripted player.
class ScriptedGameService final : public GameService, public Subsystem {
 public:
  enum class Call { SIGN_IN, SIGN_OUT, SHOW_LEADERBOARDS, SHOW_ACHIEVEMENTS, SUBMIT_SCORE, UNLOCK_ACHIEVEMENT, LOAD_SCORE };
  struct Outcome {
    bool ok = true;
    std::string error = "scripted failure";
    /// Frames until the answer; at least 1.
    int delayFrames = 1;
    bool throws = false;
  };
  /// Every call, in order, with what it carried.
  struct Request {
    Call call;
    std::string id;  ///< the board or achievement
    std::int64_t value = 0;
    std::int32_t context = 0;
    ScoreDetails details;
  };

  explicit ScriptedGameService(Runtime& runtime);
  ~ScriptedGameService() override;
  ScriptedGameService(const ScriptedGameService&) = delete;
  ScriptedGameService& operator=(const ScriptedGameService&) = delete;

  /// How calls of this kind are answered from now on; none: the test answers with Complete.
  void Script(Call call, std::optional<Outcome> outcome);
  /// Every kind answered by itself with success after one frame.
  void AnswerEverything();
  void SetPlayer(GamePlayer player) { scriptedPlayer_ = std::move(player); }
  void SetScore(GameScore score) { score_ = score; }

  /// Answers the oldest waiting call of that kind; false when none waits.
  bool Complete(Call call, bool ok, const std::string& error = "scripted failure");
  int Waiting(Call call) const;
  const std::vector<Request>& Requests() const { return requests_; }
  int Count(Call call) const;
  /// Closes the open leaderboards view as the player would; its answer follows a frame later.
  bool CloseLeaderboards();

  void SetPlayerUpdatedListener(std::function<void()> listener) override { listener_ = std::move(listener); }
  GamePlayer LocalPlayer() const override { return player_; }
  void SignIn(std::function<void(GameServiceResult)> done) override;
  void SignOut(std::function<void(GameServiceResult)> done) override;
  void ShowLeaderboards(std::function<void(GameServiceResult)> closed) override;
  void ShowAchievements() override;
  bool IsShowingView() const override { return leaderboardsOpen_; }
  void SubmitScore(const std::string& leaderboardId, std::int64_t value, std::int32_t context, ScoreDetails details,
                   std::function<void(GameServiceResult)> done) override;
  void UnlockAchievement(const std::string& achievementId, std::function<void(GameServiceResult)> done) override;
  void LoadCurrentPlayerScore(const std::string& leaderboardId,
                              std::function<void(GameServiceResult, GameScore)> done) override;

  void OnFrameBegin() override;

 private:
  struct Waiter {
    Call call;
    std::function<void(const GameServiceResult&)> answer;
    int framesLeft = -1;  // -1: waits for the test
    GameServiceResult result;
  };
  void Ask(Request request, std::function<void(const GameServiceResult&)> answer);

  Runtime& runtime_;
  std::map<Call, Outcome> scripted_;
  std::vector<Waiter> waiting_;
  std::vector<Request> requests_;
  GamePlayer scriptedPlayer_{true, "scripted-player", "tester", "Tester"};
  GamePlayer player_;
  GameScore score_;
  std::function<void()> listener_;
  bool leaderboardsOpen_ = false;
  std::function<void(GameServiceResult)> leaderboardsClosed_;
  std::function<void()> closeAnswer_;
};

}  // namespace engine
