// LocalGameService: the desktop's game service: the local player, leaderboards and achievements in one SQLite file, with views of its own.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/platform/GameServiceContent.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class GameServiceDatabase;
class Runtime;

/// Registers itself as the runtime's GameService and as a subsystem on construction, and
/// unregisters on destruction.
///
/// The data is one SQLite file in the data folder (kFileName). All database work runs on a
/// worker thread of the service's own, one request after another, each in one transaction
/// committed (and synced) before its answer is queued; answers are handed out on the main
/// thread at the start of a frame, so a frame never waits on the disk. The file is opened,
/// checked and migrated by the worker's first job (see GameServiceDatabase::Open); its
/// warnings are logged at a frame's start, or at the destruction if no frame came after.
///
/// Sign-in signs in the one local player (made on the first sign-in, kept ever after) with the
/// OS user name as alias. The views are built when their data has been read, over everything
/// (GameServiceViews); each closes with its button or with Escape (which the view then takes
/// from the game for that frame). Closing the leaderboards view answers its `closed`.
class LocalGameService final : public GameService, public Subsystem {
 public:
  static constexpr const char* kFileName = "game-services.sqlite";

  LocalGameService(Runtime& runtime, std::string dataDir, GameServiceContent content, int sortOrder = 30100);
  /// Carries out every request already made (their answers are dropped), then stops.
  ~LocalGameService() override;
  LocalGameService(const LocalGameService&) = delete;
  LocalGameService& operator=(const LocalGameService&) = delete;

  void SetPlayerUpdatedListener(std::function<void()> listener) override;
  GamePlayer LocalPlayer() const override;
  void SignIn(std::function<void(GameServiceResult)> done) override;
  void SignOut(std::function<void(GameServiceResult)> done) override;
  void ShowLeaderboards(std::function<void(GameServiceResult)> closed) override;
  void ShowAchievements() override;
  bool IsShowingView() const override { return viewWanted_ || static_cast<bool>(view_); }
  void SubmitScore(const std::string& leaderboardId, std::int64_t value, std::int32_t context, ScoreDetails details,
                   std::function<void(GameServiceResult)> done) override;
  void UnlockAchievement(const std::string& achievementId, std::function<void(GameServiceResult)> done) override;
  void LoadCurrentPlayerScore(const std::string& leaderboardId,
                              std::function<void(GameServiceResult, GameScore)> done) override;

  /// Renames the signed-in player; the player-updated listener is told.
  void SetDisplayName(std::string name, std::function<void(GameServiceResult)> done = {});

  /// The database file's path ("" when no data folder was given).
  const std::string& DatabasePath() const { return path_; }
  /// Blocks until the worker has carried out every request made so far; their answers are
  /// handed out at the next frame's start. For tests and shutdown.
  void WaitForWork();
  /// The view shown, if any; closing it is what its button does.
  GameObject* View() const { return view_.Get(); }
  void CloseView();

  void OnFrameBegin() override;

 private:
  using Job = std::function<void(GameServiceDatabase*)>;
  void Post(Job job);
  void Answer(std::function<void()> answer);
  void WorkerLoop();
  void LogWarnings();

  Runtime& runtime_;
  std::string path_;
  GameServiceContent content_;
  int sortOrder_;

  GamePlayer player_;
  std::function<void()> playerUpdated_;
  bool viewWanted_ = false;  // asked for, its data on the way
  Ref<GameObject> view_;
  std::function<void(GameServiceResult)> viewClosed_;
  std::vector<std::function<void()>> mainAnswers_;  // made on the main thread, handed out at a frame's start

  std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  std::deque<Job> jobs_;
  std::vector<std::function<void()>> answers_;
  std::vector<std::string> warnings_;  // the opening's, logged on the main thread
  bool busy_ = false;
  bool stopping_ = false;
  std::unique_ptr<GameServiceDatabase> db_;  // the worker's alone
  std::thread worker_;
};

}  // namespace engine
