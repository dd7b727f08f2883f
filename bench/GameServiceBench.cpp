// GameServiceBench: what the local game service costs the main thread per frame, and what a confirmed submission costs on its worker.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>

#include "engine/platform/LocalGameService.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/services/GameServicesCatalog.h"

namespace {

struct TempFolder {
  TempFolder() {
    char pattern[] = "/tmp/game-service-bench-XXXXXX";
    path = ::mkdtemp(pattern) ? pattern : "/tmp";
  }
  ~TempFolder() { std::filesystem::remove_all(path); }
  std::string path;
};

// One frame that asks for a submission and an unlock and hands out the answers ready by then:
// the disk work stays on the worker, so this is what a frame pays. maxFrameMs is the worst.
void BM_FrameWithRequests(benchmark::State& state) {
  TempFolder folder;
  engine::Runtime runtime;
  engine::LocalGameService service(runtime, folder.path, game::GameServicesCatalog::Content());
  service.WaitForWork();
  double worst = 0.0;
  std::int64_t value = 0;
  for (auto _ : state) {
    const auto begin = std::chrono::steady_clock::now();
    service.SubmitScore(game::MyConstants::PLAYED_TIME_SCORE_LEADERBOARD_ID, ++value, 0, {value, value}, {});
    service.UnlockAchievement(game::MyConstants::ACHIEVEMENT_FIRST_DIAMOND, {});
    runtime.Frame(1.0 / 60.0);
    worst = std::max(worst, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  }
  state.counters["maxFrameMs"] = worst;
  service.WaitForWork();
}
BENCHMARK(BM_FrameWithRequests)->Iterations(2000);

// A submission from the call to its commit on disk (WAL, synchronous=FULL), on the worker.
void BM_ConfirmedSubmission(benchmark::State& state) {
  TempFolder folder;
  engine::Runtime runtime;
  engine::LocalGameService service(runtime, folder.path, game::GameServicesCatalog::Content());
  service.WaitForWork();
  std::int64_t value = 0;
  for (auto _ : state) {
    service.SubmitScore(game::MyConstants::DIAMONDS_COLLECTED_LEADERBOARD_ID, ++value, 0, {}, {});
    service.WaitForWork();
  }
  runtime.Frame(1.0 / 60.0);
}
BENCHMARK(BM_ConfirmedSubmission)->Unit(benchmark::kMicrosecond);

}  // namespace
