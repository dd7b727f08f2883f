// LineParentScript: counts down once the line child is gone, then removes the line object.
#include "game/play/lines/LineParentScript.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"

namespace game {

void LineParentScript::Update() {
  // A destroyed child lingers in the list until the end of its frame; it no longer counts.
  const auto& children = GetGameObject().Children();
  const auto alive = std::count_if(children.begin(), children.end(), [](const engine::GameObject* child) {
    return child->IsAlive();
  });
  if (alive > 1) return;
  currentTime += GetTime().DeltaTime() * speed;
  if (currentTime >= selfDestructTime) engine::Destroy(&GetGameObject());
}

}  // namespace game
