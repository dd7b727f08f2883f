// The game-service database on arbitrary bytes: they are the database file of a data folder, and
// the service opens it as at a launch, signs in, reads both boards and the achievements (their
// views too), submits a score, unlocks an achievement and closes. Whatever the bytes, every
// request is answered and succeeds (from the file, a fresh one, or memory), and unless the
// session said it kept nothing, the next opening finds both without a warning.
//
// The seeds made by the code itself (a fresh database, one with a few runs) are written by this
// target when DRIFTWINK_FUZZ_WRITE_SEEDS names a folder (scripts/fuzz does it before each run),
// so they always have the schema of this build; fuzz/corpus/game_services_db holds the rest.
#include <sqlite3.h>

#include <cstddef>
#include <cstdio>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/GameServiceDatabase.h"
#include "engine/platform/LocalGameService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "fuzz/ScratchFolder.h"

namespace {

namespace fs = std::filesystem;
using engine::GameServiceDatabase;
using engine::GameServiceResult;
using engine::LocalGameService;

// The line of the failed check is printed for the report.
void Check(bool ok, int line = __builtin_LINE()) {
  if (ok) return;
  std::fprintf(stderr, "game_services_db_fuzzer.cpp:%d: check failed\n", line);
  std::abort();
}

engine::GameServiceContent Content() {
  engine::GameServiceContent content;
  content.boards = {{"time", "Time score", "Best times"}, {"diamonds", "Diamonds", "Most diamonds"}};
  content.achievements = {{"first", "First", "Do it once"}, {"tenth", "Tenth", "Do it ten times"}};
  return content;
}

// Runs frames until `done` holds, letting the worker finish before each.
bool FramesUntil(engine::Runtime& runtime, LocalGameService& service, const std::function<bool()>& done) {
  for (int i = 0; i < 10 && !done(); ++i) {
    service.WaitForWork();
    runtime.Frame(1.0 / 60.0);
  }
  return done();
}

// A result asked for and waited on; true when it came and succeeded.
bool Confirmed(engine::Runtime& runtime, LocalGameService& service,
               const std::function<void(std::function<void(GameServiceResult)>)>& ask) {
  std::optional<GameServiceResult> result;
  ask([&](GameServiceResult r) { result = r; });
  return FramesUntil(runtime, service, [&] { return result.has_value(); }) && result->ok;
}

void WriteSeeds(const std::string& folder) {
  fs::create_directories(folder);
  const std::string work = ScratchFolder("game-services-seeds");
  const std::string file = work + "/" + LocalGameService::kFileName;
  auto keep = [&](const char* name) { fs::copy_file(file, folder + "/" + name, fs::copy_options::overwrite_existing); };
  std::vector<std::string> warnings;
  GameServiceDatabase::Open(file, Content(), warnings).reset();
  keep("fresh");
  {
    auto db = GameServiceDatabase::Open(file, Content(), warnings);
    db->SignInLocalPlayer("player");
    for (std::int64_t value : {120, 450, 300}) db->SubmitScore("time", value, 0, {value / 10, value}, 1700000000 + value);
    db->SubmitScore("diamonds", 12, 0, {12, 200}, 1700000500);
    db->UnlockAchievement("first", 1700000100);
  }
  // The same data on the smallest pages: a few kilobytes for the fuzzer to change.
  sqlite3* db = nullptr;
  Check(sqlite3_open(file.c_str(), &db) == SQLITE_OK);
  Check(sqlite3_exec(db, "PRAGMA journal_mode=DELETE; PRAGMA page_size=512; VACUUM; PRAGMA journal_mode=WAL", nullptr,
                     nullptr, nullptr) == SQLITE_OK);
  sqlite3_close(db);
  keep("runs");
  Check(warnings.empty());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  engine::Log::SetEcho(false);
  if (const char* seeds = std::getenv("DRIFTWINK_FUZZ_WRITE_SEEDS")) {
    WriteSeeds(seeds);
    std::exit(0);
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string dir = ScratchFolder("game-services-fuzz") + "/data";
  fs::remove_all(dir);
  fs::create_directories(dir);
  const std::string file = dir + "/" + LocalGameService::kFileName;
  std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));

  bool inMemory = false;
  {
    engine::ScopedLogCapture log;
    engine::Runtime runtime;
    LocalGameService service(runtime, dir, Content());
    Check(Confirmed(runtime, service, [&](auto done) { service.SignIn(done); }));
    for (const char* board : {"time", "diamonds"}) {
      std::optional<GameServiceResult> answered;
      service.LoadCurrentPlayerScore(board, [&](GameServiceResult r, engine::GameScore) { answered = r; });
      Check(FramesUntil(runtime, service, [&] { return answered.has_value(); }));
    }
    std::optional<GameServiceResult> closed;
    service.ShowLeaderboards([&](GameServiceResult r) { closed = r; });
    Check(FramesUntil(runtime, service, [&] { return service.View() != nullptr || closed.has_value(); }));
    service.CloseView();
    Check(FramesUntil(runtime, service, [&] { return closed.has_value(); }));
    Check(closed->ok);
    service.ShowAchievements();
    Check(FramesUntil(runtime, service, [&] { return service.View() != nullptr; }));
    service.CloseView();
    Check(Confirmed(runtime, service, [&](auto done) { service.SubmitScore("time", 777, 0, {7, 70}, done); }));
    Check(Confirmed(runtime, service, [&](auto done) { service.UnlockAchievement("tenth", done); }));
    for (const auto& line : log.Lines()) inMemory = inMemory || line.text.find("session only") != std::string::npos;
  }

  if (!inMemory) {
    std::vector<std::string> warnings;
    auto db = GameServiceDatabase::Open(file, Content(), warnings);
    Check(warnings.empty() && db->Persistent());
    bool found = false;
    for (const GameServiceDatabase::Run& run : db->BestRuns("time", 1000)) found = found || run.value == 777;
    Check(found);
    Check(db->Achievements().size() == 2 && db->Achievements()[1].unlockedUnixSeconds.has_value());
  }
  return 0;
}
