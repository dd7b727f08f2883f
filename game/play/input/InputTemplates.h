// InputTemplates: the template of the play scene's input manager object.
#pragma once

#include "engine/runtime/Template.h"

namespace game {

/// The designer values of the play scene's touch manager (see CleanInputManagerScript).
struct InputManagerSettings {
  /// How far a held touch may wander on the screen from where it went down, in view heights,
  /// and still be a tap.
  float maxDragToleranceViewHeights = 0.01f;
  /// The z of reported positions: the play field's plane.
  float distanceFromCamera = 0.0f;
  /// World units; the tap ray's length.
  float tapRaycastDistance = 20.0f;
  /// Seconds; the longest hold a tap reports (a longer hold jumps no higher).
  float tapTimeMaxThreshold = 0.3f;
  /// Touches that start on buttons and other marked UI stay off the play field.
  bool considerOverGUI = true;
};

/// "InputManager": one object with a CleanInputManagerScript carrying `settings`. Given to the
/// play manager's inputManagerTemplate, which makes the object once and (de)activates it around
/// the scenes opened over play.
engine::Template InputManagerTemplate(const InputManagerSettings& settings = {});

}  // namespace game
