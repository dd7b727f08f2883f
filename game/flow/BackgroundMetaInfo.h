// BackgroundMetaInfo: what a background layer is (depth class), which way it scrolls and how fast.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"

namespace game {

/// A data component on each background layer, read by the background's scroller
/// (BackgroundScript).
class BackgroundMetaInfo : public engine::Component {
 public:
  enum class LAYER : std::int32_t {
    FARTHEST = 0,
    BACKGROUND = 1,
    LIGHTS = 2,
    MIDGROUND = 3,
    FOREGROUND = 4,
    NOISE = 5,
  };
  enum class DIRECTION : std::int32_t {
    NONE = 0,
    UP = 1,
    DOWN = 2,
    LEFT = 3,
    RIGHT = 4,
  };

  LAYER layer = LAYER::FARTHEST;
  DIRECTION direction = DIRECTION::NONE;
  /// World units per second at a scroll speed of 1.
  float moveSpeed = 0.0f;
};

}  // namespace game
