// HeroScript: the hero's states, its touch jumps, enemy contacts and the power-up looks.
#include "game/play/hero/HeroScript.h"

#include <cmath>

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyConstants.h"
#include "game/core/MyInterfaceLookup.h"
#include "game/core/MyPrefs.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/TutorialSceneInterface.h"
#include "game/play/input/CleanInputManagerScript.h"
#include "game/play/hero/HeroAnimationManagerScript.h"
#include "game/play/input/InputManagerScript.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {
namespace {

using POWERUP_TYPE = GuiManagerInterface::POWERUP_TYPE;

// A tap held far longer than any input manager reports would otherwise add velocity changes
// for as long as it was held; the loop stops here whatever it was handed.
constexpr int kMaxJumpSteps = 10000;

// The play manager, without the warning a lookup makes once the game is quitting (the hero's
// frame callbacks may still run then).
PlayManagerInterface* PlayManager() { return MySingletonParent::Quitting() ? nullptr : PlayManagerInterface::Instance(); }

GuiManagerInterface* CurrentGui() {
  PlayManagerInterface* playManager = PlayManager();
  return playManager ? playManager->CurrentGuiManagerScript() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void HeroScript::OnEnable() {
  // Every time the hero appears, also when a second chance activates it again.
  if (engine::Animator* a = animator.Get()) a->SetTrigger(MyConstants::HERO_SPAWN_ANIMATION_TRIGGER_STATE);
}

void HeroScript::Start() { ChangeState(HERO_STATE::NONE); }

void HeroScript::Update() {
  if (currentHeroState != HERO_STATE::ALIVE) return;
  GuiManagerInterface* gui = CurrentGui();
  if (!gui || !gui->OnRequestPowerUpStatus.HasHandlers()) return;
  CheckForPowerUpStatus(POWERUP_TYPE::MAGNET, MyConstants::HERO_MAGNET_POWERUP_ANIMATION_BOOL_STATE);
  CheckForPowerUpStatus(POWERUP_TYPE::SHIELD, MyConstants::HERO_SHIELD_POWERUP_ANIMATION_BOOL_STATE);
}

void HeroScript::OnDestroy() { UnsubscribeFromTouches(); }

// ---------------------------------------------------------------------------------------------
// States

void HeroScript::ChangeState(HERO_STATE state) {
  currentHeroState = state;
  switch (currentHeroState) {
    case HERO_STATE::NONE:
      SubscribeToTouches();
      ChangeState(HERO_STATE::ALIVE);
      break;

    case HERO_STATE::ALIVE:
      jumpTapTime = 0.0f;
      break;

    case HERO_STATE::JUMP:
      PlayJumpSound();
      // The routine reads jumpTapTime before ALIVE clears it.
      StartRoutine(Jump());
      ChangeState(HERO_STATE::ALIVE);
      break;

    case HERO_STATE::DEAD:
      Die();
      break;

    case HERO_STATE::RE_INCARNATED:
      break;
  }
}

void HeroScript::Die() {
  PlayDieSound();
  PlayManagerInterface* playManager = PlayManager();
  if (playManager && playManager->OnGameOver.HasHandlers()) {
    playManager->OnGameOver.Raise();
  } else {
    // No run is listening: a scene shown over the play scene owns this hero.
    TellTutorialHeroDied();
    GetGameObject().SetActive(false);
  }
  if (engine::Animator* a = animator.Get()) {
    a->SetTrigger(MyConstants::HERO_DIE_ANIMATION_TRIGGER_STATE);
    return;
  }
  if (playManager) {
    if (engine::GameObject* hero = playManager->CurrentHero()) hero->SetActive(false);
  }
}

// ---------------------------------------------------------------------------------------------
// Touches and the jump

void HeroScript::SubscribeToTouches() {
  if (subscribed) return;
  if (useLocalInputManager) {
    engine::GameObject* object = localInputManager.Get();
    InputManagerScript* input = object ? object->GetComponent<InputManagerScript>() : nullptr;
    if (!input) return;
    input->OnTouchEvent.Add(this, &HeroScript::TouchEvent);
    localTouchSource = input;
  } else {
    PlayManagerInterface* playManager = PlayManager();
    CleanInputManagerScript* input = playManager ? playManager->CurrentInputManagerScript() : nullptr;
    if (!input) return;
    input->OnTouchEvent.Add(this, &HeroScript::TouchEvent);
    cleanTouchSource = input;
  }
  subscribed = true;
}

void HeroScript::UnsubscribeFromTouches() {
  if (CleanInputManagerScript* input = cleanTouchSource.Get()) {
    input->OnTouchEvent.Remove(this, &HeroScript::TouchEvent);
  }
  if (InputManagerScript* input = localTouchSource.Get()) {
    input->OnTouchEvent.Remove(this, &HeroScript::TouchEvent);
  }
  cleanTouchSource.Reset();
  localTouchSource.Reset();
  subscribed = false;
}

bool HeroScript::BelongsToHero(const engine::GameObject& object) {
  if (object.CompareTag(MyConstants::TAG_HERO)) return true;
  const engine::RigidBody* body = object.GetComponentInParent<engine::RigidBody>();
  return body && body->GetGameObject().CompareTag(MyConstants::TAG_HERO);
}

void HeroScript::TouchEvent(const MyTouchEventInfo& info) {
  if (info.TouchType() != InputManagerScript::TOUCH_TYPE::TAP) return;
  // Anything tagged under the finger (an enemy, a diamond, the interface) is not a jump.
  if (!info.TappedTags().empty()) return;
  if (!IsActiveAndEnabled()) return;
  // A lost hero waits for its second chance; jumping would bring it back to ALIVE unseen.
  if (currentHeroState == HERO_STATE::DEAD) return;
  jumpTapTime = info.TappedTime();
  ChangeState(HERO_STATE::JUMP);
}

void HeroScript::JumpInTutorial() { ChangeState(HERO_STATE::JUMP); }

engine::Routine HeroScript::Jump() {
  if (engine::RigidBody* body = Body()) {
    const engine::Vec3 velocity = body->Velocity();
    body->SetVelocity({velocity.x, 0.0f, velocity.z});

    const float tapTime = jumpTapTime;
    const float dt = GetTime().DeltaTime();
    const engine::Vec3 up{jumpUpVector.x, jumpUpVector.y, 0.0f};
    // All added within this frame: the next physics step applies their sum. A paused frame
    // (dt 0) adds nothing.
    if (dt > 0.0f && std::isfinite(tapTime)) {
      const float length = std::hypot(up.x, up.y);
      if (tapTime > 0.0f && length > 0.0f) body->AddVelocityChange(up * (jumpTapSpeed / length));
      float s = 0.0f;
      for (int step = 0; s < tapTime && step < kMaxJumpSteps; ++step) {
        body->AddVelocityChange(up * (1.0f - s / tapTime) * dt);
        s += dt;
      }
    }
  }
  co_await engine::NextFrame();
}

// ---------------------------------------------------------------------------------------------
// Second chance

void HeroScript::ReShow() {
  engine::Log::Info("HeroScript ReShow");
  if (HeroAnimationManagerScript* manager = animationManager.Get()) manager->ReShow();
}

void HeroScript::ReSpawn() {
  engine::Log::Info("HeroScript ReSpawn");
  if (HeroAnimationManagerScript* manager = animationManager.Get()) manager->ReSpawn();
  ChangeState(HERO_STATE::ALIVE);
}

// ---------------------------------------------------------------------------------------------
// Power-ups

void HeroScript::OnMagnetPowerUpActive() {
  engine::Animator* a = animator.Get();
  if (a && !a->GetBool(MyConstants::HERO_MAGNET_POWERUP_ANIMATION_BOOL_STATE)) {
    a->SetBool(MyConstants::HERO_MAGNET_POWERUP_ANIMATION_BOOL_STATE, true);
  }
}

void HeroScript::CheckForPowerUpStatus(POWERUP_TYPE type, std::string_view animationKey) {
  engine::Animator* a = animator.Get();
  if (!a) return;
  GuiManagerInterface* gui = CurrentGui();
  if (!gui || !gui->OnRequestPowerUpStatus.HasHandlers()) return;
  const bool active = gui->OnRequestPowerUpStatus.Raise(type);
  if (a->GetBool(animationKey) != active) a->SetBool(animationKey, active);
}

bool HeroScript::IsShielded() const {
  if (mimicPowerUpShield) return true;
  GuiManagerInterface* gui = CurrentGui();
  return gui && gui->OnRequestPowerUpStatus.HasHandlers() && gui->OnRequestPowerUpStatus.Raise(POWERUP_TYPE::SHIELD);
}

// ---------------------------------------------------------------------------------------------
// Enemy contacts

void HeroScript::OnCollisionEnter(const engine::Collision& collision) {
  if (!collision.gameObject) return;
  const engine::Vec3 point =
      collision.contacts.empty() ? collision.gameObject->GetTransform().Position() : collision.contacts.front().point;
  OnEnemyContact(*collision.gameObject, point);
}

void HeroScript::OnTriggerEnter(engine::Collider& other) {
  // A trigger gives no contact point; its centre stands in for it.
  engine::GameObject& object = other.GetGameObject();
  OnEnemyContact(object, object.GetTransform().Position());
}

void HeroScript::OnEnemyContact(engine::GameObject& other, engine::Vec3 contactPoint) {
  if (!other.CompareTag(MyConstants::TAG_ENEMY)) return;
  if (currentHeroState == HERO_STATE::DEAD) return;
  if (IsShielded()) {
    Deflect(contactPoint);
    MyPrefs::SetShieldUsedNowCount();
    if (MyPrefs::GetShieldUsedCount() == 1) ReportShieldedMeAchievement();
    // Every shielded contact spends one unit.
    GuiManagerInterface* gui = CurrentGui();
    if (gui && gui->OnUsedUpAPowerUp.HasHandlers()) gui->OnUsedUpAPowerUp.Raise(POWERUP_TYPE::SHIELD);
    return;
  }
  ChangeState(HERO_STATE::DEAD);
}

void HeroScript::Deflect(engine::Vec3 contactPoint) {
  engine::RigidBody* body = Body();
  if (!body) return;
  // From the contact back through the hero's centre.
  const engine::Vec3 away = -(contactPoint - GetTransform().Position()).Normalized();
  body->AddVelocityChange(away * shieldDeflectionForce * GetTime().FixedDeltaTime());
}

engine::RigidBody* HeroScript::Body() const { return GetComponent<engine::RigidBody>(); }

// ---------------------------------------------------------------------------------------------
// Calls out to other parts of the game. The sounds are skipped without an audio manager; the
// achievement goes to the game services manager when there is one.

void HeroScript::PlayJumpSound() {
  if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnHeroJump.Raise();
}

void HeroScript::PlayDieSound() {
  AudioManagerScript* audio = AudioManagerScript::Current();
  if (audio && audio->OnHeroDie.HasHandlers()) audio->OnHeroDie.Raise();
}

void HeroScript::ReportShieldedMeAchievement() {
  GameServicesManagerScript::ReportAchievement(MyConstants::ACHIEVEMENT_SHIELDED_ME);
}

void HeroScript::TellTutorialHeroDied() {
  TutorialSceneInterface* tutorial = MyInterfaceLookup<TutorialSceneInterface>::Find();
  if (tutorial && tutorial->OnHeroDead.HasHandlers()) tutorial->OnHeroDead.Raise(GetTransform().Position());
}

}  // namespace game
