// LineParentScript: the root of a line object, which goes a while after its line has.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// While the root holds more than one child (the line and its debris, active or not) it waits.
/// Once the line child is gone it counts frame time times `speed` and, at `selfDestructTime`,
/// destroys itself with whatever is left: the debris gets that long to play out.
class LineParentScript : public engine::Component {
 public:
  /// Seconds (of scaled time, times `speed`) the root outlives its line.
  float selfDestructTime = 1.0f;
  float speed = 1.0f;

  float CurrentTime() const { return currentTime; }

  void Update() override;

 private:
  float currentTime = 0.0f;
};

}  // namespace game
