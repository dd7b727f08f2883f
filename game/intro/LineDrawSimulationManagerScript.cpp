// LineDrawSimulationManagerScript: sampling the path, the collapse settings and the drawing routine.
#include "game/intro/LineDrawSimulationManagerScript.h"

#include "engine/anim/NamedPath.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Time.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/LineScriptSimulation.h"

namespace game {

using STATE = CutSceneManagerScript::STATE;

// Plays a simulated finger along a named path, driven by the cut scene's state changes. Each
// journey state samples the path into touchPoints3D and rebuilds the line manager's template from
// lineDef; the straight journey also starts Draw, which raises the drag events on the input
// manager. Meanwhile FixedUpdate keeps the draw interval and the current line's collapse interval
// in step with their curves.
void LineDrawSimulationManagerScript::Start() {
  if (CutSceneManagerScript* cutScene = cutSceneManager.Get()) {
    cutScene->OnCutSceneChangeState.Add(this, &LineDrawSimulationManagerScript::OnChangeState);
  }
}

void LineDrawSimulationManagerScript::OnDestroy() {
  if (CutSceneManagerScript* cutScene = cutSceneManager.Get()) {
    cutScene->OnCutSceneChangeState.Remove(this, &LineDrawSimulationManagerScript::OnChangeState);
  }
}

float LineDrawSimulationManagerScript::GameSeconds() const { return static_cast<float>(GetTime().Now()); }

void LineDrawSimulationManagerScript::OnChangeState(STATE state) {
  // Leaving the journeys only halts the curve updates in FixedUpdate; a finger already drawing
  // runs on to its drag end.
  journeying = state != STATE::YET_TO_START && state != STATE::CUT_SCENE_OVER &&
               state != STATE::CUTSCENE_PROPS_DESTROYED;
  if (!journeying) return;
  SamplePath();
  const float now = GameSeconds();
  if (state == STATE::STRAIGHT_LINE_JOURNEY) {
    lineDef.line.maxTimeBeforeCollapsingTicks = sjMaxTimeBeforeCollapse;
    lineDef.subsequentCollapseTimeIntervalTicks = subsequentCollapseTimeCurve.Evaluate(now);
    drawInterval = drawIntervalCurve.Evaluate(now);
    // Two routines at once would mix their drags in the same handlers.
    if (drawing.IsRunning()) StopRoutine(drawing);
    // Draw takes its points by value, so later journeys can clear and refill touchPoints3D while
    // the finger is still moving.
    drawing = StartRoutine(Draw(touchPoints3D));
  }
  engine::Log::Info("SubsequentCollapseTime: " + std::to_string(subsequentCollapseTimeCurve.Evaluate(now)));
  engine::Log::Info("DrawInterval" + std::to_string(drawIntervalCurve.Evaluate(now)));
  // Comes after the straight journey's write so that it overrides that delay before the template
  // is built.
  if (doNotCollapseLines) lineDef.line.maxTimeBeforeCollapsingTicks = kNeverCollapseTicks;
  ApplyLineDef();
}

void LineDrawSimulationManagerScript::SamplePath() {
  touchPoints3D.clear();
  const engine::NamedPath* path = engine::NamedPath::Find(kPathName);
  if (!path) {
    engine::Log::Warning(std::string("Story: no path named ") + kPathName + "; the finger draws nothing");
    return;
  }
  // With a step of zero or less, u would never reach 1 and the sampling loop would not end.
  if (pointInterval <= 0.0f) {
    engine::Log::Warning("Story: pointInterval must be above 0; the finger draws nothing");
    return;
  }
  const engine::Vec3 offset{offset_x, offset_y, offset_z};
  // An interval of 0.25 gives u = 0, 0.25, 0.5 and 0.75; the path's end at 1 is left out.
  for (int i = 0;; ++i) {
    const float u = static_cast<float>(i) * pointInterval;
    if (u >= 1.0f) break;
    touchPoints3D.push_back(path->PointAt(u) + offset);
  }
}

void LineDrawSimulationManagerScript::ApplyLineDef() {
  if (LineManagerScriptSimulation* manager = lineManagerManagerScript.Get()) {
    manager->lineTemplate = SimulatedLineTemplate(lineDef);
  }
}

void LineDrawSimulationManagerScript::FixedUpdate() {
  if (!journeying) return;
  const float now = GameSeconds();
  drawInterval = drawIntervalCurve.Evaluate(now);
  LineManagerScriptSimulation* manager = lineManagerManagerScript.Get();
  engine::GameObject* line = manager ? manager->CurrentLine() : nullptr;
  // The template only shapes lines made later, so the line already out is given the new interval
  // directly.
  if (auto* script = line ? line->GetComponentInChildren<LineScriptSimulation>(true) : nullptr) {
    script->subsequentCollapseTimeInterval = subsequentCollapseTimeCurve.Evaluate(now);
  }
}

engine::Routine LineDrawSimulationManagerScript::Draw(std::vector<engine::Vec3> points) {
  if (points.empty()) co_return;
  // Stops one short, as the last point goes with the drag end: four points give a start at 0,
  // drags at 1 and 2, and the end at 3.
  for (std::size_t i = 0; i + 1 < points.size(); ++i) {
    InputManagerScriptSimulation* input = inputManagerScript.Get();
    if (input && input->OnSimulatedDragStart.HasHandlers() && input->OnSimulatedDrag.HasHandlers()) {
      if (i == 0) {
        input->OnSimulatedDragStart.Raise(points[0]);
      } else {
        input->OnSimulatedDrag.Raise(points[i]);
      }
    }
    // Reads the member afresh at each step, so a changed curve value takes effect from the next
    // wait.
    co_await engine::WaitForSeconds(drawInterval);
  }
  co_await engine::WaitForSeconds(0.5);
  InputManagerScriptSimulation* input = inputManagerScript.Get();
  if (input && input->OnSimulatedDragEnd.HasHandlers()) input->OnSimulatedDragEnd.Raise(points.back());
}

}  // namespace game
