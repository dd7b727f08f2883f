// WholeGameBench: the whole game played headless by the autoplay bot, and a crowded field's frame cost.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/RunReportScript.h"
#include "game/play/bot/AutoplayBotScript.h"
#include "game/play/diamonds/DiamondScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/lines/LineScript.h"
#include "game/play/lines/LineTemplates.h"
#include "game/ui/GuiManagerScript.h"

namespace {

using game::PlayManagerScript;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
constexpr int kFramesPerMinute = 60 * 60;

// Resident memory of this process in megabytes, now ("VmRSS") or at its peak ("VmHWM").
double ResidentMegabytes(const char* field) {
  std::ifstream status("/proc/self/status");
  std::string line;
  const std::string key = std::string(field) + ":";
  while (std::getline(status, line)) {
    if (line.rfind(key, 0) == 0) return std::stod(line.substr(key.size())) / 1024.0;
  }
  return 0.0;
}

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(p * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

// The game as `driftwink --headless --autoplay` runs it, in a harness, drawn in software or
// (as with `--renderer none`) not at all.
struct HeadlessGame {
  explicit HeadlessGame(bool autoplay, engine::RendererKind renderer = engine::RendererKind::NONE, std::uint64_t seed = 1) {
    engine::Log::SetEcho(false);
    // The tuning file as the executable reads it; the built-in values if it cannot be read.
    std::string error;
    game::DriftwinkGame::LoadTuning(game::GameTuning::DefaultPath(), &error);
    game::MySingletonParent::ResetForTests();
    engine::HarnessOptions options;
    options.renderer = renderer;
    options.frameTime = kFrame;
    options.seed = seed;
    harness = std::make_unique<engine::Harness>(options);
    game::DriftwinkGame::Start(harness->GetRuntime(), autoplay ? engine::AutoplayKind::EXPERT : engine::AutoplayKind::NONE);
    harness->StepUntil([&] { return Play() != nullptr; }, 60 * 30);
  }
  ~HeadlessGame() {
    harness.reset();
    game::MySingletonParent::ResetForTests();
  }

  PlayManagerScript* Play() const { return harness->GetRuntime().FindObjectOfType<PlayManagerScript>(); }

  std::unique_ptr<engine::Harness> harness;
};

// Ten minutes of game time played by the bot at a fixed 1/60 s frame: how many times faster
// than real time it runs, the frame cost's 99th percentile and maximum, and the memory.
void BM_AutoplayTenMinutes(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game(true);
    // Filled in up front, so that the record's own pages do not count as the game's growth.
    std::vector<double> frameMicros(10 * kFramesPerMinute, 0.0);
    double wall = 0.0;
    double rssFirstMinute = 0.0;
    for (int frame = 0; frame < 10 * kFramesPerMinute; ++frame) {
      const auto begin = Clock::now();
      game.harness->Step(1);
      const double micros = std::chrono::duration<double, std::micro>(Clock::now() - begin).count();
      frameMicros[static_cast<std::size_t>(frame)] = micros;
      wall += micros * 1e-6;
      if (frame == kFramesPerMinute - 1) rssFirstMinute = ResidentMegabytes("VmRSS");
    }
    const double rssTenthMinute = ResidentMegabytes("VmRSS");
    state.SetIterationTime(wall);

    int runs = 0;
    if (const auto* report = game.harness->GetRuntime().FindObjectOfType<game::RunReportScript>(true)) {
      runs = static_cast<int>(report->Runs().size());
    }
    const auto* bot = game.harness->GetRuntime().FindObjectOfType<game::AutoplayBotScript>(true);
    state.counters["sim_x_real"] = 600.0 / wall;
    state.counters["p99_frame_us"] = Percentile(frameMicros, 0.99);
    state.counters["max_frame_us"] = *std::max_element(frameMicros.begin(), frameMicros.end());
    state.counters["peak_rss_MB"] = ResidentMegabytes("VmHWM");
    state.counters["rss_growth_pct"] = rssFirstMinute > 0.0 ? 100.0 * (rssTenthMinute - rssFirstMinute) / rssFirstMinute : 0.0;
    state.counters["runs"] = runs;
    state.counters["lines"] = bot ? bot->GetStats().linesDrawn : 0;
  }
}
BENCHMARK(BM_AutoplayTenMinutes)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// One minute of bot play drawn by the software renderer at 540×960, as a headless run with
// screenshots draws it: how many times faster than real time.
void BM_AutoplayOneMinuteSoftware(benchmark::State& state) {
  for (auto _ : state) {
    HeadlessGame game(true, engine::RendererKind::SOFTWARE);
    const auto begin = Clock::now();
    game.harness->Step(kFramesPerMinute);
    const double wall = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(wall);
    state.counters["sim_x_real"] = 60.0 / wall;
  }
}
BENCHMARK(BM_AutoplayOneMinuteSoftware)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A run kept going with its hero held still in the middle while lines are drawn one after
// another, a point a frame as a finger would, until 20 lines of 30 points are alive (each
// replaced as it crumbles), with 10 diamonds around (each replaced as it goes): one frame's
// cost, drawn by the software renderer at 540×960.
class CrowdedField {
 public:
  static constexpr int kLines = 20;
  static constexpr int kDiamonds = 10;
  static constexpr int kPointsPerLine = 30;

  CrowdedField() : game(false, engine::RendererKind::SOFTWARE) {
    engine::Harness& h = *game.harness;
    PlayManagerScript* play = game.Play();
    // A first launch tells the story first; it is left as its back button would.
    h.StepUntil([&] { return play->CurrentPlayState() != PLAY_STATE::TITLE_REVEAL; }, 60 * 30);
    if (play->CurrentPlayState() == PLAY_STATE::PLAYING_INTRO) {
      h.Step(30);
      if (game::GuiManagerScript* gui = play->CurrentGuiManagerScript()) gui->OnQuitFromStory();
    }
    h.StepUntil([&] { return play->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 60 * 30);
    if (play->OnGameStarted.HasHandlers()) play->OnGameStarted.Raise();
    h.Step(1);
    if (engine::GameObject* hero = play->CurrentHero()) {
      if (auto* body = hero->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    }
    // Lines that last long enough for 20 of them to be alive with one drawn at a time.
    game::LineTemplateDef lines;
    lines.maxTimeBeforeCollapsingTicks = 1500.0f;
    lineTemplate = game::LineTemplate(lines);
    diamondTemplate = game::MakeDiamondTemplate();
    while (AliveLines() < kLines && h.Frames() < 60 * 120) Frame();
  }

  // One frame of the field: the line being drawn gets its next point (or its end), a new line
  // is begun when fewer than 20 are alive, missing diamonds come back; then the game's frame.
  void Frame() {
    PlayManagerScript* play = game.Play();
    engine::Runtime& runtime = game.harness->GetRuntime();
    if (game::LineScript* line = drawing.Get()) {
      if (drawn < kPointsPerLine) {
        const float x = -3.5f + 7.0f * static_cast<float>(drawn) / static_cast<float>(kPointsPerLine - 1);
        line->AddPoint.Raise({x, -7.0f + 0.7f * static_cast<float>(row) + 0.2f * std::sin(x + static_cast<float>(row)), 0.0f});
        ++drawn;
      } else {
        line->DargDone.Raise();
        drawing = nullptr;
      }
    } else if (engine::GameObject* lines = play->CurrentLineManager(); lines && AliveLines() < kLines) {
      // Made this frame, it listens from its start, so its points begin next frame.
      engine::GameObject* line = runtime.Instantiate(lineTemplate, {}, {}, lines);
      drawing = line->GetComponentInChildren<game::LineScript>();
      drawn = 0;
      row = (row + 1) % kLines;
    }
    if (engine::GameObject* diamonds = play->CurrentDiamondManager()) {
      const auto alive = diamonds->GetComponentsInChildren<game::DiamondScript>();
      for (int i = static_cast<int>(alive.size()); i < kDiamonds; ++i) {
        const float x = -3.0f + 0.66f * static_cast<float>(i);
        runtime.Instantiate(diamondTemplate, {x, 3.0f + 0.5f * static_cast<float>(i % 3), 0.0f}, {}, diamonds);
      }
    }
    game.harness->Step(1);
  }

  int AliveLines() const {
    const engine::GameObject* lines = game.Play()->CurrentLineManager();
    return lines ? static_cast<int>(lines->GetComponentsInChildren<game::LineScript>().size()) : 0;
  }
  int AliveDiamonds() const {
    const engine::GameObject* diamonds = game.Play()->CurrentDiamondManager();
    return diamonds ? static_cast<int>(diamonds->GetComponentsInChildren<game::DiamondScript>().size()) : 0;
  }

  HeadlessGame game;

 private:
  engine::Template lineTemplate;
  engine::Template diamondTemplate;
  engine::Ref<game::LineScript> drawing;
  int drawn = 0;
  int row = 0;
};

void BM_CrowdedFieldFrame(benchmark::State& state) {
  CrowdedField field;
  std::vector<double> frameMicros;
  int fewestLines = CrowdedField::kLines;
  for (auto _ : state) {
    const auto begin = Clock::now();
    field.Frame();
    const double seconds = std::chrono::duration<double>(Clock::now() - begin).count();
    state.SetIterationTime(seconds);
    frameMicros.push_back(seconds * 1e6);
    fewestLines = std::min(fewestLines, field.AliveLines());
  }
  state.counters["p99_frame_us"] = Percentile(frameMicros, 0.99);
  state.counters["max_frame_us"] = frameMicros.empty() ? 0.0 : *std::max_element(frameMicros.begin(), frameMicros.end());
  state.counters["fewest_lines"] = fewestLines;
  state.counters["diamonds"] = field.AliveDiamonds();
}
BENCHMARK(BM_CrowdedFieldFrame)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(6000);

}  // namespace
