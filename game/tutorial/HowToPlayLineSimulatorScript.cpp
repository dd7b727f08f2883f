// HowToPlayLineSimulatorScript: path sampling, the drawing routine and the jump's tap.
#include "game/tutorial/HowToPlayLineSimulatorScript.h"

#include <cmath>
#include <utility>

#include "engine/anim/NamedPath.h"
#include "engine/runtime/Log.h"
#include "game/tutorial/InputManagerScriptSimulation.h"

namespace game {
namespace {

// A finger is lifted this long after its last drag position.
constexpr double kLiftDelaySeconds = 0.5;
// Far more points than any path needs: a step this small is a mistake, not a design.
constexpr int kMaxSamples = 100000;

}  // namespace

// Plays a scripted finger by turning named paths into timed drag events on the simulated input
// manager. ChangeState is the entry point: a draw state samples its path into drawPoints and hands
// a copy to the Draw routine, which raises start, drag and end events and then returns the state
// to INITIALIZE. A jump needs no routine and raises a single tap start. With no input manager or
// handlers the timing still runs, but nothing is raised.
const char* HowToPlayLineSimulatorScript::PathName(STATE state) {
  switch (state) {
    case STATE::DRAW_FIRST_LINE: return "DRAW_FIRST_LINE";
    case STATE::DRAW_SECOND_LINE: return "DRAW_SECOND_LINE";
    case STATE::DRAW_THIRD_LINE: return "DRAW_THIRD_LINE";
    case STATE::INITIALIZE:
    case STATE::DO_A_JUMP: break;
  }
  return "";
}

std::vector<engine::Vec3> HowToPlayLineSimulatorScript::SamplePath(std::string_view pathName, float step,
                                                                   engine::Vec3 offset) {
  std::vector<engine::Vec3> points;
  const engine::NamedPath* path = engine::NamedPath::Find(pathName);
  if (!path) {
    engine::Log::Warning("Tutorial: no path named " + std::string(pathName));
    return points;
  }
  // Written as a negated comparison so that NaN is caught too; isfinite stops infinity. A zero or
  // negative step would never carry f past 1, and the loop below would run to kMaxSamples.
  if (!(step > 0.0f) || !std::isfinite(step)) {
    engine::Log::Warning("Tutorial: the path step must be above 0; drawing only the start");
    points.push_back(offset + path->PointAt(0.0f));
    return points;
  }
  int samples = 0;
  // A step of 0.5 gives fractions 0, 0.5 and 1; a step of 0.3 gives 0, 0.3, 0.6 and 0.9, and stops
  // short of the path's end.
  for (float f = 0.0f; f <= 1.0f && samples < kMaxSamples; f += step, ++samples) {
    points.push_back(offset + path->PointAt(f));
  }
  return points;
}

void HowToPlayLineSimulatorScript::ChangeState(STATE next) {
  state = next;
  switch (state) {
    case STATE::INITIALIZE:
      drawPoints = {};
      break;
    case STATE::DRAW_FIRST_LINE:
    case STATE::DRAW_SECOND_LINE:
    case STATE::DRAW_THIRD_LINE:
      drawPoints = SamplePath(PathName(state), pointInterval, offset);
      // Draw takes the points by value, so the running routine keeps its own list when a later
      // state empties or replaces drawPoints.
      StartRoutine(Draw(drawPoints, drawInterval));
      break;
    case STATE::DO_A_JUMP:
      if (InputManagerScriptSimulation* input = currentInputManagerScript.Get();
          input && input->OnSimulatedTapStart.HasHandlers() && input->OnSimulatedTapStop.HasHandlers()) {
        // The finger stays down: the input manager makes one tap of it, and no lift follows.
        input->OnSimulatedTapStart.Raise(kJumpTapPoint);
      }
      break;
  }
}

engine::Routine HowToPlayLineSimulatorScript::Draw(std::vector<engine::Vec3> points, float interval) {
  // The last point is held back for the lift: four points give a start at 0, drags at 1 and 2 and
  // the end at 3, after 3 * 0.035 + 0.5 = 0.605 s by default. Writing i + 1 < size() avoids the
  // unsigned wrap of size() - 1 on an empty list.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    // Looked up again after each wait, because the reference may have changed while the routine
    // slept.
    InputManagerScriptSimulation* input = currentInputManagerScript.Get();
    if (input && input->OnSimulatedDragStart.HasHandlers() && input->OnSimulatedDrag.HasHandlers()) {
      if (i == 0) {
        input->OnSimulatedDragStart.Raise(points[i]);
      } else {
        input->OnSimulatedDrag.Raise(points[i]);
      }
    }
    co_await engine::WaitForSeconds(interval);
  }
  co_await engine::WaitForSeconds(kLiftDelaySeconds);
  InputManagerScriptSimulation* input = currentInputManagerScript.Get();
  if (input && input->OnSimulatedDragEnd.HasHandlers() && !points.empty()) input->OnSimulatedDragEnd.Raise(points.back());
  ChangeState(STATE::INITIALIZE);
}

}  // namespace game
