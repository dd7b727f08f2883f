// FloatAndRotateEffectScript: a play item's idle motion: bobbing up and down while it turns like a coin.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// Bobs its object between `_distance` above and `_distance` below where it rests, one leg of
/// travel every 1 / `_speed` seconds at an even pace, starting downward from the top point; and
/// turns it about its own vertical (y) axis at `rotationSpeed`, as a coin turns on screen.
///
/// `_direction` UP is the leg from `_top` to `_bottom`, DOWN the leg back; `_percent` is the
/// share of the current leg done.
class FloatAndRotateEffectScript : public engine::Component {
 public:
  enum class Direction : std::int32_t { UP = 0, DOWN = 1 };

  float rotationSpeed = 99.0f;  ///< degrees per second
  float _distance = 0.15f;      ///< world units either side of the rest point
  float _speed = 10.0f;         ///< legs of travel per second

  void SetRotationSpeed(float degreesPerSecond) { rotationSpeed = degreesPerSecond; }
  Direction CurrentDirection() const { return _direction; }

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 _top{};
  engine::Vec3 _bottom{};
  float _percent = 0.0f;
  Direction _direction = Direction::UP;
};

}  // namespace game
