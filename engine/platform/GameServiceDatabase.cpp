// GameServiceDatabase: opening, checking and migrating the file, and one transaction per request.
#include "engine/platform/GameServiceDatabase.h"

#include <sqlite3.h>
#include <stdlib.h>

#include <array>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>
#include <utility>

#include "engine/runtime/FileAccess.h"

namespace engine {
namespace {

// Codes that say the file's bytes are wrong, as opposed to the machine (I/O, locks, a read-only
// folder, a full disk, memory).
bool ContentFault(int rc) {
  switch (rc & 0xFF) {
    case SQLITE_ERROR:  // a statement of ours meeting tables it does not expect
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
    case SQLITE_SCHEMA:
    case SQLITE_CONSTRAINT:
    case SQLITE_MISMATCH:
    case SQLITE_TOOBIG:
    case SQLITE_RANGE:
    case SQLITE_FORMAT:
      return true;
    default:
      return false;
  }
}

GameServiceDatabaseError LastError(sqlite3* db) {
  return GameServiceDatabaseError(sqlite3_errmsg(db), ContentFault(sqlite3_extended_errcode(db)));
}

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
  [[noreturn]] void Fail() { throw LastError(db_); }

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
    if (sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) != SQLITE_OK) throw LastError(db_);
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
  auto taken = [](const std::string& name) {
    return std::filesystem::exists(std::filesystem::symlink_status(name));
  };
  for (int n = 2; taken(aside); ++n) aside = path + ".corrupt-" + stamp + "-" + std::to_string(n);
  return aside;
}

// Renames `path` (itself, never what a link names) to a new name beside it; with `logs`, its
// -wal and -shm follow it. False, with `error` set, when the first rename fails.
bool SetAside(const std::string& path, bool logs, std::string& aside, std::string& error) {
  aside = AsideName(path);
  std::error_code failed;
  std::filesystem::rename(path, aside, failed);
  if (failed) {
    error = failed.message();
    return false;
  }
  // A log left beside the damaged file belongs to it.
  if (logs) {
    for (const char* suffix : {"-wal", "-shm"}) std::filesystem::rename(path + suffix, aside + suffix, failed);
  }
  return true;
}

// The file's own check: empty when it passed; a fault of the machine throws. The full
// integrity_check, not quick_check: quick_check leaves out whether each index agrees with its
// table, and a file whose index does not passes it at every launch while every read of a board
// fails. On files of this size it costs milliseconds, on the worker.
std::string CheckProblem(sqlite3* db) {
  try {
    Statement check(db, "PRAGMA integrity_check(1)");
    std::string first;
    if (check.Step()) first = check.Text(0);
    return first == "ok" ? std::string() : (first.empty() ? std::string("no answer") : first);
  } catch (const GameServiceDatabaseError& error) {
    if (!error.FileAtFault()) throw;
    return error.what();
  }
}

// The tables with their columns (name, type, not null, key), one line per column, and every view
// and trigger by name: what the statements here depend on, and what must not be there. The SQL
// text is not compared: files made by earlier builds spell the same tables differently.
std::vector<std::string> Layout(sqlite3* db) {
  Statement objects(db,
                    "SELECT type, name FROM sqlite_schema WHERE type IN ('table', 'view', 'trigger')"
                    " AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' ORDER BY type, name");
  std::vector<std::string> layout;
  while (objects.Step()) {
    const std::string type = objects.Text(0);
    const std::string name = objects.Text(1);
    if (type != "table") {
      layout.push_back(type + "|" + name);
      continue;
    }
    Statement columns(db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info(?1) ORDER BY cid");
    columns.Bind(1, name);
    while (columns.Step()) {
      layout.push_back("table|" + name + "|" + columns.Text(0) + "|" + columns.Text(1) + "|" +
                       std::to_string(columns.Int(2)) + "|" + std::to_string(columns.Int(3)));
    }
  }
  return layout;
}

// The layout of each schema version as this service makes it, from a database in memory.
const std::vector<std::vector<std::string>>& KnownLayouts() {
  static const std::vector<std::vector<std::string>> layouts = [] {
    std::vector<std::vector<std::string>> all;
    sqlite3* db = nullptr;
    if (sqlite3_open(":memory:", &db) != SQLITE_OK) {
      sqlite3_close(db);
      return all;
    }
    try {
      all.push_back(Layout(db));
      for (const char* migration : kMigrations) {
        if (sqlite3_exec(db, migration, nullptr, nullptr, nullptr) != SQLITE_OK) throw LastError(db);
        all.push_back(Layout(db));
      }
    } catch (const GameServiceDatabaseError&) {
      all.clear();
    }
    sqlite3_close(db);
    return all;
  }();
  return layouts;
}

// SQLite's advice for files from outside: nothing in the file runs (no trigger fires, no view
// reads), no function the schema names is trusted, cells are checked as they are read, no
// value longer than a megabyte is read, and the file is read, not mapped.
void Defend(sqlite3* db) {
  sqlite3_db_config(db, SQLITE_DBCONFIG_DEFENSIVE, 1, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_TRUSTED_SCHEMA, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_TRIGGER, 0, nullptr);
  sqlite3_db_config(db, SQLITE_DBCONFIG_ENABLE_VIEW, 0, nullptr);
  sqlite3_limit(db, SQLITE_LIMIT_LENGTH, 1 << 20);
  sqlite3_exec(db, "PRAGMA cell_size_check=ON; PRAGMA mmap_size=0", nullptr, nullptr, nullptr);
}

}  // namespace

std::unique_ptr<GameServiceDatabase> GameServiceDatabase::Open(const std::string& path,
                                                               const GameServiceContent& content,
                                                               std::vector<std::string>& warnings) {
  if (!path.empty()) {
    if (std::unique_ptr<GameServiceDatabase> file = OpenFile(path, content, warnings)) return file;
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

std::unique_ptr<GameServiceDatabase> GameServiceDatabase::OpenFile(const std::string& path,
                                                                   const GameServiceContent& content,
                                                                   std::vector<std::string>& warnings) {
  auto inMemory = [&](const std::string& why) -> std::unique_ptr<GameServiceDatabase> {
    warnings.push_back("Game service: cannot use the database " + path + " (" + why +
                       "); scores and achievements are kept for this session only");
    return nullptr;
  };

  // The folder is resolved once, so the name handed to SQLite has no link anywhere in it and
  // SQLite's own refusal of links (SQLITE_OPEN_NOFOLLOW) only ever meets one put at the file.
  const std::size_t slash = path.rfind('/');
  const std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
  char* resolved = ::realpath(FileAccess::FolderOf(path).c_str(), nullptr);
  if (!resolved) return inMemory(std::string("its folder: ") + std::strerror(errno));
  const std::string file = std::string(resolved) + "/" + name;
  ::free(resolved);

  for (int attempt = 0; attempt < 2; ++attempt) {
    // The logs first: a bad one is set aside alone and the database keeps what it holds.
    for (const char* suffix : {"-wal", "-shm"}) {
      const FileAccessResult log = FileAccess::Inspect(file + suffix, kMaxFileBytes);
      if (log || log.Missing()) continue;
      if (log.code == FileAccessResult::Code::FAILED) return inMemory(log.error);
      std::string aside;
      std::string error;
      if (!SetAside(file + suffix, false, aside, error)) return inMemory(log.error + ", cannot be moved aside: " + error);
      warnings.push_back("Game service: " + log.error + "; kept aside as " + aside);
    }

    std::string problem;  // what is wrong with the file's own bytes
    if (const FileAccessResult inspected = FileAccess::Inspect(file, kMaxFileBytes); !inspected && !inspected.Missing()) {
      if (inspected.code == FileAccessResult::Code::FAILED) return inMemory(inspected.error);
      problem = inspected.error;
    } else {
      sqlite3* handle = nullptr;
      const int rc = sqlite3_open_v2(file.c_str(), &handle,
                                     SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOFOLLOW, nullptr);
      if (rc != SQLITE_OK) {
        const std::string why = handle ? sqlite3_errmsg(handle) : sqlite3_errstr(rc);
        sqlite3_close(handle);
        return inMemory(why);
      }
      std::unique_ptr<GameServiceDatabase> db(new GameServiceDatabase(handle, true));
      sqlite3_busy_timeout(handle, 2000);
      Defend(handle);
      try {
        if (const std::string failed = CheckProblem(handle); !failed.empty()) {
          problem = file + " failed its check (" + failed + ")";
        } else {
          db->CheckLayout();
          db->Prepare(content);
          db->LimitGrowth();
          return db;
        }
      } catch (const GameServiceDatabaseError& error) {
        if (!error.FileAtFault()) return inMemory(error.what());
        problem = file + ": " + error.what();
      }
    }

    std::string aside;
    std::string error;
    if (!SetAside(file, true, aside, error)) return inMemory(problem + ", cannot be moved aside: " + error);
    warnings.push_back("Game service: " + problem + "; kept aside as " + aside + ", starting a fresh one");
  }
  return inMemory("a fresh file failed too");
}

GameServiceDatabase::~GameServiceDatabase() { sqlite3_close(db_); }

void GameServiceDatabase::Execute(const char* sql) {
  char* message = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &message) != SQLITE_OK) {
    std::string why = message ? message : sqlite3_errmsg(db_);
    sqlite3_free(message);
    throw GameServiceDatabaseError(why, ContentFault(sqlite3_extended_errcode(db_)));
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

void GameServiceDatabase::CheckLayout() {
  const int version = SchemaVersion();
  if (version > kSchemaVersion) {
    throw GameServiceDatabaseError("the file is of a newer version (" + std::to_string(version) + ")");
  }
  const std::vector<std::vector<std::string>>& known = KnownLayouts();
  if (version < 0 || static_cast<std::size_t>(version) >= known.size() ||
      Layout(db_) != known[static_cast<std::size_t>(version)]) {
    throw GameServiceDatabaseError("its tables are not those of version " + std::to_string(version), true);
  }
}

void GameServiceDatabase::LimitGrowth() {
  Statement pageSize(db_, "PRAGMA page_size");
  const std::int64_t bytes = pageSize.Step() ? pageSize.Int(0) : 0;
  if (bytes <= 0) return;
  // A pragma takes no bound parameter; the number is this build's own.
  Execute(("PRAGMA max_page_count=" + std::to_string(static_cast<std::int64_t>(kMaxFileBytes) / bytes)).c_str());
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
