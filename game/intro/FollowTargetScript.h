// FollowTargetScript: keeps its object over a target in x and y, easing after it.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// The story camera's watch on the hero: while enabled, each frame its object closes the given
/// share per second of the gap to `target` + `offset` in x and y; its z stays.
class FollowTargetScript : public engine::Component {
 public:
  engine::Ref<engine::GameObject> target;
  engine::Vec3 offset;
  /// Share of the gap closed per second (above 0; 60 and more is all but a lock).
  float catchUpPerSecond = 4.0f;

  /// Moves straight onto the target.
  void Snap();
  void LateUpdate() override;
};

}  // namespace game
