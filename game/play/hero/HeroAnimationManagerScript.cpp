// HeroAnimationManagerScript: the hero's animation events, and its parts shown again for a second chance.
#include "game/play/hero/HeroAnimationManagerScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"

namespace game {

// Turns the stages of the hero's animations into triggers on the Animator beside it and into
// changes to the hero's body and parts. Clip events pass the checks in OnAnimationEvent before
// reaching HandleAnimationEvents, which can also be called directly. The start of the death
// animation freezes the parent's body and hides the parts; ReShow and ReSpawn undo this in two
// separate steps.
void HeroAnimationManagerScript::Awake() {
  if (engine::Animator* animator = OwnAnimator()) {
    animator->OnAnimationEvent.Add(this, &HeroAnimationManagerScript::OnAnimationEvent);
    // Remembered so that OnDestroy removes the handler from the same Animator it was added to.
    listenedAnimator = animator;
  }
}

void HeroAnimationManagerScript::OnDestroy() {
  if (engine::Animator* animator = listenedAnimator.Get()) {
    animator->OnAnimationEvent.Remove(this, &HeroAnimationManagerScript::OnAnimationEvent);
  }
  listenedAnimator.Reset();
}

void HeroAnimationManagerScript::OnAnimationEvent(const engine::AnimationEvent& event) {
  if (event.function != kAnimationEventFunction) return;
  // Relies on the states running without gaps from 0 to 4: -1 or 5 is dropped before the cast. A
  // state added after BURST_COMPLETED needs this upper bound moved too.
  if (event.intParameter < static_cast<int>(HERO_ANIMATION_STATE::HERO_SPAWN_OVER) ||
      event.intParameter > static_cast<int>(HERO_ANIMATION_STATE::BURST_COMPLETED)) {
    return;
  }
  HandleAnimationEvents(static_cast<HERO_ANIMATION_STATE>(event.intParameter));
}

void HeroAnimationManagerScript::HandleAnimationEvents(HERO_ANIMATION_STATE state) {
  switch (state) {
    case HERO_ANIMATION_STATE::HERO_SPAWN_OVER:
      SetTrigger(MyConstants::HERO_IDLE_ANIMATION_TRIGGER_STATE);
      break;
    case HERO_ANIMATION_STATE::DIE_ANIMATION_STARTED:
      // A kinematic body ignores gravity and forces, so the dying hero stays where it is until
      // ReSpawn.
      SetParentBodyKinematic(true);
      for (const auto& part : objectsToHideOnDestroy) {
        if (engine::GameObject* o = part.Get()) o->SetActive(false);
      }
      break;
    case HERO_ANIMATION_STATE::SPAWN_STARTED:
      break;
    case HERO_ANIMATION_STATE::DIE_CONFIRMED:
      SetTrigger(MyConstants::HERO_CONFIRMED_DIE_ANIMATION_TRIGGER_STATE);
      break;
    case HERO_ANIMATION_STATE::BURST_COMPLETED:
      SetTrigger(MyConstants::HERO_BURST_COMPLETED_ANIMATION_TRIGGER_STATE);
      break;
  }
}

void HeroAnimationManagerScript::ReShow() {
  if (!OwnAnimator()) return;
  for (const auto& part : objectsToHideOnDestroy) {
    if (engine::GameObject* o = part.Get()) o->SetActive(true);
  }
  // The body is still kinematic here, so the hero is visible again but cannot fall before ReSpawn.
  SetTrigger(MyConstants::HERO_RESPAWN_ANIMATION_TRIGGER_STATE);
}

void HeroAnimationManagerScript::ReSpawn() {
  if (!OwnAnimator()) return;
  SetParentBodyKinematic(false);
}

engine::Animator* HeroAnimationManagerScript::OwnAnimator() const { return GetComponent<engine::Animator>(); }

void HeroAnimationManagerScript::SetTrigger(const char* name) {
  if (engine::Animator* animator = OwnAnimator()) animator->SetTrigger(name);
}

// The body is looked up on the direct parent only; with no parent or no body there, nothing
// changes.
void HeroAnimationManagerScript::SetParentBodyKinematic(bool kinematic) {
  engine::GameObject* parent = GetGameObject().Parent();
  engine::RigidBody* body = parent ? parent->GetComponent<engine::RigidBody>() : nullptr;
  if (body) body->SetKinematic(kinematic);
}

}  // namespace game
