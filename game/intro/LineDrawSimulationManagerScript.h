// LineDrawSimulationManagerScript: the simulated finger that draws the story's one line along "WHOLE_PATH".
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec3.h"
#include "game/intro/CutSceneManagerScript.h"
#include "game/tutorial/SimulationTemplates.h"

namespace game {

class InputManagerScriptSimulation;
class LineManagerScriptSimulation;

/// Listens to the cut scene's state changes. Every journey resamples "WHOLE_PATH" (parameter 0,
/// pointInterval, ... below 1, each point moved by the offsets); the straight journey, the first,
/// also writes the collapse settings into the line manager's template and starts the finger,
/// which then draws one line along the whole path across every journey: a drag start, a drag per
/// point drawInterval seconds apart, and half a second after the last a drag end.
///
/// The line template is rebuilt from `lineDef` whenever a setting changes, so lines made after
/// the change carry it. The curves run over game time in seconds.
class LineDrawSimulationManagerScript : public engine::Component {
 public:
  static constexpr const char* kPathName = "WHOLE_PATH";
  /// Ticks of the line timer: far beyond any story.
  static constexpr float kNeverCollapseTicks = 100000.0f;

  engine::Ref<InputManagerScriptSimulation> inputManagerScript;
  engine::Ref<LineManagerScriptSimulation> lineManagerManagerScript;
  engine::Ref<CutSceneManagerScript> cutSceneManager;
  /// What the line manager's template makes.
  SimulatedLineDef lineDef;

  float offset_x = 0.0f;
  float offset_y = 0.0f;
  float offset_z = 0.0f;
  float pointInterval = 0.01f;

  engine::Curve drawIntervalCurve = engine::Curve::Constant(0.1f);
  engine::Curve subsequentCollapseTimeCurve = engine::Curve::Constant(3.0f);
  bool doNotCollapseLines = false;

  /// Per journey; only the straight journey's collapse delay (ticks) is read.
  float sjDrawInterval = 0.0f, sjMaxTimeBeforeCollapse = 180.0f, sjSubsequentCollapseTime = 0.0f;
  float djDrawInterval = 0.0f, djMaxTimeBeforeCollapse = 0.0f, djSubsequentCollapseTime = 0.0f;
  float ujDrawInterval = 0.0f, ujMaxTimeBeforeCollapse = 0.0f, ujSubsequentCollapseTime = 0.0f;
  float pavjDrawInterval = 0.0f, pavjMaxTimeBeforeCollapse = 0.0f, pavjSubsequentCollapseTime = 0.0f;
  float darejDrawInterval = 0.0f, darejMaxTimeBeforeCollapse = 0.0f, darejSubsequentCollapseTime = 0.0f;

  float drawInterval = 0.1f;
  std::vector<engine::Vec3> touchPoints3D;

  void OnChangeState(CutSceneManagerScript::STATE state);
  bool IsDrawing() const { return drawing.IsRunning(); }

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;

 private:
  void SamplePath();
  void ApplyLineDef();
  float GameSeconds() const;
  engine::Routine Draw(std::vector<engine::Vec3> points);

  engine::RoutineHandle drawing;
  bool journeying = false;
};

}  // namespace game
