// LineDragBench: one accepted drag event on a drawn line (re-smooth, solid mesh, collider band) and the physics step that applies it, by the line's length.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Mesh.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/core/MyUtils.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/lines/LineScript.h"
#include "game/play/lines/LineTemplates.h"

namespace {

using namespace engine;
using game::LineScript;
using game::MyUtils;
using Clock = std::chrono::steady_clock;

// A brisk stroke: drag positions about 0.15 apart, so that at the template's segment size each
// stored point brings two smoothed ones with it.
Vec3 PenAt(int i) {
  const float s = static_cast<float>(i);
  return {0.15f * s, 2.0f * std::sin(0.05f * s), 0.0f};
}

// A line of `points` stored points in steady state: every timed event adds a point at the end,
// and an untimed frame then drops the first one (the line is collapsing at one point a frame),
// so every event meets a line of the same length. The collider takes a new shape at the next
// physics step, so the timed part is the event and that step; the untimed part steps once
// more after the collapse, so that the timed step applies the event's change alone.
class DragLine {
 public:
  explicit DragLine(int points) {
    // A play manager that only answers: the line reads the difficulty level through it.
    game::MySingletonParent::ResetForTests();
    runtime_.CreateObject("PlayManager")->AddComponent<game::PlayManagerScript>()->SetEnabled(false);
    game::LineTemplateDef def;
    def.maxTimeBeforeCollapsingTicks = 0.0f;
    def.subsequentCollapseTimeMap = Curve::Constant(0.0f);
    GameObject* root = runtime_.Instantiate(game::LineTemplate(def));
    line_ = root->GetComponentInChildren<LineScript>();
    runtime_.Frame(0.02);
    for (next_ = 0; next_ < points; ++next_) line_->AddPoint.Raise(PenAt(next_));
    runtime_.Frame(0.02);  // into the collapse
  }

  /// The timed part: one drag position far enough from the last to be stored, and the physics
  /// step that brings the collider up to date with it.
  void Drag() {
    line_->AddPoint.Raise(PenAt(next_++));
    Step();
  }
  /// Untimed: the first point goes, and the collider follows.
  void Collapse() {
    runtime_.Frame(0.02);
    Step();
  }

  std::size_t Points() const { return line_->TouchPoints3D().size(); }
  std::size_t SmoothedPoints() const { return line_->SmoothedPoints().size(); }

  /// Whether the line's mesh and collider are those a rebuild from all its points gives.
  bool MatchesFromScratch() const {
    const std::vector<Vec3> smoothed = MyUtils::LineSmoother::SmoothLine(line_->TouchPoints3D(), line_->lineSegmentSize);
    const MeshPtr expected = MyUtils::BuildMesh(smoothed, line_->zExtrusion, line_->yExtrusion);
    const MeshPtr whole = line_->SolidMesh();
    const Mesh& actual = *whole;
    const auto* collider = line_->GetComponent<MeshCollider>();
    return actual.Vertices() == expected->Vertices() && actual.Normals() == expected->Normals() &&
           actual.UVs() == expected->UVs() && actual.Triangles() == expected->Triangles() &&
           collider->Curve() == MyUtils::GetSmoothedPointsIn2D(line_->TouchPoints3D(), line_->lineSegmentSize) &&
           collider->Thickness() == line_->yExtrusion;
  }

 private:
  void Step() { world_.OnPhysicsStep(0.02f); }

  Runtime runtime_;
  PhysicsWorld world_{runtime_};  // its own: two lines in two runtimes must not share one
  LineScript* line_ = nullptr;
  int next_ = 0;
};

double TimedDrag(DragLine& line) {
  const auto a = Clock::now();
  line.Drag();
  const auto b = Clock::now();
  line.Collapse();
  return std::chrono::duration<double>(b - a).count();
}

void BM_DragEvent(benchmark::State& state) {
  DragLine line(static_cast<int>(state.range(0)));
  for (auto _ : state) state.SetIterationTime(TimedDrag(line));
  state.counters["smoothed_points"] = static_cast<double>(line.SmoothedPoints());
  state.SetComplexityN(state.range(0));
  if (!line.MatchesFromScratch()) state.SkipWithError("mesh or collider differs from a rebuild from all points");
}
BENCHMARK(BM_DragEvent)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->UseManualTime()->Unit(benchmark::kMicrosecond);

// For comparison: the same event done by rebuilding everything from all the points, collider
// fixtures included (a step applies the new band).
void BM_DragEventFromScratch(benchmark::State& state) {
  Runtime runtime;
  PhysicsWorld world(runtime);
  auto* collider = runtime.CreateObject("line")->AddComponent<MeshCollider>();
  std::vector<Vec3> points;
  for (int i = 0; i < state.range(0); ++i) points.push_back(PenAt(i));
  const game::LineTemplateDef def;
  for (auto _ : state) {
    const std::vector<Vec3> smoothed = MyUtils::LineSmoother::SmoothLine(points, def.lineSegmentSize);
    MeshPtr mesh = MyUtils::BuildMesh(smoothed, def.zExtrusion, def.yExtrusion);
    collider->Clear();
    world.OnPhysicsStep(0.02f);
    collider->SetBand(smoothed, def.yExtrusion);
    world.OnPhysicsStep(0.02f);
    benchmark::DoNotOptimize(mesh);
  }
  state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_DragEventFromScratch)->Arg(50)->Arg(200)->Arg(500)->Arg(2000)->Unit(benchmark::kMicrosecond);

// The goals, each event counted with the physics step that applies it: an event on a
// 500-point line within 0.15 ms, and one on a line four times as long within 1.5 times that.
void BM_DragEventGoals(benchmark::State& state) {
  constexpr double kMostShortSeconds = 0.15e-3;
  constexpr double kMostRatio = 1.5;
  DragLine shorter(500);
  DragLine longer(2000);
  // Untimed warm-up: the first events meet cold caches and a line still settling.
  for (int i = 0; i < 200; ++i) {
    TimedDrag(shorter);
    TimedDrag(longer);
  }
  double shortSeconds = 0.0;
  double longSeconds = 0.0;
  std::int64_t events = 0;
  for (auto _ : state) {
    shortSeconds += TimedDrag(shorter);
    longSeconds += TimedDrag(longer);
    ++events;
  }
  const double shortMean = events > 0 ? shortSeconds / static_cast<double>(events) : 0.0;
  const double ratio = shortSeconds > 0.0 ? longSeconds / shortSeconds : 0.0;
  state.counters["us_per_500_point_event"] = shortMean * 1e6;
  state.counters["ratio_2000_to_500"] = ratio;
  if (!shorter.MatchesFromScratch() || !longer.MatchesFromScratch()) {
    state.SkipWithError("mesh or collider differs from a rebuild from all points");
  } else if (shortMean > kMostShortSeconds) {
    state.SkipWithError("a 500-point drag event takes more than 0.15 ms");
  } else if (ratio > kMostRatio) {
    state.SkipWithError("a 2000-point drag event costs more than 1.5 times the 500-point one");
  }
}
// A fixed count, so that the judgement is made once, over many events.
BENCHMARK(BM_DragEventGoals)->Iterations(4000)->Unit(benchmark::kMicrosecond);

}  // namespace
