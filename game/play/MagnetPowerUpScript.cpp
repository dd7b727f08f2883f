// MagnetPowerUpScript: routes the magnet power-up root's animation events to the shared power-up steps.
#include "game/play/MagnetPowerUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/play/PowerUpScript.h"

namespace game {

// Subscribes to the Animator on the same object in Awake, unsubscribes in OnDestroy, and forwards
// the clip events in between to PowerUpScript. OnAnimatorEvent filters an event by function name
// and int range, then HandleAnimationEvents adds the burst and the MAGNET kind. Without an
// Animator no events arrive, though OnEnable still triggers the spawn.
void MagnetPowerUpScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Add(this, &MagnetPowerUpScript::OnAnimatorEvent);
}

void MagnetPowerUpScript::OnEnable() { PowerUpScript::TriggerKindSpawn(*this); }

void MagnetPowerUpScript::OnDestroy() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Remove(this, &MagnetPowerUpScript::OnAnimatorEvent);
}

void MagnetPowerUpScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // The range is tested before the cast, so an int outside the first and last state is dropped and
  // never becomes an enum value.
  if (event.intParameter < static_cast<int>(MAGNET_POWERUP_ANIMATION_STATES::SPAWN_COMPLETED) ||
      event.intParameter > static_cast<int>(MAGNET_POWERUP_ANIMATION_STATES::EXPIRE_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<MAGNET_POWERUP_ANIMATION_STATES>(event.intParameter));
}

void MagnetPowerUpScript::HandleAnimationEvents(MAGNET_POWERUP_ANIMATION_STATES state) {
  PowerUpScript::HandleKindAnimationEvent(*this, burstParticles.Get(), PowerUpManagerScript::POWERUP_TYPE::MAGNET,
                                          static_cast<std::int32_t>(state));
}

}  // namespace game
