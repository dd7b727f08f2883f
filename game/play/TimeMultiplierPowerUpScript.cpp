// TimeMultiplierPowerUpScript: routes the time multiplier (star) power-up root's animation events to the shared power-up steps.
#include "game/play/TimeMultiplierPowerUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/play/PowerUpScript.h"

namespace game {

// Connects the time multiplier root's Animator to the shared PowerUpScript steps, from Awake until
// OnDestroy. An event has to carry the expected function name and an int within the state range
// before HandleAnimationEvents forwards it with the burst and the TIME_MULTIPLIER kind.
void TimeMultiplierPowerUpScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Add(this, &TimeMultiplierPowerUpScript::OnAnimatorEvent);
}

void TimeMultiplierPowerUpScript::OnEnable() { PowerUpScript::TriggerKindSpawn(*this); }

void TimeMultiplierPowerUpScript::OnDestroy() {
  // Names the same object and method as the Add in Awake, so the animator does not keep a handler
  // that points at a destroyed component.
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Remove(this, &TimeMultiplierPowerUpScript::OnAnimatorEvent);
}

void TimeMultiplierPowerUpScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  // Clips may carry events for other receivers; those with a different function name are left
  // alone.
  if (event.function != kAnimationEventFunction) return;
  if (event.intParameter < static_cast<int>(TIMEMULTIPLIER_POWERUP_ANIMATION_STATES::SPAWN_COMPLETED) ||
      event.intParameter > static_cast<int>(TIMEMULTIPLIER_POWERUP_ANIMATION_STATES::EXPIRE_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<TIMEMULTIPLIER_POWERUP_ANIMATION_STATES>(event.intParameter));
}

void TimeMultiplierPowerUpScript::HandleAnimationEvents(TIMEMULTIPLIER_POWERUP_ANIMATION_STATES state) {
  // The burst is looked up at each event rather than kept, so the shared step gets whatever the
  // reference holds at that moment.
  PowerUpScript::HandleKindAnimationEvent(*this, burstParticles.Get(), PowerUpManagerScript::POWERUP_TYPE::TIME_MULTIPLIER,
                                          static_cast<std::int32_t>(state));
}

}  // namespace game
