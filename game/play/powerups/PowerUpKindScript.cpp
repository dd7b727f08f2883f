// PowerUpKindScript: the spawn trigger, the burst's flight to the gauge, the catch count and the root's removal.
#include "game/play/powerups/PowerUpKindScript.h"

#include "engine/anim/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/powerups/ParticleAttractorsScript.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// The clips send these as plain integers, and the kind scripts' enums are cast to the same ones,
// so the numbers must agree in all of them. They do not give the playing order: the attractor is
// enabled (2) before the burst completes (1).
constexpr std::int32_t kSpawnCompleted = 0;
constexpr std::int32_t kBurstCompleted = 1;
constexpr std::int32_t kEnableAttractor = 2;
constexpr std::int32_t kExpireCompleted = 3;

ParticleAttractorsScript* Attractors() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager ? playManager->ParticleAttractorsScript() : nullptr;
}

/// Adds the catch to the kind's lifetime count; answers the kind's achievement when this was
/// the first.
const char* CountCatch(POWERUP_TYPE kind) {
  // Each case raises the count before reading it back, so a first catch reads 1 and a second reads
  // 2 and answers nullptr.
  switch (kind) {
    case POWERUP_TYPE::SHIELD:
      MyPrefs::SetAShieldPowerUpCaughtNowCount();
      return MyPrefs::GetShieldPowerUpCaughtCount() == 1 ? MyConstants::ACHIEVEMENT_I_AM_SHIELDED : nullptr;
    case POWERUP_TYPE::MAGNET:
      MyPrefs::SetAMagnetPowerUpCaughtNowCount();
      return MyPrefs::GetMagnetPowerUpCaughtCount() == 1 ? MyConstants::ACHIEVEMENT_LOVE_FOR_ATTRACTION : nullptr;
    case POWERUP_TYPE::INK_REFILL:
      MyPrefs::SetAInkPowerUpCaughtNowCount();
      return MyPrefs::GetInkPowerUpCaughtCount() == 1 ? MyConstants::ACHIEVEMENT_INK_TANK : nullptr;
    case POWERUP_TYPE::TIME_MULTIPLIER:
      MyPrefs::SetAStarPowerUpCaughtNowCount();
      return MyPrefs::GetStarPowerUpCaughtCount() == 1 ? MyConstants::ACHIEVEMENT_DEAR_TIME_PLEASE_FAST_FORWARD
                                                      : nullptr;
  }
  return nullptr;
}

}  // namespace

void PowerUpKindScript::Awake() {
  if (auto* animator = GetComponent<engine::Animator>()) animator->OnAnimationEvent.Add(this, &PowerUpKindScript::OnAnimatorEvent);
}

// Runs on each activation, so a root that is switched off and on again plays its spawn again. The
// trigger constants carry the shield's name but serve every kind, so each kind's animator needs
// triggers with these values.
void PowerUpKindScript::OnEnable() {
  if (auto* controller = GetComponent<engine::Animator>()) {
    controller->SetTrigger(MyConstants::SHIELD_POWERUP_SPAWN_ANIMATION_TRIGGER_STATE);
  }
}

void PowerUpKindScript::OnDestroy() {
  if (auto* animator = GetComponent<engine::Animator>()) {
    animator->OnAnimationEvent.Remove(this, &PowerUpKindScript::OnAnimatorEvent);
  }
}

// Events with another function name are ignored, so a clip can carry events meant for other
// listeners.
void PowerUpKindScript::OnAnimatorEvent(const engine::AnimationEvent& event) {
  if (event.function == kAnimationEventFunction) HandleAnimationState(event.intParameter);
}

// Reached from the animator's events and from the kind scripts' HandleAnimationEvents. A caught
// power-up ends through the burst state and an uncaught one through expiry, which removes the root
// without counting anything.
void PowerUpKindScript::HandleAnimationState(std::int32_t state) {
  engine::ParticleSystem* burst = burstParticles.Get();
  switch (state) {
    case kSpawnCompleted:
      if (auto* controller = GetComponent<engine::Animator>()) {
        controller->SetTrigger(MyConstants::SHIELD_POWERUP_MOVE_ANIMATION_TRIGGER_STATE);
      }
      break;
    case kEnableAttractor:
      if (ParticleAttractorsScript* attractors = Attractors(); attractors && burst) {
        attractors->AddParticlesToBeAttracted(burst, kind);
      }
      break;
    case kBurstCompleted: {
      // The burst is taken back before the root is destroyed, because the attractor goes to sleep
      // only when its registered count reaches zero. A missing burst or attractor skips just this
      // step; the catch still counts.
      if (ParticleAttractorsScript* attractors = Attractors(); attractors && burst) {
        attractors->RemoveAParticleFromAttraction(burst, kind);
      }
      const char* achievement = CountCatch(kind);
      // Called on every catch, with nullptr unless it was the kind's first.
      GameServicesManagerScript::ReportAchievement(achievement);
      GetRuntime().Destroy(&GetGameObject());
      break;
    }
    case kExpireCompleted:
      GetRuntime().Destroy(&GetGameObject());
      break;
    default:
      break;
  }
}

}  // namespace game
