// FollowTargetScript: frame-rate independent easing toward a target.
#include "game/intro/FollowTargetScript.h"

#include <cmath>

#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace game {

// Places the object over target plus offset in x and y and keeps its own z. Snap jumps there at
// once, while LateUpdate closes part of the gap each frame; without a target neither moves.
void FollowTargetScript::Snap() {
  const engine::GameObject* aim = target.Get();
  if (!aim) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 goal = aim->GetTransform().Position() + offset;
  t.SetPosition({goal.x, goal.y, t.Position().z});
}

void FollowTargetScript::LateUpdate() {
  const engine::GameObject* aim = target.Get();
  if (!aim) return;
  engine::Transform& t = GetTransform();
  const engine::Vec3 goal = aim->GetTransform().Position() + offset;
  const engine::Vec3 at = t.Position();
  // The part of the gap that is left: at 4 per second, a 0.1 second frame keeps e^-0.4, about
  // 0.67. Two half frames multiply to the same value.
  const float keep = std::exp(-catchUpPerSecond * GetTime().DeltaTime());
  t.SetPosition({goal.x + (at.x - goal.x) * keep, goal.y + (at.y - goal.y) * keep, at.z});
}

}  // namespace game

