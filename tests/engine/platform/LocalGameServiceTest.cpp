// Tests of the desktop game service on real files: the player kept, submissions and unlocks kept through a kill, a damaged or unwritable file, answers on a later frame, the views.
#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/GameServiceDatabase.h"
#include "engine/platform/GameServiceViews.h"
#include "engine/platform/LocalGameService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "tests/TestFolder.h"

namespace engine {
namespace {

// Runs LocalGameService, and the GameServiceDatabase under it, on real files in a folder set up
// for each test. A request is worked on by a worker and its answer is handed out when a later
// runtime frame begins, so tests alternate WaitForWork and Frame until a callback has left its
// result in a local. Many then open the same file directly, to check what was stored and not just
// what was answered. The tests of bad files plant something at the database's names first, then
// look at the warnings, at what was kept aside and at the number of runs.
constexpr double kFrame = 1.0 / 60.0;

// The ids and their order matter: tests submit to "time" and "diamonds", and index the
// achievements by position, 0 for "first" and 1 for "tenth".
GameServiceContent TwoBoardsThreeAchievements() {
  GameServiceContent content;
  content.boards = {{"time", "Time score", "Best times"}, {"diamonds", "Diamonds", "Most diamonds"}};
  content.achievements = {{"first", "First", "Do it once"}, {"tenth", "Tenth", "Do it ten times"},
                          {"last", "Last", "Do everything"}};
  return content;
}

// A data folder of the test's own, removed at the end.
class LocalGameServiceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = testsupport::TestFolder("game-service-");
    // Clears whatever is already under this name, so a test starts without a database.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
  }
  void TearDown() override {
    // The read-only test takes the write permission off the folder, and without it the entries
    // inside could not be deleted. It has to come back before remove_all.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    std::filesystem::remove_all(folder);
  }
  // The same path the service derives from its folder, so a test can plant a file before the
  // service opens it or inspect the file afterwards.
  std::string File() const { return (folder / LocalGameService::kFileName).string(); }

  // Runs frames until `done` holds, letting the worker finish before each.
  static bool FramesUntil(Runtime& runtime, LocalGameService& service, const std::function<bool()>& done) {
    // Gives up after 20 rounds and answers false, so a lost answer fails the test instead of
    // hanging it.
    for (int i = 0; i < 20; ++i) {
      if (done()) return true;
      // Waiting first means the finished answer is there when the frame begins, so the result does
      // not depend on how fast the worker runs.
      service.WaitForWork();
      runtime.Frame(kFrame);
    }
    // The loop checks before each frame, so the outcome of the last frame still has to be looked
    // at.
    return done();
  }
  // Turns the callback into a return value by running frames until it comes. No answer at all is
  // returned as a failure, so callers need only check `ok`. The context is always 0.
  static GameServiceResult Submit(Runtime& runtime, LocalGameService& service, const std::string& board,
                                  std::int64_t value, ScoreDetails details = {}) {
    std::optional<GameServiceResult> result;
    service.SubmitScore(board, value, 0, details, [&](GameServiceResult r) { result = r; });
    FramesUntil(runtime, service, [&] { return result.has_value(); });
    return result.value_or(GameServiceResult::Failed("no answer"));
  }

  std::filesystem::path folder;
};

TEST_F(LocalGameServiceTest, AnswersComeAtALaterFrameOnTheMainThread) {
  Runtime runtime;
  LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
  std::optional<GameServiceResult> signedIn;
  service.SignIn([&](GameServiceResult r) { signedIn = r; });
  // The work is finished from here on, so what still holds the answer back is the missing frame.
  service.WaitForWork();
  EXPECT_FALSE(signedIn) << "never inside the call, nor before a frame begins";
  runtime.Frame(kFrame);
  ASSERT_TRUE(signedIn);
  EXPECT_TRUE(signedIn->ok);
  EXPECT_TRUE(service.LocalPlayer().signedIn);
}

TEST_F(LocalGameServiceTest, TheLocalPlayerIsMadeOnceAndKeptWithANameThatCanChange) {
  // Lives outside the block, to be compared with the id found by the second service.
  std::string firstId;
  {
    Runtime runtime;
    LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
    int updates = 0;
    service.SetPlayerUpdatedListener([&] { ++updates; });
    // No callback is given, so the test watches the player's state instead.
    service.SignIn({});
    ASSERT_TRUE(FramesUntil(runtime, service, [&] { return service.LocalPlayer().signedIn; }));
    const GamePlayer player = service.LocalPlayer();
    firstId = player.id;
    EXPECT_FALSE(player.id.empty());
    EXPECT_FALSE(player.alias.empty());
    // Until a name is set, the alias serves as the display name.
    EXPECT_EQ(player.displayName, player.alias);
    // Signing in tells the listener once; the rename below adds the second call.
    EXPECT_EQ(updates, 1);
    service.SetDisplayName("Ace");
    ASSERT_TRUE(FramesUntil(runtime, service, [&] { return service.LocalPlayer().displayName == "Ace"; }));
    EXPECT_EQ(updates, 2);
  }
  Runtime runtime;
  // A new runtime and service on the same folder play the next launch; the first pair is gone with
  // its block, so id and name can only come from the file.
  LocalGameService again(runtime, folder.string(), TwoBoardsThreeAchievements());
  again.SignIn({});
  ASSERT_TRUE(FramesUntil(runtime, again, [&] { return again.LocalPlayer().signedIn; }));
  EXPECT_EQ(again.LocalPlayer().id, firstId);
  EXPECT_EQ(again.LocalPlayer().displayName, "Ace");
}

TEST_F(LocalGameServiceTest, EverySubmissionIsKeptAndTheBestComesWithItsRank) {
  Runtime runtime;
  LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
  service.SignIn({});
  // 900 is sent twice because equal values must stay two submissions, and the best is neither
  // first nor alone. The details follow from the value: 900 gives 9 diamonds and 90 seconds, which
  // the stored runs are checked for below.
  for (std::int64_t value : {300, 900, 500, 900}) {
    EXPECT_TRUE(Submit(runtime, service, "time", value, {value / 100, value / 10}).ok);
  }
  const GameServiceResult unknown = Submit(runtime, service, "no-such-board", 1);
  EXPECT_FALSE(unknown.ok);
  // The error has to name the board, so that a mistyped id can be found from the message.
  EXPECT_NE(unknown.error.find("no-such-board"), std::string::npos);

  std::optional<GameScore> best;
  service.LoadCurrentPlayerScore("time", [&](GameServiceResult r, GameScore s) {
    // Kept only on success, so a failed load leaves `best` empty and the assertion below reports
    // it.
    if (r.ok) best = s;
  });
  ASSERT_TRUE(FramesUntil(runtime, service, [&] { return best.has_value(); }));
  EXPECT_EQ(best->value, 900);
  EXPECT_EQ(best->rank, 1);
  EXPECT_EQ(best->context, 0);

  std::optional<GameServiceResult> none;
  // Here the result is kept whatever it is, since a failure is the expected answer.
  service.LoadCurrentPlayerScore("diamonds", [&](GameServiceResult r, GameScore) { none = r; });
  ASSERT_TRUE(FramesUntil(runtime, service, [&] { return none.has_value(); }));
  EXPECT_FALSE(none->ok) << "no score on a board nobody played";

  std::vector<std::string> warnings;
  auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
  EXPECT_EQ(db->SubmissionCount("time"), 4);
  // The limit of 10 is above the four stored, so all come back, best first: 900, 900, 500, 300.
  const std::vector<GameServiceDatabase::Run> runs = db->BestRuns("time", 10);
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].value, 900);
  EXPECT_EQ(runs[0].diamonds, 9);
  EXPECT_EQ(runs[0].seconds, 90);
  EXPECT_EQ(runs[3].value, 300);
}

TEST_F(LocalGameServiceTest, UnlockingKeepsTheFirstDateAndRefusesUnknownAchievements) {
  std::vector<std::string> warnings;
  auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
  db->UnlockAchievement("tenth", 1000);
  // A repeated unlock is accepted without an error but must not move the date from 1000 to 2000.
  db->UnlockAchievement("tenth", 2000);
  // The database reports an unknown id by throwing, while the service's callers get a failed
  // result for an unknown board.
  EXPECT_THROW(db->UnlockAchievement("nope", 1000), GameServiceDatabaseError);
  const auto all = db->Achievements();
  ASSERT_EQ(all.size(), 3u);
  // The list follows the order of the content, not of the unlocking: the locked "first" still
  // comes before "tenth".
  EXPECT_EQ(all[0].id, "first");
  EXPECT_FALSE(all[0].unlockedUnixSeconds);
  EXPECT_EQ(all[1].unlockedUnixSeconds, 1000);
  EXPECT_EQ(all[1].title, "Tenth");
  EXPECT_EQ(db->SchemaVersion(), GameServiceDatabase::kSchemaVersion);
  EXPECT_TRUE(db->Persistent());
  EXPECT_TRUE(warnings.empty());
  // Closes the file, so that the next Open reads the stored date back along with the new content.
  db.reset();

  // New words for the same achievement keep its date.
  GameServiceContent renamed = TwoBoardsThreeAchievements();
  // Only the title changes. The id stays, and it is what ties the stored date to the achievement.
  renamed.achievements[1].title = "Ten times";
  db = GameServiceDatabase::Open(File(), renamed, warnings);
  EXPECT_EQ(db->Achievements()[1].title, "Ten times");
  EXPECT_EQ(db->Achievements()[1].unlockedUnixSeconds, 1000);
}

TEST_F(LocalGameServiceTest, AFileOfTheFirstSchemaIsMigrated) {
  sqlite3* old = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &old), SQLITE_OK);
  // The tables are spelled out here so that they stay as version 1 had them; they must not follow
  // later changes of the schema. The one submission leaves diamonds and seconds null, and
  // user_version=1 is the mark of the old schema.
  ASSERT_EQ(sqlite3_exec(old,
                         "CREATE TABLE player(id TEXT PRIMARY KEY, alias TEXT NOT NULL, display_name TEXT NOT NULL,"
                         " created_at INTEGER NOT NULL);"
                         "CREATE TABLE leaderboard(id TEXT PRIMARY KEY, title TEXT NOT NULL);"
                         "CREATE TABLE submission(id INTEGER PRIMARY KEY, board TEXT NOT NULL, player TEXT NOT NULL,"
                         " value INTEGER NOT NULL, context INTEGER NOT NULL, submitted_at INTEGER NOT NULL,"
                         " diamonds INTEGER, seconds INTEGER);"
                         "CREATE TABLE achievement(id TEXT PRIMARY KEY, position INTEGER NOT NULL, title TEXT NOT NULL,"
                         " description TEXT NOT NULL, unlocked_at INTEGER);"
                         "INSERT INTO leaderboard VALUES('time', 'Time');"
                         "INSERT INTO submission(board, player, value, context, submitted_at) VALUES('time', 'p', 42, 0, 5);"
                         "PRAGMA user_version=1;",
                         nullptr, nullptr, nullptr),
            SQLITE_OK);
  // Closed before Open, so the migration has the file to itself.
  sqlite3_close(old);

  std::vector<std::string> warnings;
  auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
  EXPECT_TRUE(warnings.empty());
  EXPECT_EQ(db->SchemaVersion(), GameServiceDatabase::kSchemaVersion);
  ASSERT_TRUE(db->BestScore("time"));
  // The old row must still be there: a migration that started afresh would also reach the current
  // version without a warning.
  EXPECT_EQ(db->BestScore("time")->value, 42);
}

TEST_F(LocalGameServiceTest, AConfirmedSubmissionSurvivesAKillOfTheProcess) {
  const std::string dir = folder.string();
  // Only the calling thread lives on in a forked child, so the service and its worker are created
  // after the fork, inside the child.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // The child confirms one submission and one unlock, then dies without any cleanup.
    Runtime runtime;
    // SIGKILL runs no destructors, so the file can hold only what was written by the time the
    // answers came.
    auto* service = new LocalGameService(runtime, dir, TwoBoardsThreeAchievements());
    bool submitted = false;
    bool unlocked = false;
    service->SubmitScore("diamonds", 77, 0, {77, 30}, [&](GameServiceResult r) { submitted = r.ok; });
    service->UnlockAchievement("first", [&](GameServiceResult r) { unlocked = r.ok; });
    // Waits for both confirmations, but not for ever. If one never came, the child kills itself
    // all the same and the parent finds the entry missing from the file.
    for (int i = 0; i < 200 && !(submitted && unlocked); ++i) {
      service->WaitForWork();
      runtime.Frame(kFrame);
    }
    ::kill(::getpid(), SIGKILL);
    ::_exit(3);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  // Tells the kill apart from the _exit(3) after it, which would mean that the signal had not
  // ended the child.
  ASSERT_TRUE(WIFSIGNALED(status)) << "the child must have been killed, not have exited";

  std::vector<std::string> warnings;
  auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
  // What a killed process leaves beside or inside the file must not be taken for damage.
  EXPECT_TRUE(warnings.empty());
  ASSERT_TRUE(db->BestScore("diamonds"));
  EXPECT_EQ(db->BestScore("diamonds")->value, 77);
  EXPECT_TRUE(db->Achievements()[0].unlockedUnixSeconds);
}

TEST_F(LocalGameServiceTest, ADamagedFileIsKeptAsideWithAWarningAndAFreshOneWorks) {
  {
    std::ofstream junk(File(), std::ios::binary);
    // One byte repeated 8192 times is no SQLite file, and the size serves below to recognise the
    // copy kept aside.
    junk << std::string(8192, '\x5a');
  }
  ScopedLogCapture log;
  Runtime runtime;
  LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
  EXPECT_TRUE(Submit(runtime, service, "time", 5).ok);
  runtime.Frame(kFrame);

  std::vector<std::filesystem::path> aside;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // Only this part of the new name is relied on; the rest may differ from run to run.
    if (entry.path().filename().string().find(".corrupt-") != std::string::npos) aside.push_back(entry.path());
  }
  ASSERT_EQ(aside.size(), 1u);
  EXPECT_EQ(std::filesystem::file_size(aside[0]), 8192u) << "the damaged file is kept as it was";
  EXPECT_EQ(log.Warnings(), 1);
  // Has to be an ASSERT: back() on an empty list is undefined.
  ASSERT_FALSE(log.Lines().empty());
  EXPECT_NE(log.Lines().back().text.find("kept aside"), std::string::npos);

  std::vector<std::string> warnings;
  // The submission made during the damaged launch is in the fresh file, so that session was not
  // just held in memory.
  EXPECT_EQ(GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings)->SubmissionCount("time"), 1);
}

// Whatever sits at the database's names that is not a file of this service: one warning, never
// a hang, nothing outside the data folder touched, the thing itself kept aside under a new name,
// and a fresh (or, for a bad log, the same) database that keeps what is submitted.
TEST_F(LocalGameServiceTest, AnythingButARegularFileIsKeptAsideAndNothingOutsideIsTouched) {
  namespace fs = std::filesystem;
  // Inside the test's folder so that it is cleaned up with it, but not at any of the database's
  // names; it plays the part of a player's own data.
  const fs::path outside = folder / "outside";
  const fs::path precious = outside / "precious";
  // `make` gets the database's path and plants the bad thing there or beside it. It runs in a
  // cleared folder, after a sound database with one run was made if `runKept` is set.
  struct Case {
    const char* name;
    std::function<void(const std::string& file)> make;
    bool runKept;  // the database itself was sound: its earlier run is still there
  };
  const std::vector<Case> cases = {
      {"a link to a file outside", [&](const std::string& file) { fs::create_symlink(precious, file); }, false},
      {"a link to a device", [](const std::string& file) { fs::create_symlink("/dev/zero", file); }, false},
      {"a pipe", [](const std::string& file) { ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0); }, false},
      {"a folder", [](const std::string& file) { fs::create_directories(fs::path(file) / "inside"); }, false},
      {"a device",
       [](const std::string& file) {
         // Making a device node needs rights a plain user lacks; a link to /dev/null then takes
         // its place, so the case still runs.
         if (::mknod(file.c_str(), S_IFCHR | 0600, makedev(1, 3)) != 0) fs::create_symlink("/dev/null", file);
       },
       false},
      {"a file over the size limit",
       [](const std::string& file) {
         // resize_file needs an existing file, so one byte is written first and the file is then
         // stretched to one byte past the limit without filling it.
         std::ofstream(file, std::ios::binary).put('x');
         fs::resize_file(file, GameServiceDatabase::kMaxFileBytes + 1);
       },
       false},
      {"a file with a trigger of its own",
       [](const std::string& file) {
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         std::vector<std::string> warnings;
         // Creates the service's own tables first, since the trigger needs `submission` to exist.
         GameServiceDatabase::Open(file, TwoBoardsThreeAchievements(), warnings).reset();
         // With this trigger each insert would empty the table, so if the file were used as it is,
         // the run submitted later would be gone.
         sqlite3_exec(db, "CREATE TRIGGER wipe AFTER INSERT ON submission BEGIN DELETE FROM submission; END", nullptr,
                      nullptr, nullptr);
         sqlite3_close(db);
       },
       false},
      {"a file whose index disagrees with its table",
       [](const std::string& file) {
         {
           std::vector<std::string> warnings;
           auto db = GameServiceDatabase::Open(file, TwoBoardsThreeAchievements(), warnings);
           // Values 3, 9, 5 get seconds 97, 91, 95, so the two orders are exact opposites: by
           // value 9, 5, 3 and by seconds 3, 5, 9. An index sorted by one and declared by the
           // other is therefore really wrong.
           for (std::int64_t value : {3, 9, 5}) db->SubmitScore("time", value, 0, {1, 100 - value}, 1000);
         }
         sqlite3* db = nullptr;
         ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
         // The rows stay indexed by value while the schema says by seconds.
         ASSERT_EQ(sqlite3_exec(db,
                                "PRAGMA writable_schema=ON; UPDATE sqlite_schema SET sql ="
                                " 'CREATE INDEX submission_best ON submission(board, seconds DESC, id)'"
                                " WHERE name = 'submission_best'",
                                nullptr, nullptr, nullptr),
                   SQLITE_OK);
         sqlite3_close(db);
       },
       false},
      {"a write-ahead log that is a link outside",
       [&](const std::string& file) { fs::create_symlink(precious, file + "-wal"); }, true},
      {"a shared-memory file that is a pipe",
       [](const std::string& file) { ASSERT_EQ(::mkfifo((file + "-shm").c_str(), 0600), 0); }, true},
  };
  for (const Case& c : cases) {
    // Adds the case's name to a failure, as all cases share the checks below.
    SCOPED_TRACE(c.name);
    // Removes a link itself and not what it points to, so the leftovers of the previous case can
    // go without touching their targets.
    fs::remove_all(folder);
    fs::create_directories(outside);
    std::ofstream(precious) << "the player's own file";
    // An unusual mode, so that a change of permissions made through a link would show in the check
    // further down.
    fs::permissions(precious, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    // The sound database is closed again at the end of the statement, before `make` puts a false
    // log or shared-memory file beside it.
    if (c.runKept) {
      std::vector<std::string> warnings;
      GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings)
          ->SubmitScore("time", 1, 0, {}, 1000);
    }
    c.make(File());

    {
      ScopedLogCapture log;
      Runtime runtime;
      LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
      // The session has to take a score whatever was found at the file's name.
      EXPECT_TRUE(Submit(runtime, service, "time", 5).ok);
      runtime.Frame(kFrame);
      // One warning for the whole launch, however many steps the recovery takes.
      EXPECT_EQ(log.Warnings(), 1);
      ASSERT_FALSE(log.Lines().empty());
      EXPECT_NE(log.Lines().back().text.find("kept aside"), std::string::npos) << log.Lines().back().text;
    }

    std::ifstream kept(precious);
    // Anything written through the link would have changed this text.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "the player's own file");
    EXPECT_EQ(fs::status(precious).permissions(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read);
    int aside = 0;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Adds 1 for each name that holds the mark, as a bool counts as 0 or 1.
      aside += entry.path().filename().string().find(".corrupt-") != std::string::npos;
    }
    EXPECT_EQ(aside, 1) << "the thing found is kept, under a new name";
    // symlink_status does not follow links, so a link to a regular file would fail here.
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(File())));

    std::vector<std::string> warnings;
    auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
    // The next launch finds nothing left to complain about: the recovery is done once.
    EXPECT_TRUE(warnings.empty());
    EXPECT_TRUE(db->Persistent());
    // Two are the earlier run and the one just submitted; one means that a fresh database replaced
    // the bad file.
    EXPECT_EQ(db->SubmissionCount("time"), c.runKept ? 2 : 1);
  }
}

TEST_F(LocalGameServiceTest, ADataFolderReachedThroughALinkIsUsedAsItIs) {
  // A player may keep the data folder elsewhere and link it; only a link at the file is refused.
  const std::filesystem::path real = folder / "real";
  const std::filesystem::path linked = folder / "linked";
  std::filesystem::create_directories(real);
  std::filesystem::create_directory_symlink(real, linked);
  // The first launch creates the file through the link and the second must find it again, so the
  // count goes from 1 to 2.
  for (int launch = 0; launch < 2; ++launch) {
    std::vector<std::string> warnings;
    auto db = GameServiceDatabase::Open((linked / LocalGameService::kFileName).string(), TwoBoardsThreeAchievements(),
                                        warnings);
    EXPECT_TRUE(warnings.empty()) << (warnings.empty() ? "" : warnings.front());
    EXPECT_TRUE(db->Persistent());
    db->SubmitScore("time", 10 + launch, 0, {}, 1000);
    EXPECT_EQ(db->SubmissionCount("time"), launch + 1);
  }
  // Looked up by the real path: the file was made behind the link, and the link was not replaced
  // by a folder.
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(real / LocalGameService::kFileName)));
}

TEST_F(LocalGameServiceTest, AFileOfANewerVersionIsLeftAsItIsForASessionInMemory) {
  {
    std::vector<std::string> warnings;
    auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
    db->SubmitScore("time", 7, 0, {}, 1000);
  }
  sqlite3* raw = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &raw), SQLITE_OK);
  // Any number above kSchemaVersion marks the file as newer; the tables themselves stay valid, so
  // the version alone decides.
  sqlite3_exec(raw, "PRAGMA user_version=99", nullptr, nullptr, nullptr);
  sqlite3_close(raw);
  // Taken after the raw connection is closed, so that its own change is already counted in the
  // size.
  const auto before = std::filesystem::file_size(File());

  std::vector<std::string> warnings;
  auto db = GameServiceDatabase::Open(File(), TwoBoardsThreeAchievements(), warnings);
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("newer version"), std::string::npos) << warnings[0];
  EXPECT_FALSE(db->Persistent());
  // Accepted as usual but held in memory, so the file's size must not change.
  db->SubmitScore("time", 9, 0, {}, 2000);
  db.reset();
  EXPECT_EQ(std::filesystem::file_size(File()), before);
  // The only entry left is the database itself: no copy kept aside, and no log beside it.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1) << "nothing set aside";
}

TEST_F(LocalGameServiceTest, AReadOnlyFolderWarnsOnceAndTheSessionStillWorks) {
  // Permissions do not stop root; /proc takes no new file from anyone.
  std::filesystem::permissions(folder, std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
  const std::string readOnly = ::geteuid() == 0 ? std::string("/proc") : folder.string();
  ScopedLogCapture log;
  Runtime runtime;
  LocalGameService service(runtime, readOnly, TwoBoardsThreeAchievements());
  // Not waited for by itself: the frames run by Submit carry this answer too.
  service.SignIn({});
  EXPECT_TRUE(Submit(runtime, service, "time", 5).ok);
  EXPECT_TRUE(service.LocalPlayer().signedIn);
  // Two requests, yet one warning: it belongs to the opening of the database, not to each request.
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(LocalGameServiceTest, TheLeaderboardsViewShowsTheBestAndClosesWithEscapeThenAnswers) {
  Runtime runtime;
  // The view takes its Escape from this service, so it has to exist here; the achievements test
  // closes by button and does without.
  Input input(runtime);
  LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
  // Two runs, so that the list has a second row to look for below, while "diamonds" stays empty.
  EXPECT_TRUE(Submit(runtime, service, "time", 120).ok);
  EXPECT_TRUE(Submit(runtime, service, "time", 450).ok);

  std::optional<GameServiceResult> closed;
  service.ShowLeaderboards([&](GameServiceResult r) { closed = r; });
  EXPECT_TRUE(service.IsShowingView()) << "the view takes presses from the moment it is asked for";
  // A second view is refused by an exception even while the first is still being prepared and
  // View() is null.
  EXPECT_THROW(service.ShowAchievements(), GameServiceError);
  ASSERT_TRUE(FramesUntil(runtime, service, [&] { return service.View() != nullptr; }));
  GameObject* view = service.View();
  EXPECT_EQ(view->Name(), GameServiceViews::kLeaderboardsName);
  GameObject* best = view->FindInDescendants(std::string("time") + GameServiceViews::kBestSuffix);
  ASSERT_NE(best, nullptr);
  EXPECT_NE(view->FindInDescendants("Run2"), nullptr);
  EXPECT_NE(view->FindInDescendants("BoardEmpty"), nullptr) << "the diamonds board has no runs";

  InputEvent escape;
  escape.type = InputEvent::Type::KEY;
  escape.key = "Escape";
  // The press is queued and takes effect in the next frame.
  input.Push(escape);
  runtime.Frame(kFrame);
  EXPECT_FALSE(input.BackPressed()) << "the view took the press from the game";
  // The view is gone within the frame of the press, but the answer keeps to the rule of coming at
  // a later frame's start.
  EXPECT_FALSE(service.IsShowingView());
  EXPECT_FALSE(closed) << "answered at the next frame's start";
  runtime.Frame(kFrame);
  ASSERT_TRUE(closed);
  EXPECT_TRUE(closed->ok);
}

TEST_F(LocalGameServiceTest, TheAchievementsViewListsEachWithItsStateAndClosesWithItsButton) {
  Runtime runtime;
  LocalGameService service(runtime, folder.string(), TwoBoardsThreeAchievements());
  std::optional<GameServiceResult> unlocked;
  service.UnlockAchievement("tenth", [&](GameServiceResult r) { unlocked = r; });
  ASSERT_TRUE(FramesUntil(runtime, service, [&] { return unlocked.has_value(); }));
  // Works without a callback as well; the test watches View() instead.
  service.ShowAchievements();
  ASSERT_TRUE(FramesUntil(runtime, service, [&] { return service.View() != nullptr; }));
  // All three must be listed, the two locked ones included.
  for (const char* id : {"first", "tenth", "last"}) {
    EXPECT_NE(service.View()->FindInDescendants(std::string(GameServiceViews::kAchievementPrefix) + id), nullptr) << id;
  }
  GameObject* button = service.View()->FindInDescendants(GameServiceViews::kCloseButtonName);
  ASSERT_NE(button, nullptr);
  // Raises the click directly, so no pointer, layout or event system is involved.
  button->GetComponent<UIButton>()->OnClick().Raise();
  runtime.Frame(kFrame);
  EXPECT_EQ(service.View(), nullptr);
  EXPECT_FALSE(service.IsShowingView());
}

}  // namespace
}  // namespace engine
