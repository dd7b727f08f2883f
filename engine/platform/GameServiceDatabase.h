// GameServiceDatabase: the desktop game service's SQLite file: the local player, every submitted score and the achievements.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/platform/GameService.h"
#include "engine/platform/GameServiceContent.h"

struct sqlite3;

namespace engine {

/// A failed statement; the message is SQLite's. `FileAtFault()`: the file's content is what
/// failed (damaged, or laid out as no version of this service lays it out), not the machine (a
/// read-only folder, a full disk, a lock) nor a newer version of the service.
class GameServiceDatabaseError : public std::runtime_error {
 public:
  explicit GameServiceDatabaseError(const std::string& what, bool fileAtFault = false)
      : std::runtime_error(what), fileAtFault_(fileAtFault) {}
  bool FileAtFault() const { return fileAtFault_; }

 private:
  bool fileAtFault_;
};

/// Used from one thread at a time (the service's worker). Each change is one transaction,
/// committed before the call returns (WAL, synchronous=FULL): once a call has returned, what
/// it wrote survives a crash or a kill of the process. Every value goes in as a bound
/// parameter, never spliced into the SQL.
class GameServiceDatabase {
 public:
  /// The schema version this build writes; older files are migrated at open.
  static constexpr int kSchemaVersion = 2;

  struct Run {
    std::int64_t value = 0;
    std::int64_t unixSeconds = 0;
    std::int64_t diamonds = -1;
    std::int64_t seconds = -1;
  };
  struct Achievement {
    std::string id;
    std::string title;
    std::string description;
    std::optional<std::int64_t> unlockedUnixSeconds;
  };

  /// The largest file opened, and the most the file may grow to: about three million runs, more
  /// than a lifetime of play. A larger file is kept aside like a damaged one; a request that
  /// would grow the file past it fails, as on a full disk.
  static constexpr std::uintmax_t kMaxFileBytes = std::uintmax_t{256} << 20;

  /// Opens (or makes) the file at `path`, checks it (PRAGMA integrity_check), migrates it and
  /// writes the boards and achievements of `content` (titles refreshed, unlock dates kept).
  ///
  /// The file and its -wal and -shm are bytes from outside: before SQLite sees them, each must
  /// be a regular file (never a link, a folder, a pipe or a device) and at most kMaxFileBytes;
  /// a link in place of the data folder itself is followed. A database file that is not one,
  /// fails the check, or is laid out as no version of this service lays it out (other tables,
  /// columns, views or triggers) is renamed aside with its -wal and -shm ("<path>.corrupt-
  /// <date>") and a fresh one made; a bad -wal or -shm alone is set aside alone. Nothing the
  /// file holds is run (no trigger, no view) and nothing is deleted.
  ///
  /// When no file can be used (a read-only folder, a file of a newer version, a name that
  /// cannot be set aside), or `path` is empty, the database lives in memory for the session and
  /// the file is left as it is. Each such event is one entry of `warnings`.
  static std::unique_ptr<GameServiceDatabase> Open(const std::string& path, const GameServiceContent& content,
                                                   std::vector<std::string>& warnings);
  ~GameServiceDatabase();
  GameServiceDatabase(const GameServiceDatabase&) = delete;
  GameServiceDatabase& operator=(const GameServiceDatabase&) = delete;

  /// Whether the data lives in a file (false: in memory only).
  bool Persistent() const { return persistent_; }
  int SchemaVersion();

  /// The local player, made on the first sign-in (a new random ID, `alias` as alias and
  /// display name) and the same one ever after.
  GamePlayer SignInLocalPlayer(const std::string& alias);
  void SetDisplayName(const std::string& name);

  /// Keeps one submission; throws for a board the content does not list.
  void SubmitScore(const std::string& board, std::int64_t value, std::int32_t context, ScoreDetails details,
                   std::int64_t unixSeconds);
  /// The all-time best (the earliest of equal values) with its rank among players; none
  /// before any submission.
  std::optional<GameScore> BestScore(const std::string& board);
  /// The best `limit` submissions, best first (equal values: the earlier first).
  std::vector<Run> BestRuns(const std::string& board, int limit);
  /// Every submission of the board, in the order they were made.
  std::int64_t SubmissionCount(const std::string& board);

  /// Marks the achievement unlocked at `unixSeconds` unless it already is (the first date is
  /// kept); throws for an achievement the content does not list.
  void UnlockAchievement(const std::string& id, std::int64_t unixSeconds);
  /// Every achievement of the content, in its order.
  std::vector<Achievement> Achievements();

 private:
  GameServiceDatabase(sqlite3* db, bool persistent) : db_(db), persistent_(persistent) {}
  /// The file at `path` after every check, or null (a warning added) for a session in memory.
  static std::unique_ptr<GameServiceDatabase> OpenFile(const std::string& path, const GameServiceContent& content,
                                                       std::vector<std::string>& warnings);
  void Execute(const char* sql);
  void Prepare(const GameServiceContent& content);
  void Migrate();
  void CheckLayout();
  void LimitGrowth();
  void WriteContent(const GameServiceContent& content);

  sqlite3* db_ = nullptr;
  bool persistent_ = false;
};

}  // namespace engine
