// DoNotRotateScript: keeps an object upright whatever its parent turns.
#pragma once

#include "engine/runtime/Component.h"

namespace game {

/// Resets its object's world rotation after every frame's motion, so a face or a label on a
/// spinning item stays level.
class DoNotRotateScript : public engine::Component {
 public:
  void LateUpdate() override;
};

}  // namespace game
