// GameServiceDatabase: opening, checking and migrating the file, and one transaction per request.
#include "engine/platform/GameServiceDatabase.h"

#include <sqlite3.h>

#include <array>
#include <chrono>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

namespace engine {
namespace {

// One prepared statement, finalized with its scope; parameters are bound by position.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) Fail();
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  Statement& Bind(int index, const std::string& text) {
    Check(sqlite3_bind_text(stmt_, index, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT));
    return *this;
  }
  Statement& Bind(int index, std::int64_t value) {
    Check(sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  Statement& BindOptional(int index, std::int64_t value) {
    // -1 stands for "not known".
    Check(value < 0 ? sqlite3_bind_null(stmt_, index) : sqlite3_bind_int64(stmt_, index, value));
    return *this;
  }
  /// True while there is a row to read.
  bool Step() {
    const int rc = sqlite3_step(stmt_);
    if (rc == SQLITE_ROW) return true;
    if (rc != SQLITE_DONE) Fail();
    return false;
  }
  std::int64_t Int(int column) const { return sqlite3_column_int64(stmt_, column); }
  bool IsNull(int column) const { return sqlite3_column_type(stmt_, column) == SQLITE_NULL; }
  std::string Text(int column) const {
    const unsigned char* text = sqlite3_column_text(stmt_, column);
    return text ? std::string(reinterpret_cast<const char*>(text)) : std::string();
  }

 private:
  void Check(int rc) {
    if (rc != SQLITE_OK) Fail();
  }
  [[noreturn]] void Fail() { throw GameServiceDatabaseError(sqlite3_errmsg(db_)); }

  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

// Commits at Commit(); left without it (an exception), rolls back.
class Transaction {
 public:
  explicit Transaction(sqlite3* db) : db_(db) { Run("BEGIN IMMEDIATE"); }
  ~Transaction() {
    if (open_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void Commit() {
    Run("COMMIT");
    open_ = false;
  }

 private:
  void Run(const char* sql) {
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw GameServiceDatabaseError(sqlite3_errmsg(db_));
  }
  sqlite3* db_;
  bool open_ = true;
};

// Each step takes the schema from the version before it to the next one.
constexpr std::array<const char*, GameServiceDatabase::kSchemaVersion> kMigrations = {
    // 1: the player, the boards with every submission, the achievements.
    "CREATE TABLE player(id TEXT PRIMARY KEY, alias TEXT NOT NULL, display_name TEXT NOT NULL,"
    "  created_at INTEGER NOT NULL);"
    "CREATE TABLE leaderboard(id TEXT PRIMARY KEY, title TEXT NOT NULL);"
    "CREATE TABLE submission(id INTEGER PRIMARY KEY, board TEXT NOT NULL REFERENCES leaderboard(id),"
    "  player TEXT NOT NULL, value INTEGER NOT NULL, context INTEGER NOT NULL, submitted_at INTEGER NOT NULL,"
    "  diamonds INTEGER, seconds INTEGER);"
    "CREATE TABLE achievement(id TEXT PRIMARY KEY, position INTEGER NOT NULL, title TEXT NOT NULL,"
    "  description TEXT NOT NULL, unlocked_at INTEGER);",
    // 2: the best runs of a board read without a scan of every submission.
    "CREATE INDEX submission_best ON submission(board, value DESC, id);",
};

std::string NewPlayerId() {
  std::random_device device;
  std::string id = "local-";
  static constexpr char kHex[] = "0123456789abcdef";
  for (int i = 0; i < 32; ++i) id += kHex[device() & 0xF];
  return id;
}

std::string AsideName(const std::string& path) {
  const std::time_t now = std::time(nullptr);
  std::tm utc{};
  gmtime_r(&now, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
  std::string aside = path + ".corrupt-" + stamp;
  for (int n = 2; std::filesystem::exists(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return aside;
}

// The file's own check; an empty answer means it passed.
std::string CheckProblem(sqlite3* db) {
  try {
    Statement check(db, "PRAGMA quick_check");
    std::string first;
    if (check.Step()) first = check.Text(0);
    return first == "ok" ? std::string() : (first.empty() ? std::string("no answer") : first);
  } catch (const GameServiceDatabaseError& error) {
    return error.what();
  }
}

}  // namespace

std::unique_ptr<GameServiceDatabase> GameServiceDatabase::Open(const std::string& path,
                                                               const GameServiceContent& content,
                                                               std::vector<std::string>& warnings) {
  auto openFile = [&](std::string& why) -> std::unique_ptr<GameServiceDatabase> {
    sqlite3* db = nullptr;
    const int rc = sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    if (rc != SQLITE_OK) {
      why = db ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
      sqlite3_close(db);
      return nullptr;
    }
    sqlite3_busy_timeout(db, 2000);
    return std::unique_ptr<GameServiceDatabase>(new GameServiceDatabase(db, true));
  };

  if (!path.empty()) {
    for (int attempt = 0; attempt < 2; ++attempt) {
      std::string why;
      std::unique_ptr<GameServiceDatabase> file = openFile(why);
      if (file) {
        if (const std::string problem = CheckProblem(file->db_); !problem.empty()) {
          file.reset();
          std::error_code error;
          const std::string aside = AsideName(path);
          std::filesystem::rename(path, aside, error);
          if (error) {
            warnings.push_back("Game service: the database " + path + " failed its check (" + problem +
                               ") and cannot be moved aside: " + error.message());
            break;
          }
          // A log left beside the damaged file belongs to it.
          for (const char* suffix : {"-wal", "-shm"}) {
            std::filesystem::rename(path + suffix, aside + suffix, error);
          }
          warnings.push_back("Game service: the database " + path + " failed its check (" + problem +
                             "); kept aside as " + aside + ", starting a fresh one");
          continue;
        }
        try {
          file->Prepare(content);
          return file;
        } catch (const GameServiceDatabaseError& error) {
          why = error.what();
        }
      }
      warnings.push_back("Game service: cannot use the database " + path + " (" + why +
                         "); scores and achievements are kept for this session only");
      break;
    }
  }

  sqlite3* memory = nullptr;
  if (sqlite3_open(":memory:", &memory) != SQLITE_OK) {
    sqlite3_close(memory);
    throw GameServiceDatabaseError("cannot open an in-memory database");
  }
  std::unique_ptr<GameServiceDatabase> db(new GameServiceDatabase(memory, false));
  db->Prepare(content);
  return db;
}

GameServiceDatabase::~GameServiceDatabase() { sqlite3_close(db_); }

void GameServiceDatabase::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw GameServiceDatabaseError(why);
  }
}

void GameServiceDatabase::Prepare(const GameServiceContent& content) {
  if (persistent_) {
    // WAL with a full sync at each commit: a confirmed request is on the disk.
    Statement mode(db_, "PRAGMA journal_mode=WAL");
    if (!mode.Step() || mode.Text(0) != "wal") throw GameServiceDatabaseError("the file cannot keep a write-ahead log");
  }
  Execute("PRAGMA synchronous=FULL");
  Execute("PRAGMA foreign_keys=ON");
  Migrate();
  WriteContent(content);
}

int GameServiceDatabase::SchemaVersion() {
  Statement version(db_, "PRAGMA user_version");
  return version.Step() ? static_cast<int>(version.Int(0)) : 0;
}

void GameServiceDatabase::Migrate() {
  Transaction transaction(db_);
  const int from = SchemaVersion();
  if (from > kSchemaVersion) {
    throw GameServiceDatabaseError("the file is of a newer version (" + std::to_string(from) + ")");
  }
  for (int version = from; version < kSchemaVersion; ++version) Execute(kMigrations[static_cast<std::size_t>(version)]);
  // user_version takes no bound parameter; the number is this build's own constant.
  if (from != kSchemaVersion) Execute(("PRAGMA user_version=" + std::to_string(kSchemaVersion)).c_str());
  transaction.Commit();
}

void GameServiceDatabase::WriteContent(const GameServiceContent& content) {
  Transaction transaction(db_);
  for (const GameServiceBoard& board : content.boards) {
    Statement(db_,
              "INSERT INTO leaderboard(id, title) VALUES(?1, ?2) ON CONFLICT(id) DO UPDATE SET title = excluded.title")
        .Bind(1, board.id)
        .Bind(2, board.title)
        .Step();
  }
  // Only what the game lists now is shown; a row it no longer lists keeps its date, unseen.
  Execute("UPDATE achievement SET position = -1");
  std::int64_t position = 0;
  for (const GameServiceAchievement& achievement : content.achievements) {
    Statement(db_,
              "INSERT INTO achievement(id, position, title, description) VALUES(?1, ?2, ?3, ?4)"
              " ON CONFLICT(id) DO UPDATE SET position = excluded.position, title = excluded.title,"
              " description = excluded.description")
        .Bind(1, achievement.id)
        .Bind(2, position++)
        .Bind(3, achievement.title)
        .Bind(4, achievement.description)
        .Step();
  }
  transaction.Commit();
}

GamePlayer GameServiceDatabase::SignInLocalPlayer(const std::string& alias) {
  Transaction transaction(db_);
  {
    Statement existing(db_, "SELECT id, alias, display_name FROM player LIMIT 1");
    if (existing.Step()) {
      GamePlayer player{true, existing.Text(0), existing.Text(1), existing.Text(2)};
      transaction.Commit();
      return player;
    }
  }
  GamePlayer player{true, NewPlayerId(), alias, alias};
  const std::int64_t now =
      std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch()).count();
  Statement(db_, "INSERT INTO player(id, alias, display_name, created_at) VALUES(?1, ?2, ?3, ?4)")
      .Bind(1, player.id)
      .Bind(2, player.alias)
      .Bind(3, player.displayName)
      .Bind(4, now)
      .Step();
  transaction.Commit();
  return player;
}

void GameServiceDatabase::SetDisplayName(const std::string& name) {
  Transaction transaction(db_);
  Statement(db_, "UPDATE player SET display_name = ?1").Bind(1, name).Step();
  transaction.Commit();
}

void GameServiceDatabase::SubmitScore(const std::string& board, std::int64_t value, std::int32_t context,
                                      ScoreDetails details, std::int64_t unixSeconds) {
  Transaction transaction(db_);
  std::string player;
  {
    Statement known(db_, "SELECT 1 FROM leaderboard WHERE id = ?1");
    known.Bind(1, board);
    if (!known.Step()) throw GameServiceDatabaseError("unknown leaderboard " + board);
    Statement who(db_, "SELECT id FROM player LIMIT 1");
    if (who.Step()) player = who.Text(0);
  }
  Statement(db_,
            "INSERT INTO submission(board, player, value, context, submitted_at, diamonds, seconds)"
            " VALUES(?1, ?2, ?3, ?4, ?5, ?6, ?7)")
      .Bind(1, board)
      .Bind(2, player)
      .Bind(3, value)
      .Bind(4, static_cast<std::int64_t>(context))
      .Bind(5, unixSeconds)
      .BindOptional(6, details.diamonds)
      .BindOptional(7, details.seconds)
      .Step();
  transaction.Commit();
}

std::optional<GameScore> GameServiceDatabase::BestScore(const std::string& board) {
  Statement best(db_,
                 "SELECT value, context, submitted_at, player FROM submission WHERE board = ?1"
                 " ORDER BY value DESC, id ASC LIMIT 1");
  best.Bind(1, board);
  if (!best.Step()) return std::nullopt;
  GameScore score;
  score.value = best.Int(0);
  score.context = static_cast<std::int32_t>(best.Int(1));
  score.date = std::chrono::system_clock::time_point(std::chrono::seconds(best.Int(2)));
  const std::string player = best.Text(3);
  // The rank among the players on this machine: one more than those with a better best.
  Statement better(db_,
                   "SELECT COUNT(*) FROM (SELECT player, MAX(value) AS top FROM submission WHERE board = ?1"
                   " GROUP BY player) WHERE top > ?2 AND player <> ?3");
  better.Bind(1, board).Bind(2, score.value).Bind(3, player);
  score.rank = better.Step() ? better.Int(0) + 1 : 1;
  return score;
}

std::vector<GameServiceDatabase::Run> GameServiceDatabase::BestRuns(const std::string& board, int limit) {
  Statement runs(db_,
                 "SELECT value, submitted_at, diamonds, seconds FROM submission WHERE board = ?1"
                 " ORDER BY value DESC, id ASC LIMIT ?2");
  runs.Bind(1, board).Bind(2, static_cast<std::int64_t>(limit));
  std::vector<Run> out;
  while (runs.Step()) {
    out.push_back({runs.Int(0), runs.Int(1), runs.IsNull(2) ? -1 : runs.Int(2), runs.IsNull(3) ? -1 : runs.Int(3)});
  }
  return out;
}

std::int64_t GameServiceDatabase::SubmissionCount(const std::string& board) {
  Statement count(db_, "SELECT COUNT(*) FROM submission WHERE board = ?1");
  count.Bind(1, board);
  return count.Step() ? count.Int(0) : 0;
}

void GameServiceDatabase::UnlockAchievement(const std::string& id, std::int64_t unixSeconds) {
  Transaction transaction(db_);
  {
    Statement known(db_, "SELECT 1 FROM achievement WHERE id = ?1 AND position >= 0");
    known.Bind(1, id);
    if (!known.Step()) throw GameServiceDatabaseError("unknown achievement " + id);
  }
  Statement(db_, "UPDATE achievement SET unlocked_at = COALESCE(unlocked_at, ?1) WHERE id = ?2")
      .Bind(1, unixSeconds)
      .Bind(2, id)
      .Step();
  transaction.Commit();
}

std::vector<GameServiceDatabase::Achievement> GameServiceDatabase::Achievements() {
  Statement all(db_,
                "SELECT id, title, description, unlocked_at FROM achievement WHERE position >= 0 ORDER BY position");
  std::vector<Achievement> out;
  while (all.Step()) {
    Achievement a{all.Text(0), all.Text(1), all.Text(2), std::nullopt};
    if (!all.IsNull(3)) a.unlockedUnixSeconds = all.Int(3);
    out.push_back(std::move(a));
  }
  return out;
}

}  // namespace engine
