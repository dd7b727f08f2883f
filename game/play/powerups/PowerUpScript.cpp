// PowerUpScript: the power-up's states, its countdown and blink, the catch, and the kinds' shared animation steps.
#include "game/play/powerups/PowerUpScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyConstants.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/GuiManagerInterface.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// Drives a power-up from set-up to removal through ChangeState, which stores a state and runs its
// entry action. Start sets the lifetime, and Update, on frames when the game is not paused, makes
// the power-up ALIVE, starts the blink and decays it once timeElapsed is used up. Trigger and
// collision callbacks meet in HeroTouched, which leads to the catch. With an animator, both
// endings set a trigger on it and remove only the holder, so the root can outlive the item and
// play the animation.
bool IsGamePaused() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager && playManager->OnRequestIfGameIsPaused.HasHandlers() && playManager->OnRequestIfGameIsPaused.Raise();
}

// Every kind uses the same trigger names; each is read from its own kind's constant.
const char* BurstTrigger(POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_TYPE::MAGNET: return MyConstants::MAGNET_POWERUP_BURST_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::INK_REFILL: return MyConstants::INKREFILL_POWERUP_BURST_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::SHIELD: return MyConstants::SHIELD_POWERUP_BURST_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::TIME_MULTIPLIER: return MyConstants::TIMEMULTIPLIER_POWERUP_BURST_ANIMATION_TRIGGER_STATE;
  }
  // Reached only when type matches no case above; the shield's trigger is the fallback.
  return MyConstants::SHIELD_POWERUP_BURST_ANIMATION_TRIGGER_STATE;
}

const char* ExpireTrigger(POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_TYPE::MAGNET: return MyConstants::MAGNET_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::INK_REFILL: return MyConstants::INKREFILL_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::SHIELD: return MyConstants::SHIELD_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE;
    case POWERUP_TYPE::TIME_MULTIPLIER: return MyConstants::TIMEMULTIPLIER_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE;
  }
  return MyConstants::SHIELD_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE;
}

engine::Event<void()>& CollectEventOf(AudioManagerScript& audio, POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_TYPE::SHIELD: return audio.OnCollectShieldPowerUp;
    case POWERUP_TYPE::MAGNET: return audio.OnCollectMagnetPowerUp;
    case POWERUP_TYPE::INK_REFILL: return audio.OnCollectInkPowerUp;
    case POWERUP_TYPE::TIME_MULTIPLIER: return audio.OnCollectStarPowerUp;
  }
  return audio.OnCollectShieldPowerUp;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void PowerUpScript::Start() {
  // Initialize sets this flag, so a set-up done before Start is not repeated here.
  if (!initialized) ChangeState(STATE::INITIALIZING);
}

void PowerUpScript::Update() {
  // Nothing below runs during a pause, so a spent countdown is acted on only after play resumes.
  if (!PlayManagerInterface::Instance() || IsGamePaused()) return;
  EvaluateDifficulty();
  // The next line reads the state again, so the frame that makes the power-up ALIVE also runs the
  // timer checks.
  if (currentState == STATE::INITIALIZING && IsActiveAndEnabled()) ChangeState(STATE::ALIVE);
  if (currentState != STATE::ALIVE) return;
  if (timeElapsed <= 1.0f && !isBlinking && !currentMeshRenderer.empty()) {
    StartRoutine(PickupLifetime::Blink(timeElapsed, currentMeshRenderer, isBlinking));
  }
  if (timeElapsed <= 0.0f) ChangeState(STATE::DECAYED);
}

void PowerUpScript::OnTriggerEnter(engine::Collider& other) { HeroTouched(other.GetGameObject()); }

void PowerUpScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HeroTouched(*collision.gameObject);
}

void PowerUpScript::HeroTouched(const engine::GameObject& other) {
  if (!HeroScript::BelongsToHero(other)) return;
  // A power-up already on its way out cannot be caught again.
  if (PickupLifetime::IsLeaving(currentState)) return;
  ChangeState(STATE::CAUGHT_BY_HERO);
}

// ---------------------------------------------------------------------------------------------
// States

void PowerUpScript::ChangeState(STATE state) {
  // Stored before the entry action because actions nest: CAUGHT_BY_HERO calls
  // ChangeState(DESTROYED), and storing afterwards would put the older state back over the newer
  // one.
  currentState = state;
  switch (state) {
    case STATE::INITIALIZING:
      Initialize();
      break;

    case STATE::ALIVE:
      // The countdown starts here and not in Initialize, so time spent waiting to become ALIVE is
      // not taken from the lifetime.
      StartRoutine(PickupLifetime::CountDown(timeElapsed));
      break;

    case STATE::CAUGHT_BY_HERO: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      GuiManagerInterface* gui = playManager ? playManager->CurrentGuiManagerScript() : nullptr;
      if (gui && gui->OnCaughtAPowerUp.HasHandlers()) {
        gui->OnCaughtAPowerUp.Raise(powerUpInfo);
        // Inside the GUI check, so the collect sound is raised only for a catch that the GUI was
        // told about.
        if (AudioManagerScript* audio = AudioManagerScript::Current()) CollectEventOf(*audio, powerUpInfo.type).Raise();
      }
      ChangeState(STATE::DESTROYED);
      break;
    }

    case STATE::DESTROYED:
      if (engine::Animator* controller = animator.Get()) {
        controller->SetTrigger(BurstTrigger(powerUpInfo.type));
        // Only the holder goes; the animator must stay alive to act on the trigger set just
        // before.
        GetRuntime().Destroy(&Holder());
      } else {
        GetRuntime().Destroy(isParented ? &Holder() : &GetGameObject());
      }
      break;

    case STATE::DECAYED:
      ChangeState(STATE::DECAYED_AND_DESTROYED);
      break;

    case STATE::DECAYED_AND_DESTROYED:
      if (engine::Animator* controller = animator.Get()) {
        controller->SetTrigger(ExpireTrigger(powerUpInfo.type));
        GetRuntime().Destroy(&Holder());
      } else {
        // Nothing plays the expiry: the power-up goes whole.
        engine::GameObject* root = Holder().Parent();
        // For an unparented item, Holder() is the item itself and root would be whatever it
        // happens to sit under, so isParented keeps that object from being removed.
        GetRuntime().Destroy(isParented && root ? root : &GetGameObject());
      }
      break;
  }
}

void PowerUpScript::Initialize() {
  initialized = true;
  timeElapsed = 0.0f;
  isBlinking = false;
  EvaluateDifficulty();
  // Despite its name, timeElapsed holds the seconds left: it starts at the full lifetime and runs
  // towards 0.
  timeElapsed = timeForDecay;
}

void PowerUpScript::EvaluateDifficulty() {
  // Update refreshes this value too, but a running countdown keeps its own: with a curve from 6 at
  // level 0 to 4 at level 5, a power-up begun at level 0 still lives 6 seconds if the level rises.
  timeForDecay = difficultyTimeForDecayMap.Evaluate(DifficultyManagerScript::CurrentLevel());
}

engine::GameObject& PowerUpScript::Holder() const {
  engine::GameObject* parent = GetGameObject().Parent();
  return isParented && parent ? *parent : GetGameObject();
}

}  // namespace game
