// FloatAndRotateEffectScript: the eased bob between bottom and top, and the steady spin.
#include "game/play/common/FloatAndRotateEffectScript.h"

#include <cmath>

#include "engine/runtime/Quat.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace game {

void FloatAndRotateEffectScript::Start() {
  _bottom = GetTransform().LocalPosition();
  _top = _bottom + engine::Vec3{0.0f, _distance, 0.0f};
  _percent = 0.0f;
  _direction = Direction::UP;
}

void FloatAndRotateEffectScript::Update() {
  const float dt = GetTime().DeltaTime();
  _percent += dt * _speed * 0.1f;
  if (_percent >= 1.0f) {
    _percent = 0.0f;
    _direction = _direction == Direction::UP ? Direction::DOWN : Direction::UP;
  }
  // Smoothstep: the item lingers at the ends of its travel.
  const float eased = _percent * _percent * (3.0f - 2.0f * _percent);
  const engine::Vec3 from = _direction == Direction::UP ? _bottom : _top;
  const engine::Vec3 to = _direction == Direction::UP ? _top : _bottom;
  GetTransform().SetLocalPosition(engine::Vec3::Lerp(from, to, eased));
  angle = std::fmod(angle + rotationSpeed * dt, 360.0f);
  GetTransform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, angle));
}

}  // namespace game
