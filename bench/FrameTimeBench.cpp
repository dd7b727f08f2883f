// FrameTimeBench: whole frames of the game drawn by the software renderer at 540×960, by screen and by load, as p50/p99/max.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/flow/DriftwinkGame.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/diamonds/DiamondScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/enemies/EnemyTemplates.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/lines/LineScript.h"
#include "game/play/lines/LineTemplates.h"
#include "game/services/HouseAdCard.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/RelifeUiScript.h"
#include "game/ui/screens/ScreenAnimation.h"

namespace {

using game::PlayManagerScript;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using GUIMenuState = game::GameMenuGUIStackManagerScript::GUIMenuState;
using Clock = std::chrono::steady_clock;

constexpr double kFrame = 1.0 / 60.0;
// Frames timed per case: five seconds of play.
constexpr int kTimedFrames = 300;

double Percentile(std::vector<double> values, double p) {
  if (values.empty()) return 0.0;
  const auto k = static_cast<std::size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
  std::nth_element(values.begin(), values.begin() + static_cast<std::ptrdiff_t>(k), values.end());
  return values[k];
}

// The game as `driftwink --headless --renderer software` runs it, in a harness, with the house
// ad (so that the second chance is offered) and past the first launch's story, on the ready screen.
class DrawnGame {
 public:
  DrawnGame() {
    engine::Log::SetEcho(false);
    std::string error;
    game::DriftwinkGame::LoadTuning(game::GameTuning::DefaultPath(), &error);
    game::MySingletonParent::ResetForTests();
    engine::HarnessOptions options;
    options.renderer = engine::RendererKind::SOFTWARE;
    options.width = 540;
    options.height = 960;
    options.frameTime = kFrame;
    options.seed = 5;
    options.houseAd = game::HouseAdCard::Content();
    harness = std::make_unique<engine::Harness>(options);
    game::DriftwinkGame::Start(harness->GetRuntime());
    Until([&] { return Play() != nullptr; }, 30.0);
    Until([&] { return Play()->CurrentPlayState() != PLAY_STATE::TITLE_REVEAL; }, 30.0);
    if (Play()->CurrentPlayState() == PLAY_STATE::PLAYING_INTRO) {
      harness->Step(30);
      if (game::GuiManagerScript* gui = Play()->CurrentGuiManagerScript()) gui->OnQuitFromStory();
    }
    Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 30.0);
    // Past the title's entrance and the first text and art bakes.
    harness->Step(120);
  }
  ~DrawnGame() {
    harness.reset();
    game::MySingletonParent::ResetForTests();
  }

  PlayManagerScript* Play() const { return harness->GetRuntime().FindObjectOfType<PlayManagerScript>(); }
  engine::Runtime& Runtime() const { return harness->GetRuntime(); }
  bool Until(const std::function<bool()>& done, double seconds) {
    return harness->StepUntil(done, static_cast<int>(seconds * 60.0) + 1);
  }
  GUIMenuState Top() const {
    const auto* stack = Runtime().FindObjectOfType<game::GameMenuGUIStackManagerScript>();
    return stack && !stack->MenuStack().empty() ? stack->MenuStack().back() : GUIMenuState::GAME_PLAY_GUI;
  }
  // Waits until the screen on top has finished opening.
  void Opened(GUIMenuState screen) {
    Until([&] { return Top() == screen; }, 5.0);
    auto* stack = Runtime().FindObjectOfType<game::GameMenuGUIStackManagerScript>();
    engine::GameObject* root = stack ? stack->GetScreen(screen) : nullptr;
    engine::Animator* animator = root ? root->GetComponent<engine::Animator>() : nullptr;
    if (animator) {
      Until([&] {
        return !animator->IsInState(game::ScreenAnimation::kOpening) &&
               !animator->IsInState(game::MyConstants::IDLE_AND_HIDDEN_STATE);
      }, 2.0);
    }
    harness->Step(10);
  }

  // The run begun, with the hero held where it is (lines and enemies cannot end it).
  void StartRun() {
    if (Play()->OnGameStarted.HasHandlers()) Play()->OnGameStarted.Raise();
    Until([&] { return Play()->CurrentPlayState() == PLAY_STATE::GAME_PLAYING; }, 5.0);
    HoldHero();
  }
  void HoldHero() {
    if (engine::GameObject* hero = Play()->CurrentHero()) {
      if (auto* body = hero->GetComponent<engine::RigidBody>()) body->SetKinematic(true);
    }
  }
  void KillHero() {
    if (engine::GameObject* hero = Play()->CurrentHero()) {
      hero->GetComponent<game::HeroScript>()->ChangeState(game::HeroScript::HERO_STATE::DEAD);
    }
    harness->Step(1);
  }

  std::unique_ptr<engine::Harness> harness;
};

// A line that stays as drawn: it never collapses while the case runs.
engine::Template LastingLine() {
  game::LineTemplateDef lines;
  lines.maxTimeBeforeCollapsingTicks = 1.0e6f;
  return game::LineTemplate(lines);
}

// Stroke positions 0.15 apart (each stored), zigzagging across the field in rows 0.35 apart,
// so that a long line stays in view: 2000 points fill the field from top to bottom.
engine::Vec3 ZigzagAt(int i) {
  constexpr float kWidth = 7.0f;
  constexpr float kStep = 0.15f;
  constexpr int kPerRow = static_cast<int>(kWidth / kStep);
  const int row = i / kPerRow;
  const float along = kStep * static_cast<float>(i % kPerRow);
  const float x = (row % 2 == 0) ? -3.5f + along : 3.5f - along;
  return {x, 6.5f - 0.35f * static_cast<float>(row) + 0.05f * std::sin(3.0f * along), 0.0f};
}

// Times `frames` frames, each after `beforeFrame`, into the benchmark's counters.
void TimeFrames(benchmark::State& state, DrawnGame& game, const std::function<void(int)>& beforeFrame = {}) {
  std::vector<double> millis;
  millis.reserve(kTimedFrames);
  for (auto _ : state) {
    for (int frame = 0; frame < kTimedFrames; ++frame) {
      if (beforeFrame) beforeFrame(frame);
      const auto begin = Clock::now();
      game.harness->Step(1);
      millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - begin).count());
    }
  }
  double sum = 0.0;
  for (double m : millis) sum += m;
  state.SetIterationTime(sum * 1e-3);
  state.counters["p50_ms"] = Percentile(millis, 0.50);
  state.counters["p99_ms"] = Percentile(millis, 0.99);
  state.counters["max_ms"] = millis.empty() ? 0.0 : *std::max_element(millis.begin(), millis.end());
}

// The first ten seconds of a first launch drawn headless, from the harness's start: the splash,
// the services coming up, the play scene's load, the story. The worst frame and where it falls.
void BM_FirstTenSecondsHeadless(benchmark::State& state) {
  for (auto _ : state) {
    engine::Log::SetEcho(false);
    std::string error;
    game::DriftwinkGame::LoadTuning(game::GameTuning::DefaultPath(), &error);
    game::MySingletonParent::ResetForTests();
    const auto start = Clock::now();
    engine::HarnessOptions options;
    options.renderer = engine::RendererKind::SOFTWARE;
    options.frameTime = kFrame;
    options.seed = 5;
    auto harness = std::make_unique<engine::Harness>(options);
    game::DriftwinkGame::Start(harness->GetRuntime());
    std::vector<double> millis;
    for (int frame = 0; frame < 600; ++frame) {
      const auto begin = Clock::now();
      harness->Step(1);
      const auto end = Clock::now();
      millis.push_back(std::chrono::duration<double, std::milli>(end - begin).count());
      if (frame == 0) state.counters["start_to_first_frame_ms"] = std::chrono::duration<double, std::milli>(end - start).count();
    }
    const auto worst = std::max_element(millis.begin(), millis.end());
    state.counters["max_ms"] = *worst;
    state.counters["max_at_frame"] = static_cast<double>(worst - millis.begin());
    state.counters["frames_over_33ms"] = static_cast<double>(std::count_if(millis.begin(), millis.end(), [](double m) { return m > 33.0; }));
    state.SetIterationTime(std::chrono::duration<double>(Clock::now() - start).count());
    harness.reset();
    game::MySingletonParent::ResetForTests();
  }
}
BENCHMARK(BM_FirstTenSecondsHeadless)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The ready screen waiting for the first tap: backdrop, title, buttons.
void BM_FrameReadyScreen(benchmark::State& state) {
  DrawnGame game;
  TimeFrames(state, game);
  state.counters["ready"] = game.Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START;
}
BENCHMARK(BM_FrameReadyScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// Ordinary play: a run going, the hero held, nothing drawn.
void BM_FramePlaying(benchmark::State& state) {
  DrawnGame game;
  game.StartRun();
  TimeFrames(state, game);
  state.counters["playing"] = game.Play()->CurrentPlayState() == PLAY_STATE::GAME_PLAYING;
}
BENCHMARK(BM_FramePlaying)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A line of range(0) stored points being drawn: each timed frame adds the next point, as a
// finger moving on would.
void BM_FrameDrawingLine(benchmark::State& state) {
  const int points = static_cast<int>(state.range(0));
  DrawnGame game;
  game.StartRun();
  engine::GameObject* lines = game.Play()->CurrentLineManager();
  engine::GameObject* root = game.Runtime().Instantiate(LastingLine(), {}, {}, lines);
  engine::Ref<game::LineScript> line = root->GetComponentInChildren<game::LineScript>();
  game.harness->Step(1);
  // Laid down untimed, a few dozen points a frame.
  int next = 0;
  while (next < points - kTimedFrames && line) {
    for (int i = 0; i < 40 && next < points - kTimedFrames; ++i) line->AddPoint.Raise(ZigzagAt(next++));
    game.harness->Step(1);
  }
  game.harness->Step(10);
  TimeFrames(state, game, [&](int) {
    if (line) line->AddPoint.Raise(ZigzagAt(next++));
  });
  state.counters["points"] = line ? static_cast<double>(line->TouchPoints3D().size()) : 0.0;
}
BENCHMARK(BM_FrameDrawingLine)->Arg(500)->Arg(2000)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The second-chance offer after the hero died, fully open.
void BM_FrameSecondChanceScreen(benchmark::State& state) {
  DrawnGame game;
  game.StartRun();
  game.KillHero();
  game.Opened(GUIMenuState::GAME_RELIFE_GUI);
  // The offer's timer drained slowly enough for it to stay up while it is timed.
  if (auto* offer = game.Runtime().FindObjectOfType<game::RelifeUiScript>()) offer->speed = 0.1f;
  TimeFrames(state, game);
  state.counters["offer_on_top"] = game.Top() == GUIMenuState::GAME_RELIFE_GUI;
}
BENCHMARK(BM_FrameSecondChanceScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// The results screen after the offer was declined, fully open.
void BM_FrameResultsScreen(benchmark::State& state) {
  DrawnGame game;
  game.StartRun();
  game.KillHero();
  game.Opened(GUIMenuState::GAME_RELIFE_GUI);
  if (game::GuiManagerScript* gui = game.Play()->CurrentGuiManagerScript()) gui->OnGameOverConfirmedButtonPress();
  game.Opened(GUIMenuState::GAME_GAME_OVER_GUI);
  TimeFrames(state, game);
  state.counters["results_on_top"] = game.Top() == GUIMenuState::GAME_GAME_OVER_GUI;
}
BENCHMARK(BM_FrameResultsScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

// A crowded field: 40 diamonds, 30 spiked enemies and 20 drawn lines of 30 points around the
// held hero, each put back when it goes.
void BM_FrameCrowdedField(benchmark::State& state) {
  constexpr int kDiamonds = 40, kEnemies = 30, kLines = 20, kPointsPerLine = 30;
  DrawnGame game;
  game.StartRun();
  engine::Runtime& runtime = game.Runtime();
  PlayManagerScript* play = game.Play();
  const engine::Template diamond = game::MakeDiamondTemplate();
  const engine::Template enemy = game::MakeSphereSpikeEnemyManagerTemplate();
  const engine::Template lineTemplate = LastingLine();
  std::vector<engine::Ref<engine::GameObject>> diamonds(kDiamonds), enemies(kEnemies);
  // Places clear of the hero at the centre: rows above and below it.
  auto place = [](int i, int columns, float top) {
    const float x = -3.2f + 6.4f * static_cast<float>(i % columns) / static_cast<float>(columns - 1);
    const float y = top - 0.9f * static_cast<float>(i / columns);
    return engine::Vec3{x, y < 1.5f ? y - 4.0f : y, 0.0f};
  };
  auto refill = [&] {
    for (int i = 0; i < kDiamonds; ++i) {
      if (!diamonds[static_cast<std::size_t>(i)]) {
        diamonds[static_cast<std::size_t>(i)] = runtime.Instantiate(diamond, place(i, 8, 6.8f), {}, play->CurrentDiamondManager());
      }
    }
    for (int i = 0; i < kEnemies; ++i) {
      if (!enemies[static_cast<std::size_t>(i)]) {
        engine::Vec3 at = place(i, 6, 6.4f);
        at.x += 0.3f;
        enemies[static_cast<std::size_t>(i)] = runtime.Instantiate(enemy, at, {}, play->CurrentEnemyManager());
      }
    }
  };
  refill();
  // The lines: drawn one after another, a point a frame, each lasting, until 20 are alive.
  for (int l = 0; l < kLines; ++l) {
    engine::GameObject* root = runtime.Instantiate(lineTemplate, {}, {}, play->CurrentLineManager());
    engine::Ref<game::LineScript> line = root->GetComponentInChildren<game::LineScript>();
    game.harness->Step(1);
    for (int p = 0; p < kPointsPerLine && line; ++p) {
      const float x = -3.5f + 7.0f * static_cast<float>(p) / static_cast<float>(kPointsPerLine - 1);
      line->AddPoint.Raise({x, -7.0f + 0.7f * static_cast<float>(l) + 0.2f * std::sin(x + static_cast<float>(l)), 0.0f});
      game.harness->Step(1);
    }
    if (line) line->DargDone.Raise();
    refill();
  }
  game.harness->Step(30);
  TimeFrames(state, game, [&](int) { refill(); });
  const auto count = [](engine::GameObject* parent, auto* type) {
    using T = std::remove_pointer_t<decltype(type)>;
    return parent ? static_cast<double>(parent->GetComponentsInChildren<T>().size()) : 0.0;
  };
  state.counters["lines"] = count(play->CurrentLineManager(), static_cast<game::LineScript*>(nullptr));
  state.counters["diamonds"] = count(play->CurrentDiamondManager(), static_cast<game::DiamondScript*>(nullptr));
  state.counters["playing"] = play->CurrentPlayState() == PLAY_STATE::GAME_PLAYING;
}
BENCHMARK(BM_FrameCrowdedField)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace
