// LocalGameService: the worker and its queue, the answers handed out at a frame's start, and the views.
#include "engine/platform/LocalGameService.h"

#include <pwd.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <utility>

#include "engine/input/Input.h"
#include "engine/platform/GameServiceDatabase.h"
#include "engine/platform/GameServiceViews.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Wall clock time, since a steady clock has no fixed starting point and its values would mean
// nothing in a later session.
std::int64_t NowUnixSeconds() {
  return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// Tries the password database, then USER, then a fixed name, skipping empty values. The result is
// a copy because getpwuid may reuse its storage on the next call.
std::string OsUserName() {
  if (const passwd* entry = ::getpwuid(::getuid()); entry && entry->pw_name && *entry->pw_name) return entry->pw_name;
  if (const char* user = std::getenv("USER"); user && *user) return user;
  return "Player";
}

GameServiceResult FailedBecause(const std::exception& error) { return GameServiceResult::Failed(error.what()); }

}  // namespace

// An empty dataDir leaves path_ empty. The worker starts in the body, when all members are
// constructed, and the opening is posted as its first job, so the caller does not wait for the
// file.
LocalGameService::LocalGameService(Runtime& runtime, std::string dataDir, GameServiceContent content, int sortOrder)
    : runtime_(runtime), content_(std::move(content)), sortOrder_(sortOrder) {
  if (!dataDir.empty()) path_ = (std::filesystem::path(dataDir) / kFileName).string();
  runtime_.SetService<GameService>(this);
  runtime_.AddSubsystem(this);
  worker_ = std::thread([this] { WorkerLoop(); });
  // The first job opens the file; every later one finds it open (or in memory).
  Post([this](GameServiceDatabase*) {
    std::vector<std::string> warnings;
    try {
      db_ = GameServiceDatabase::Open(path_, content_, warnings);
    } catch (const std::exception& error) {
      // An exception leaving the worker thread would end the program. Caught here, it leaves db_
      // null, and later requests then answer with the "no database" failure.
      warnings.push_back(std::string("Game service: no database at all: ") + error.what());
    }
    std::lock_guard<std::mutex> lock(mutex_);
    for (std::string& warning : warnings) warnings_.push_back(std::move(warning));
  });
}

LocalGameService::~LocalGameService() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Set under the lock, so the worker cannot miss it between checking its condition and going to
    // sleep.
    stopping_ = true;
  }
  wake_.notify_all();
  // The worker empties the queue before it ends, so this can take as long as the jobs still
  // waiting. Their answers are not called any more, as no frame follows to hand them out.
  worker_.join();
  // A session shorter than the opening still says what the opening found.
  LogWarnings();
  if (GameObject* view = view_.Get()) runtime_.Destroy(view);
  runtime_.RemoveSubsystem(this);
  if (runtime_.GetService<GameService>() == this) runtime_.SetService<GameService>(nullptr);
}

// Jobs run one at a time in the order posted, so a score loaded after a submission already sees
// it.
void LocalGameService::Post(Job job) {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

// The way back from the worker: the answer waits here until OnFrameBegin calls it, so callbacks
// and player_ stay off the worker thread.
void LocalGameService::Answer(std::function<void()> answer) {
  std::lock_guard<std::mutex> lock(mutex_);
  answers_.push_back(std::move(answer));
}

void LocalGameService::WorkerLoop() {
  std::unique_lock<std::mutex> lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    // Stopping still carries out what was asked: a submission made just before quitting is kept.
    if (jobs_.empty()) break;
    Job job = std::move(jobs_.front());
    jobs_.pop_front();
    // The running job has already left the queue, so an empty queue alone does not mean the work
    // is done; WaitForWork checks both.
    busy_ = true;
    // The job must run unlocked: it calls Answer, which takes the same mutex and would otherwise
    // deadlock.
    lock.unlock();
    // Read anew for each job, because the first one is what sets db_.
    job(db_.get());
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
  // Released on the worker, so the database is opened, used and closed on a single thread.
  db_.reset();
}

// Returns when the jobs are done, but their answers still wait for the next OnFrameBegin. Calling
// it from inside a job would block for good, as busy_ stays set until that job returns.
void LocalGameService::WaitForWork() {
  std::unique_lock<std::mutex> lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void LocalGameService::LogWarnings() {
  std::vector<std::string> warnings;
  {
    std::lock_guard<std::mutex> lock(mutex_);
    // Swapped out under the lock so that the logging itself does not hold up the worker.
    warnings.swap(warnings_);
  }
  for (const std::string& warning : warnings) Log::Warning(warning);
}

void LocalGameService::OnFrameBegin() {
  LogWarnings();
  // The answers move to a local list, so a callback that calls SignOut or CloseView adds to the
  // next frame's list and not to the one being walked.
  std::vector<std::function<void()>> ready = std::exchange(mainAnswers_, {});
  {
    // Released before the answers run, since a callback may post new work and take this mutex
    // again.
    std::lock_guard<std::mutex> lock(mutex_);
    for (auto& answer : answers_) ready.push_back(std::move(answer));
    answers_.clear();
  }
  for (const auto& answer : ready) answer();

  // The view takes Escape before the game's back button reads it.
  if (view_) {
    if (Input* input = runtime_.GetService<Input>(); input && input->BackPressed()) {
      input->ConsumeKeyDown("Escape");
      CloseView();
    }
  } else if (viewWanted_ == false && viewClosed_) {
    // Destroyed by someone else: the player no longer sees it.
    std::exchange(viewClosed_, nullptr)(GameServiceResult::Done());
  }
}

// Read when an answer runs, not when the request is made, so a listener set in between is still
// told.
void LocalGameService::SetPlayerUpdatedListener(std::function<void()> listener) { playerUpdated_ = std::move(listener); }

// Needs no lock, because player_ is changed only inside answers, which OnFrameBegin runs.
GamePlayer LocalGameService::LocalPlayer() const { return player_; }

// The user name is read before posting, on the caller's thread. On success player_ is set first,
// then done is called, then the listener, so both see the new player. On failure player_ stays as
// it was and only done hears of it.
void LocalGameService::SignIn(std::function<void(GameServiceResult)> done) {
  const std::string alias = OsUserName();
  Post([this, alias, done = std::move(done)](GameServiceDatabase* db) {
    try {
      // Thrown so that a missing database takes the same path as a failed query: the catch below
      // turns either into a Failed answer.
      if (!db) throw GameServiceDatabaseError("no database");
      GamePlayer player = db->SignInLocalPlayer(alias);
      Answer([this, player = std::move(player), done] {
        player_ = player;
        if (done) done(GameServiceResult::Done());
        if (playerUpdated_) playerUpdated_();
      });
    } catch (const std::exception& error) {
      Answer([done, result = FailedBecause(error)] {
        if (done) done(result);
      });
    }
  });
}

// Needs no database, so it skips the worker and is answered from OnFrameBegin. Only signedIn
// changes; the rest of player_ stays.
void LocalGameService::SignOut(std::function<void(GameServiceResult)> done) {
  // Nothing is kept about signing out: the local player is signed in again next time.
  mainAnswers_.push_back([this, done = std::move(done)] {
    player_.signedIn = false;
    if (done) done(GameServiceResult::Done());
    if (playerUpdated_) playerUpdated_();
  });
}

// The name is stored first, and player_ takes it only in the success answer, so a failed write
// leaves the old name showing.
void LocalGameService::SetDisplayName(std::string name, std::function<void(GameServiceResult)> done) {
  Post([this, name = std::move(name), done = std::move(done)](GameServiceDatabase* db) {
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      db->SetDisplayName(name);
      Answer([this, name, done] {
        player_.displayName = name;
        if (done) done(GameServiceResult::Done());
        if (playerUpdated_) playerUpdated_();
      });
    } catch (const std::exception& error) {
      Answer([done, result = FailedBecause(error)] {
        if (done) done(result);
      });
    }
  });
}

void LocalGameService::SubmitScore(const std::string& leaderboardId, std::int64_t value, std::int32_t context,
                                   ScoreDetails details, std::function<void(GameServiceResult)> done) {
  // Taken when the score is submitted, so time spent waiting in the queue does not shift the
  // recorded moment.
  const std::int64_t now = NowUnixSeconds();
  // The id is captured by copy, because the caller's string may be gone by the time the worker
  // runs the job.
  Post([this, leaderboardId, value, context, details, now, done = std::move(done)](GameServiceDatabase* db) {
    GameServiceResult result = GameServiceResult::Done();
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      db->SubmitScore(leaderboardId, value, context, details, now);
    } catch (const std::exception& error) {
      result = FailedBecause(error);
    }
    Answer([done, result] {
      if (done) done(result);
    });
  });
}

void LocalGameService::UnlockAchievement(const std::string& achievementId, std::function<void(GameServiceResult)> done) {
  const std::int64_t now = NowUnixSeconds();
  Post([this, achievementId, now, done = std::move(done)](GameServiceDatabase* db) {
    GameServiceResult result = GameServiceResult::Done();
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      db->UnlockAchievement(achievementId, now);
    } catch (const std::exception& error) {
      result = FailedBecause(error);
    }
    Answer([done, result] {
      if (done) done(result);
    });
  });
}

void LocalGameService::LoadCurrentPlayerScore(const std::string& leaderboardId,
                                              std::function<void(GameServiceResult, GameScore)> done) {
  Post([this, leaderboardId, done = std::move(done)](GameServiceDatabase* db) {
    GameServiceResult result = GameServiceResult::Done();
    GameScore score;
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      if (std::optional<GameScore> best = db->BestScore(leaderboardId)) {
        score = *best;
      } else {
        // A board without a score counts as a failure, and the callback then gets a default
        // GameScore, so the result must be checked before the score is used.
        result = GameServiceResult::Failed("no score on " + leaderboardId + " yet");
      }
    } catch (const std::exception& error) {
      result = FailedBecause(error);
    }
    Answer([done, result, score] {
      if (done) done(result, score);
    });
  });
}

// Throws at once if a view is showing. Otherwise the worker gathers the runs and the answer builds
// the view, so nothing appears before a later frame. viewWanted_ covers the time in between.
void LocalGameService::ShowLeaderboards(std::function<void(GameServiceResult)> closed) {
  if (IsShowingView()) throw GameServiceError("a view is already showing");
  viewWanted_ = true;
  viewClosed_ = std::move(closed);
  Post([this](GameServiceDatabase* db) {
    std::vector<LeaderboardView> boards;
    std::string problem;
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      // content_ is read here on the worker and in answers on the main thread without a lock, so
      // it must not change after construction.
      for (const GameServiceBoard& board : content_.boards) {
        LeaderboardView view{board, {}};
        for (const GameServiceDatabase::Run& run : db->BestRuns(board.id, 10)) {
          view.runs.push_back({run.value, run.unixSeconds, run.diamonds, run.seconds});
        }
        boards.push_back(std::move(view));
      }
    } catch (const std::exception& error) {
      // One failing board is enough to show no view: the answer looks at the problem first and
      // drops the boards already gathered.
      problem = error.what();
    }
    Answer([this, boards = std::move(boards), problem] {
      // CloseView was called while the runs were loading, so nothing is built; it has already
      // queued the closed callback.
      if (!viewWanted_) return;
      viewWanted_ = false;
      if (!problem.empty()) {
        if (auto closed = std::exchange(viewClosed_, nullptr)) closed(GameServiceResult::Failed(problem));
        return;
      }
      view_ = GameServiceViews::BuildLeaderboards(runtime_, content_, boards, sortOrder_, [this] { CloseView(); });
    });
  });
}

// Runs like ShowLeaderboards but has no callback, so a failure can only be logged.
void LocalGameService::ShowAchievements() {
  if (IsShowingView()) throw GameServiceError("a view is already showing");
  viewWanted_ = true;
  Post([this](GameServiceDatabase* db) {
    std::vector<AchievementView> achievements;
    std::string problem;
    try {
      if (!db) throw GameServiceDatabaseError("no database");
      for (GameServiceDatabase::Achievement& a : db->Achievements()) {
        achievements.push_back({{a.id, a.title, a.description}, a.unlockedUnixSeconds});
      }
    } catch (const std::exception& error) {
      problem = error.what();
    }
    Answer([this, achievements = std::move(achievements), problem] {
      if (!viewWanted_) return;
      viewWanted_ = false;
      if (!problem.empty()) {
        Log::Warning("Game service: the achievements cannot be shown: " + problem);
        return;
      }
      view_ = GameServiceViews::BuildAchievements(runtime_, content_, achievements, sortOrder_, [this] { CloseView(); });
    });
  });
}

// Serves an open view as well as one still loading. A second call finds everything cleared and
// does nothing, so the closed callback is queued only once.
void LocalGameService::CloseView() {
  if (GameObject* view = view_.Get()) runtime_.Destroy(view);
  view_.Reset();
  viewWanted_ = false;
  // Told at the next frame's start, never from inside the button's click.
  if (auto closed = std::exchange(viewClosed_, nullptr)) {
    mainAnswers_.push_back([closed] { closed(GameServiceResult::Done()); });
  }
}

}  // namespace engine
