// BackgroundScript: answers each layer kind's speed and scrolls the layers within their limit.
#include "game/flow/BackgroundScript.h"

#include <algorithm>

#include "engine/runtime/Time.h"

namespace game {
namespace {

// Start records each live layer's local position as its home with an offset of 0. Update then
// grows the offsets with game time and places each layer at its home plus its direction times its
// offset, so a layer's place always follows from those two and not from where it stood last frame.
// Start also attaches the speed query, which OnDestroy detaches.
engine::Vec3 DirectionOf(BackgroundMetaInfo::DIRECTION direction) {
  switch (direction) {
    case BackgroundMetaInfo::DIRECTION::UP: return {0.0f, 1.0f, 0.0f};
    case BackgroundMetaInfo::DIRECTION::DOWN: return {0.0f, -1.0f, 0.0f};
    case BackgroundMetaInfo::DIRECTION::LEFT: return {-1.0f, 0.0f, 0.0f};
    case BackgroundMetaInfo::DIRECTION::RIGHT: return {1.0f, 0.0f, 0.0f};
    case BackgroundMetaInfo::DIRECTION::NONE: break;
  }
  return {};
}

}  // namespace

float BackgroundScript::GetMoveSpeed(const BackgroundMetaInfo& info) {
  for (const engine::Ref<BackgroundMetaInfo>& entry : bgMetaInfos) {
    if (const BackgroundMetaInfo* meta = entry.Get(); meta && meta->layer == info.layer) return meta->moveSpeed;
  }
  return 0.0f;
}

void BackgroundScript::Start() {
  OnGetBGMoveSpeed.Add(this, &BackgroundScript::GetMoveSpeed);
  scrolled.clear();
  for (const engine::Ref<BackgroundMetaInfo>& entry : bgMetaInfos) {
    if (const BackgroundMetaInfo* meta = entry.Get()) {
      scrolled.push_back({entry, meta->GetTransform().LocalPosition(), 0.0f});
    }
  }
}

void BackgroundScript::Update() {
  if (speed == 0.0f) return;
  const float dt = GetTime().DeltaTime();
  // std::clamp needs its low bound not to exceed its high one, so a negative limit counts as 0 and
  // pins the layers at home.
  const float limit = std::max(scrollLimit, 0.0f);
  for (Scrolled& layer : scrolled) {
    const BackgroundMetaInfo* meta = layer.info.Get();
    if (!meta) continue;
    // With speed 2, moveSpeed 0.5 and a 0.1 s frame the offset grows by 0.1; from 0.95 under a
    // limit of 1 it stops at 1. A negative speed runs it back the other way.
    layer.offset = std::clamp(layer.offset + speed * meta->moveSpeed * dt, -limit, limit);
    meta->GetTransform().SetLocalPosition(layer.home + DirectionOf(meta->direction) * layer.offset);
  }
}

void BackgroundScript::OnDestroy() { OnGetBGMoveSpeed.Remove(this, &BackgroundScript::GetMoveSpeed); }

}  // namespace game
