// BackgroundParallaxScript: the sideways shift of the background from the hero's x.
#include "game/flow/BackgroundParallaxScript.h"

#include "game/flow/PlayManagerScript.h"

namespace game {

float BackgroundParallaxScript::SidewaysX(float heroX) { return ((heroX / 5.3f) * 100.0f - 100.0f) * 0.5f / 100.0f; }

void BackgroundParallaxScript::LateUpdate() {
  const PlayManagerScript* playManager = PlayManagerScript::Instance();
  const engine::GameObject* hero = playManager ? playManager->CurrentHero() : nullptr;
  if (!hero) return;
  engine::Vec3 position = GetTransform().Position();
  position.x = SidewaysX(hero->GetTransform().Position().x);
  GetTransform().SetPosition(position);
}

}  // namespace game
