// Benchmarks of making the game's sounds at start-up: every clip together should take well under a second.
#include <benchmark/benchmark.h>

#include "engine/audio/AudioClip.h"
#include "game/audio/ClipLibrary.h"

namespace {

void BM_MakeEveryClip(benchmark::State& state) {
  for (auto _ : state) {
    game::ClipLibrary library;
    library.MakeAll();
    benchmark::DoNotOptimize(library.Get("gameMainMusic"));
  }
}
BENCHMARK(BM_MakeEveryClip)->Unit(benchmark::kMillisecond);

void BM_MakeOneClip(benchmark::State& state, const char* name) {
  for (auto _ : state) {
    game::ClipLibrary library;
    benchmark::DoNotOptimize(library.Get(name));
  }
}
BENCHMARK_CAPTURE(BM_MakeOneClip, gameMainMusic, "gameMainMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, cutSceneMusic, "cutSceneMusic")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_MakeOneClip, diamondCollect, "diamondCollect")->Unit(benchmark::kMillisecond);

}  // namespace
