// LineColliderBench: a drawn line's collider rebuilt from all its points plus one physics step, as on every drag event.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/CircleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Runtime.h"

namespace {

using namespace engine;

constexpr double kStep = 1.0 / 60.0;

// A long wavy line, 2 cm between points, with the hero ball resting in its first dip.
class LineScene {
 public:
  explicit LineScene(int points) : world_(runtime_) {
    runtime_.GetTime().SetFixedDeltaTime(static_cast<float>(kStep));
    for (int i = 0; i < points; ++i) {
      const float x = 0.02f * static_cast<float>(i);
      curve_.push_back({x, 0.3f * std::cos(x * 2.0f)});
    }
    mesh_ = runtime_.CreateObject("line")->AddComponent<MeshCollider>();
    ball_ = runtime_.CreateObject("hero");
    ball_->AddComponent<RigidBody>();
    ball_->AddComponent<CircleCollider>()->SetRadius(0.25f);
    RebuildAndStep();
  }

  void RebuildAndStep() {
    // Keep the ball in place so every step sees the same contacts.
    ball_->GetTransform().SetPosition({1.57f, -0.3f + 0.26f, 0.0f});
    ball_->GetComponent<RigidBody>()->SetVelocity({});
    mesh_->SetBand(curve_, 0.1f);
    runtime_.Frame(kStep);
  }

 private:
  Runtime runtime_;
  PhysicsWorld world_;
  std::vector<Vec2> curve_;
  MeshCollider* mesh_ = nullptr;
  GameObject* ball_ = nullptr;
};

void BM_RebuildLineAndStep(benchmark::State& state) {
  LineScene scene(static_cast<int>(state.range(0)));
  for (auto _ : state) scene.RebuildAndStep();
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_RebuildLineAndStep)->Arg(500)->Arg(2000)->Complexity(benchmark::oN)->Unit(benchmark::kMicrosecond);

// The goal: a line four times as long costs well under five times as much (Box2D's fixture
// removal would make it grow with the square of the length).
void BM_RebuildCostGrowth(benchmark::State& state) {
  constexpr double kMostRatio = 4.5;
  LineScene shorter(500);
  LineScene longer(2000);
  double shortSeconds = 0.0;
  double longSeconds = 0.0;
  using Clock = std::chrono::steady_clock;
  for (auto _ : state) {
    const auto a = Clock::now();
    shorter.RebuildAndStep();
    const auto b = Clock::now();
    longer.RebuildAndStep();
    const auto c = Clock::now();
    shortSeconds += std::chrono::duration<double>(b - a).count();
    longSeconds += std::chrono::duration<double>(c - b).count();
  }
  const double ratio = shortSeconds > 0.0 ? longSeconds / shortSeconds : 0.0;
  state.counters["ratio_2000_to_500"] = ratio;
  if (ratio >= kMostRatio) state.SkipWithError("2000-point rebuild costs 4.5 times the 500-point one or more");
}
BENCHMARK(BM_RebuildCostGrowth)->Unit(benchmark::kMicrosecond);

}  // namespace
