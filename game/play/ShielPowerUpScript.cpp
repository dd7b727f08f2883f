// ShielPowerUpScript: routes the shield power-up root's animation events to the shared power-up steps.
#include "game/play/ShielPowerUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "game/play/PowerUpScript.h"

namespace game {

// Hooks the shield root's Animator in Awake and passes its clip events to the shared PowerUpScript
// steps, tagged with the SHIELD kind and the burst. OnEnable triggers the spawn each time the
// component is enabled, while the event hook is made once and lasts until OnDestroy.
void ShielPowerUpScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Add(this, &ShielPowerUpScript::OnAnimatorEvent);
}

void ShielPowerUpScript::OnEnable() { PowerUpScript::TriggerKindSpawn(*this); }

void ShielPowerUpScript::OnDestroy() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Remove(this, &ShielPowerUpScript::OnAnimatorEvent);
}

void ShielPowerUpScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // Only 0 to 3 pass: an int of 4 or -1 returns here, before the cast could make it a state that
  // does not exist.
  if (event.intParameter < static_cast<int>(SHIELD_POWERUP_ANIMATION_STATES::SPAWN_COMPLETED) ||
      event.intParameter > static_cast<int>(SHIELD_POWERUP_ANIMATION_STATES::EXPIRE_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<SHIELD_POWERUP_ANIMATION_STATES>(event.intParameter));
}

void ShielPowerUpScript::HandleAnimationEvents(SHIELD_POWERUP_ANIMATION_STATES state) {
  // The state goes on as a plain integer because the shared step serves several kinds, each with
  // its own enum; the numbering has to match what that step expects.
  PowerUpScript::HandleKindAnimationEvent(*this, burstParticles.Get(), PowerUpManagerScript::POWERUP_TYPE::SHIELD,
                                          static_cast<std::int32_t>(state));
}

}  // namespace game
