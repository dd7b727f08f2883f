// PickupAnimation: the five-state controller graph and the hidden, burst and expiry clips.
#include "game/play/common/PickupAnimation.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/AnimatorController.h"

namespace game {

using engine::AnimatedProperty;
using engine::AnimationTrack;
using engine::Interpolation;

std::shared_ptr<const engine::AnimatorController> PickupAnimation::MakeController(const Triggers& triggers,
                                                                                  const Clips& clips) {
  // The transitions refer to states by the same strings AddState registers, so a renamed state
  // must change in both places. Burst and Expire start from any state, so a pickup caught while
  // still spawning need not reach Move first. No transition leads back to Hidden.
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddTrigger(triggers.spawn)
      .AddTrigger(triggers.move)
      .AddTrigger(triggers.burst)
      .AddTrigger(triggers.expire)
      .AddState("Hidden", clips.hidden)
      .AddState("Spawn", clips.spawn)
      .AddState("Move", clips.move)
      .AddState("Burst", clips.burst)
      .AddState("Expire", clips.expire)
      .SetDefaultState("Hidden")
      .AddTriggerTransition("Hidden", "Spawn", triggers.spawn)
      .AddTriggerTransition("Spawn", "Move", triggers.move)
      .AddTriggerTransition(engine::AnimatorController::kAnyState, "Burst", triggers.burst)
      .AddTriggerTransition(engine::AnimatorController::kAnyState, "Expire", triggers.expire);
  return controller;
}

std::shared_ptr<engine::AnimationClip> PickupAnimation::HiddenClip(const char* object) {
  auto clip = std::make_shared<engine::AnimationClip>("hidden", 0.0f);
  // One key at time 0 is enough for a clip of zero length: it sets a pose and has nothing to play.
  clip->AddTrack(AnimationTrack(object, AnimatedProperty::SCALE).Key(0.0f, 0.0f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> PickupAnimation::BurstClip(const char* burst, float seconds) {
  auto clip = std::make_shared<engine::AnimationClip>("burst", seconds);
  // The only key switches the object on and none switches it off again, so `seconds` sets the
  // length of the clip and not an end to the object's being active.
  clip->AddTrack(AnimationTrack(burst, AnimatedProperty::ACTIVE).Key(0.0f, 1.0f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> PickupAnimation::ExpireClip(const char* ghost, float seconds, float endScale) {
  auto clip = std::make_shared<engine::AnimationClip>("expire", seconds);
  clip->AddTrack(AnimationTrack(ghost, AnimatedProperty::ACTIVE).Key(0.0f, 1.0f));
  // Both fades put their last key at `seconds`, the clip's own length, so shrinking and fading
  // finish together. With 0.5 s and an end scale of 0.3, the scale runs from 1 to 0.3 and the
  // alpha from 0.8 to 0, both ending at 0.5 s. Only the scale asks for smooth interpolation.
  clip->AddTrack(AnimationTrack(ghost, AnimatedProperty::SCALE, Interpolation::SMOOTH).Key(0.0f, 1.0f).Key(seconds, endScale));
  clip->AddTrack(AnimationTrack(ghost, AnimatedProperty::ALPHA).Key(0.0f, 0.8f).Key(seconds, 0.0f));
  return clip;
}

}  // namespace game
