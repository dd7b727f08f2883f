// MyUtils: camera lookup with the play manager's fallback, and the orthographic screen extent.
#include "game/core/MyUtils.h"

#include <memory>

#include "engine/anim/Animator.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace game {
namespace {

struct SecondaryCamera {
  std::weak_ptr<engine::Lifetime> owner;
  MyUtils::CameraSource source;
};

SecondaryCamera& Secondary() {
  static SecondaryCamera secondary;
  return secondary;
}

}  // namespace

engine::Camera* MyUtils::GetCamera() {
  if (!engine::Runtime::CurrentOrNull()) return nullptr;
  if (engine::Camera* main = engine::Camera::Main()) return main;
  const SecondaryCamera& secondary = Secondary();
  const std::shared_ptr<engine::Lifetime> owner = secondary.owner.lock();
  if (!owner || !owner->alive || !secondary.source) return nullptr;
  return secondary.source();
}

void MyUtils::SetSecondaryCameraSource(const engine::Object* owner, CameraSource source) {
  SecondaryCamera& secondary = Secondary();
  if (!owner || !source) {
    secondary = {};
    return;
  }
  secondary.owner = owner->Life();
  secondary.source = std::move(source);
}

ScreenInfo MyUtils::GetScreenInfo(const engine::Camera* camera) {
  ScreenInfo info;
  if (!camera) return info;
  info.SetScreenHeight(2.0f * camera->OrthographicSize());
  info.SetScreenWidth(info.ScreenHeight() * camera->Aspect());
  return info;
}

bool MyUtils::ContainsParam(const engine::Animator* animator, std::string_view paramName) {
  return animator && animator->HasParameter(paramName);
}

}  // namespace game
