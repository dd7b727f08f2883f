// InkRefillPowerUpScript: routes the ink refill power-up root's animation events to the shared power-up steps.
#include "game/play/InkRefillPowerUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/play/PowerUpScript.h"

namespace game {

// Connects the ink refill power-up's animator to the step handling in PowerUpScript. Enabling the
// object triggers its spawn; after that, animation events pass through OnAnimatorEvent, which
// filters them, to HandleAnimationEvents, which forwards them with this kind's type and burst
// particles. The subscription made here is undone in OnDestroy.
void InkRefillPowerUpScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Add(this, &InkRefillPowerUpScript::OnAnimatorEvent);
}

void InkRefillPowerUpScript::OnEnable() { PowerUpScript::TriggerKindSpawn(*this); }

void InkRefillPowerUpScript::OnDestroy() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Remove(this, &InkRefillPowerUpScript::OnAnimatorEvent);
}

void InkRefillPowerUpScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // The event carries a plain int, so values outside SPAWN_COMPLETED to EXPIRE_COMPLETED are
  // dropped before the cast to the enum.
  if (event.intParameter < static_cast<int>(INKREFILL_POWERUP_ANIMATION_STATES::SPAWN_COMPLETED) ||
      event.intParameter > static_cast<int>(INKREFILL_POWERUP_ANIMATION_STATES::EXPIRE_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<INKREFILL_POWERUP_ANIMATION_STATES>(event.intParameter));
}

void InkRefillPowerUpScript::HandleAnimationEvents(INKREFILL_POWERUP_ANIMATION_STATES state) {
  // The state goes on as a number because the shared handler does not take this kind's own enum.
  PowerUpScript::HandleKindAnimationEvent(*this, burstParticles.Get(), PowerUpManagerScript::POWERUP_TYPE::INK_REFILL,
                                          static_cast<std::int32_t>(state));
}

}  // namespace game
