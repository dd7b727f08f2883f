// FloatAndRotateEffectScript: the even bob from the top point to the bottom one and back, and the turn about y.
#include "game/play/common/FloatAndRotateEffectScript.h"

#include <algorithm>

#include "engine/runtime/Quat.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"

namespace game {

void FloatAndRotateEffectScript::Start() {
  _direction = Direction::UP;
  const engine::Vec3 rest = GetTransform().Position();
  _top = rest + engine::Vec3{0.0f, _distance, 0.0f};
  _bottom = rest - engine::Vec3{0.0f, _distance, 0.0f};
}

void FloatAndRotateEffectScript::Update() {
  const float dt = GetTime().DeltaTime();
  engine::Transform& transform = GetTransform();
  if (_percent < 1.0f) {
    _percent += dt * _speed;
    const float along = std::min(_percent, 1.0f);
    transform.SetPosition(_direction == Direction::UP ? engine::Vec3::Lerp(_top, _bottom, along)
                                                      : engine::Vec3::Lerp(_bottom, _top, along));
  }
  if (_percent >= 1.0f) {
    _percent = 0.0f;
    _direction = _direction == Direction::UP ? Direction::DOWN : Direction::UP;
  }
  // About the object's own y axis: the token narrows and widens on screen as a coin does.
  transform.SetLocalRotation(transform.LocalRotation() * engine::Quat::AngleAxis(rotationSpeed * dt, engine::Vec3::Up()));
}

}  // namespace game
