// HowToPlayLineSimulatorScript: the tutorial's invisible finger, drawing along the scene's paths and tapping.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec3.h"

namespace game {

class InputManagerScriptSimulation;

/// Moves the simulated input manager only through its simulation events. A draw state samples
/// the scene's path of the same name ("DRAW_FIRST_LINE", ...) and starts a drawing routine that
/// drags the finger from point to point, drawInterval seconds apart, and lifts it on the last
/// point half a second later; a draw call while another routine runs starts a second one on the
/// same finger. DO_A_JUMP puts the finger down at (3, -3, 0) and never lifts it: the input
/// manager reports that as one tap.
class HowToPlayLineSimulatorScript : public engine::Component {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    DRAW_FIRST_LINE = 1,
    DRAW_SECOND_LINE = 2,
    DRAW_THIRD_LINE = 3,
    DO_A_JUMP = 4,
  };

  /// Where the jump's tap goes down, world units.
  static constexpr engine::Vec3 kJumpTapPoint{3.0f, -3.0f, 0.0f};

  engine::Ref<InputManagerScriptSimulation> currentInputManagerScript;
  /// Added to every path point.
  engine::Vec3 offset;
  /// Step of the path fraction between two sampled points (0 < step <= 1).
  float pointInterval = 0.04f;
  /// Seconds between two finger positions.
  float drawInterval = 0.035f;
  /// The sampled points of the line being drawn.
  std::vector<engine::Vec3> drawPoints;

  STATE State() const { return state; }

  /// Sets the state and runs its entry action: INITIALIZE empties drawPoints; a draw state
  /// samples its path and starts drawing; DO_A_JUMP taps.
  void ChangeState(STATE next);
  void DrawFirstLine() { ChangeState(STATE::DRAW_FIRST_LINE); }
  void DrawSecondLine() { ChangeState(STATE::DRAW_SECOND_LINE); }
  void DrawThirdLine() { ChangeState(STATE::DRAW_THIRD_LINE); }
  void MakeAJump() { ChangeState(STATE::DO_A_JUMP); }

  /// The points of the named path for fractions 0, s, 2s... up to 1, accumulated in single
  /// precision (so 1 itself comes only when the steps add up to it exactly), each plus
  /// `offset`. Empty without such a path; only the start for a step that is not positive.
  static std::vector<engine::Vec3> SamplePath(std::string_view pathName, float step, engine::Vec3 offset);
  static const char* PathName(STATE state);

 private:
  engine::Routine Draw(std::vector<engine::Vec3> points, float interval);

  STATE state = STATE::INITIALIZE;
};

}  // namespace game
