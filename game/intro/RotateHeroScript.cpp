// RotateHeroScript: a fixed turn per physics step.
#include "game/intro/RotateHeroScript.h"

#include "engine/runtime/Quat.h"
#include "engine/runtime/Transform.h"

namespace game {

void RotateHeroScript::FixedUpdate() {
  engine::Transform& t = GetTransform();
  t.SetLocalRotation(t.LocalRotation() * engine::Quat::AngleAxis(kDegreesPerStep, engine::Vec3::Forward()));
}

}  // namespace game
