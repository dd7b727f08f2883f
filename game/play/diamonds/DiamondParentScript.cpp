// DiamondParentScript: routes the diamond root's animation events to the spawn, burst and expiry steps.
#include "game/play/diamonds/DiamondParentScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/powerups/ParticleAttractorsScript.h"

namespace game {

// Pairs with OnDestroy, which removes the same handler. Without an Animator nothing is attached,
// so no clip event reaches this component.
void DiamondParentScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->OnAnimationEvent.Add(this, &DiamondParentScript::OnAnimatorEvent);
  }
}

void DiamondParentScript::OnDestroy() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->OnAnimationEvent.Remove(this, &DiamondParentScript::OnAnimatorEvent);
  }
}

// Events for other functions are ignored. The parameter is a plain int from the clip, so it is
// range-checked before the cast: 0 to 3 pass, -1 or 4 are dropped. The check uses the lowest and
// the highest enum value, so a state added past DIAMOND_EXPIRE_COMPLETED needs the upper bound
// moved too.
void DiamondParentScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  if (event.intParameter < static_cast<int>(DIAMOND_ANIMATION_STATES::SPAWN_COMPLETED) ||
      event.intParameter > static_cast<int>(DIAMOND_ANIMATION_STATES::DIAMOND_EXPIRE_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<DIAMOND_ANIMATION_STATES>(event.intParameter));
}

void DiamondParentScript::HandleAnimationEvents(DIAMOND_ANIMATION_STATES state) {
  switch (state) {
    case DIAMOND_ANIMATION_STATES::SPAWN_COMPLETED:
      if (auto* animator = GetComponent<engine::Animator>()) {
        animator->SetTrigger(MyConstants::DIAMOND_MOVE_ANIMATION_TRIGGER_STATE);
      }
      break;
    case DIAMOND_ANIMATION_STATES::ENABLE_ATTRACTOR:
      SetAttracted(true);
      break;
    case DIAMOND_ANIMATION_STATES::DIAMOND_BURST_COMPLETED:
      // The attractors were handed a pointer to particles that live under this root, so they must
      // let go of it before the root is destroyed.
      SetAttracted(false);
      GetRuntime().Destroy(&GetGameObject());
      break;
    case DIAMOND_ANIMATION_STATES::DIAMOND_EXPIRE_COMPLETED:
      GetRuntime().Destroy(&GetGameObject());
      break;
  }
}

// Does nothing when the burst, the play manager or its attractors are missing. The burst then
// plays without being drawn to the counter, and the root is still destroyed at the end of the
// clip.
void DiamondParentScript::SetAttracted(bool attracted) {
  engine::ParticleSystem* particles = burstParticles.Get();
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  auto* attractors = playManager ? playManager->ParticleAttractorsScript() : nullptr;
  if (!particles || !attractors) return;
  if (attracted) {
    attractors->AddDiamondParticlesToBeAttracted(particles);
  } else {
    attractors->RemoveDiamondParticlesFromAttraction(particles);
  }
}

}  // namespace game
