// ParallaxManagerScript: the keyboard test control that scrolls the background with the arrow keys.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "game/flow/BackgroundScript.h"

namespace game {

/// Every frame while parallax is set: left arrow held sets its scroll speed to speed, else
/// right arrow held to -speed, else 0. Without an Input service no key reads as held.
class ParallaxManagerScript : public engine::Component {
 public:
  engine::Ref<BackgroundScript> parallax;
  float speed = 1.0f;

  void Update() override;
};

}  // namespace game
