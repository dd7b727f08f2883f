// FloatAndRotateEffectScript: a play item's idle motion: bobbing up and down while it spins.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// Moves its object between its starting local position (the bottom) and `_distance` above it
/// (the top), easing at both ends, and turns it about the view axis at `rotationSpeed`.
/// `_speed` is in tenths of a full travel per second (10: one top-to-bottom pass a second).
class FloatAndRotateEffectScript : public engine::Component {
 public:
  enum class Direction : std::int32_t { UP = 0, DOWN = 1 };

  float rotationSpeed = 99.0f;  ///< degrees per second
  float _distance = 0.15f;      ///< world units
  float _speed = 10.0f;

  void SetRotationSpeed(float degreesPerSecond) { rotationSpeed = degreesPerSecond; }
  Direction CurrentDirection() const { return _direction; }

  void Start() override;
  void Update() override;

 private:
  engine::Vec3 _top{};
  engine::Vec3 _bottom{};
  float _percent = 0.0f;
  Direction _direction = Direction::UP;
  float angle = 0.0f;
};

}  // namespace game
