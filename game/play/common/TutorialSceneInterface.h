// TutorialSceneInterface: what a hero with no run to report to tells the tutorial scene it lives in.
#pragma once

#include "engine/runtime/Event.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// The how-to-play scene's manager as the heroes see it. HowToPlaySceneManagerScript implements
/// it; a hero that dies while no run listens finds it with
/// MyInterfaceLookup<TutorialSceneInterface>::Find() and raises OnHeroDead with where it died.
class TutorialSceneInterface {
 public:
  engine::Event<void(engine::Vec3)> OnHeroDead;

  virtual ~TutorialSceneInterface() = default;
};

}  // namespace game
