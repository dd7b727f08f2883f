// RotateHeroScript: rolls the story's hero ball as it travels.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// Every physics step turns its object by −10 degrees about the z axis (a clockwise roll, the
/// way a ball travelling right turns).
class RotateHeroScript : public engine::Component {
 public:
  static constexpr float kDegreesPerStep = -10.0f;

  void FixedUpdate() override;
};

}  // namespace game
