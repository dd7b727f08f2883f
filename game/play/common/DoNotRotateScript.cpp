// DoNotRotateScript: the world rotation held at none.
#include "game/play/common/DoNotRotateScript.h"

#include "engine/runtime/Quat.h"
#include "engine/runtime/Transform.h"

namespace game {

void DoNotRotateScript::LateUpdate() { GetTransform().SetRotation(engine::Quat::Identity()); }

}  // namespace game
