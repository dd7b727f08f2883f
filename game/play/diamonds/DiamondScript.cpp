// DiamondScript: the diamond's states, its neighbour probes and wobble, the magnet, the decay and the catch.
#include "game/play/diamonds/DiamondScript.h"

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
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {
namespace {

// Without a play manager, or with nobody attached to answer, the game counts as running.
bool IsGamePaused() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager && playManager->OnRequestIfGameIsPaused.HasHandlers() && playManager->OnRequestIfGameIsPaused.Raise();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DiamondScript::OnEnable() { SetTrigger(MyConstants::DIAMOND_SPAWN_ANIMATION_TRIGGER_STATE); }

// Sets up without ChangeState and leaves the state at INITIALIZING, which is what the first
// unpaused FixedUpdate looks for to make the diamond ALIVE. If another state was set beforehand,
// the set-up is skipped.
void DiamondScript::Start() {
  if (currentState == STATE::INITIALIZING) Initialize();
}

void DiamondScript::FixedUpdate() {
  if (IsGamePaused()) return;
  if (currentState == STATE::INITIALIZING) {
    ChangeState(STATE::ALIVE);
    // Entering ALIVE has already made the difficulty adjustments, wobble step included; going on
    // would take a second step in the same physics step.
    return;
  }
  if (currentState != STATE::ALIVE) return;
  MakeDifficultyAdjustments();
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  GuiManagerInterface* gui = playManager ? playManager->CurrentGuiManagerScript() : nullptr;
  if (gui && gui->OnRequestPowerUpStatus.HasHandlers() &&
      gui->OnRequestPowerUpStatus.Raise(GuiManagerInterface::POWERUP_TYPE::MAGNET)) {
    OnMagnetPowerUpActive();
  } else if (pulled) {
    // The magnet ended during a pull. OnMagnetPowerUpActive is no longer called, so the sound has
    // to be released here.
    SetMagnetSound(false);
  }
  // Despite its name, timeElapsed holds the seconds left. The isBlinking flag keeps a new blink
  // routine from being started on each step of the last second.
  if (timeElapsed <= 1.0f && !isBlinking) StartRoutine(PickupLifetime::Blink(timeElapsed, currentMeshRenderers, isBlinking));
  if (timeElapsed <= 0.0f) ChangeState(STATE::DECAYED);
}

void DiamondScript::OnTriggerEnter(engine::Collider& other) { HeroTouched(other.GetGameObject()); }

// The diamond's template makes its collider a trigger, so its contacts come through
// OnTriggerEnter; this does the same for a solid collider.
void DiamondScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HeroTouched(*collision.gameObject);
}

// Both contact callbacks end here. The IsLeaving test keeps a further contact from running the
// catch again while the diamond is already on its way out.
void DiamondScript::HeroTouched(const engine::GameObject& other) {
  if (!HeroScript::BelongsToHero(other)) return;
  if (PickupLifetime::IsLeaving(currentState)) return;
  ChangeState(STATE::CAUGHT_BY_HERO);
}

// ---------------------------------------------------------------------------------------------
// States

void DiamondScript::ChangeState(STATE state) {
  // Stored before the entry action because some actions call ChangeState again: a catch passes
  // from CAUGHT_BY_HERO to DESTROYED within one call. Storing it afterwards would overwrite the
  // final state with the earlier one.
  currentState = state;
  switch (state) {
    case STATE::INITIALIZING:
      Initialize();
      break;

    case STATE::ALIVE:
      // Must come before the next line: timeForDecay is 0 until its curve has been read. The
      // lifetime is copied once, so later curve readings change timeForDecay but not a countdown
      // already running.
      MakeDifficultyAdjustments();
      timeElapsed = timeForDecay;
      StartRoutine(PickupLifetime::CountDown(timeElapsed));
      break;

    case STATE::CAUGHT_BY_HERO: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      if (playManager && playManager->OnHeroCaughtADiamond.HasHandlers()) {
        playManager->OnHeroCaughtADiamond.Raise();
        if (AudioManagerScript* audio = AudioManagerScript::Current()) {
          audio->OnStopMagnetAttractingDiamond.Raise();
          audio->OnCollectDiamond.Raise();
          // Keeps OnDestroy from raising the stop a second time. When this block is skipped, for
          // want of handlers or audio, the flag stays as it was and OnDestroy deals with it.
          pulled = false;
        }
      }
      ChangeState(STATE::DESTROYED);
      break;
    }

    case STATE::DESTROYED:
      // The trigger goes to the root's controller, while only this object is destroyed below. The
      // burst therefore plays on, and the event at the end of its clip removes the root.
      SetTrigger(MyConstants::DIAMOND_BURST_ANIMATION_TRIGGER_STATE);
      GetRuntime().Destroy(&GetGameObject());
      break;

    case STATE::DECAYED: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      EnemyManagerScript* enemyManager = playManager ? playManager->CurrentEnemyManagerScript() : nullptr;
      if (enemyManager && enemyManager->OnSpawnEnemyOnDiamondDecay.HasHandlers()) {
        // The position is passed on while this object still exists; the state change below
        // destroys it.
        enemyManager->OnSpawnEnemyOnDiamondDecay.Raise(GetTransform().Position());
      }
      ChangeState(STATE::DECAYED_AND_DESTROYED);
      break;
    }

    case STATE::DECAYED_AND_DESTROYED:
      SetTrigger(MyConstants::DIAMOND_EXPIRE_ANIMATION_TRIGGER_STATE);
      GetRuntime().Destroy(&GetGameObject());
      break;
  }
}

void DiamondScript::Initialize() {
  // Entering INITIALIZING again repeats the set-up, and without this each renderer would be listed
  // twice.
  currentMeshRenderers.clear();
  // The search starts at the diamond's own object, so it finds the body and the glint. The burst
  // and the husk hang under the root and take no part in the blinking.
  for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    currentMeshRenderers.emplace_back(renderer);
  }
  isBlinking = false;
  timeElapsed = 0.0f;
  wobble.Reset();
  DecideMovementDirection();
}

// ---------------------------------------------------------------------------------------------
// Probes and wobble

engine::GameObject& DiamondScript::Root() { return DiamondWobble::Root(*this); }

void DiamondScript::DecideMovementDirection() {
  // Copied at each use because the template fills in the public field only after the component has
  // been added.
  wobble.minAllowedDistanceFromNeighbour = minAllowedDistanceFromNeighbour;
  wobble.DecideMovementDirection(*this);
}

void DiamondScript::MakeDifficultyAdjustments() {
  const float level = DifficultyManagerScript::CurrentLevel();
  timeForDecay = difficutlyTimeForDecayMap.Evaluate(level);
  // At level 0 the lifetime has been read but no wobble step is taken, so the diamond keeps its
  // place unless the magnet pulls it.
  if (level == 0.0f) return;
  wobble.currentMoveSpeed = difficutlyMoveSpeedMap.Evaluate(level);
  wobble.currentMaxDistance = difficutlyMoveDistanceMap.Evaluate(level);
  wobble.minAllowedDistanceFromNeighbour = minAllowedDistanceFromNeighbour;
  wobble.Step(*this);
}

void DiamondScript::MoveUp() { wobble.MoveUp(); }
void DiamondScript::MoveDown() { wobble.MoveDown(); }
void DiamondScript::MoveLeft() { wobble.MoveLeft(); }
void DiamondScript::MoveRight() { wobble.MoveRight(); }
void DiamondScript::DoNotMove() { wobble.DoNotMove(); }

// ---------------------------------------------------------------------------------------------
// Magnet

void DiamondScript::OnMagnetPowerUpActive() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* hero = playManager ? playManager->CurrentHero() : nullptr;
  if (!hero) return;
  // The root is moved rather than this object, because the burst and the husk are its other
  // children and must appear where the diamond ended up.
  engine::Transform& root = Root().GetTransform();
  const engine::Vec3 from = root.Position();
  const engine::Vec3 to = hero->GetTransform().Position();
  const float distance = engine::Vec3::Distance(from, to);
  if (distance < minMagnetAttractionDistance) {
    SetMagnetSound(true);
    // Speed times the fixed step: at 10 units per second and a step of 0.02 s this is 0.2 units.
    const float step = magnetAttractionForce * GetTime().FixedDeltaTime();
    // With a step of 0.2, a diamond 2 units away covers a tenth of the way, while one 0.15 away
    // lands on the hero instead of passing it. The test for zero distance keeps the division from
    // being reached with a divisor of 0.
    root.SetPosition(distance <= step || distance <= 0.0f ? to : from + (to - from) * (step / distance));
  } else {
    SetMagnetSound(false);
  }
}

void DiamondScript::SetMagnetSound(bool attracting) {
  // Stopping on every step out of range would cut the sound another diamond's pull keeps
  // starting, a buzz; so only the end of this diamond's own pull stops it.
  const bool wasPulled = pulled;
  // Updated before the audio manager is looked up, so the flag follows the pull even when there is
  // no audio. While attracting, the start event is raised again on each step.
  pulled = attracting;
  if (!attracting && !wasPulled) return;
  AudioManagerScript* audio = AudioManagerScript::Current();
  if (!audio) return;
  if (attracting) {
    audio->OnStartMagnetAttractingDiamond.Raise();
  } else {
    audio->OnStopMagnetAttractingDiamond.Raise();
  }
}

// Covers an object that goes while still being pulled, for example one that decays within the
// magnet's reach: the decay states do not touch the sound themselves.
void DiamondScript::OnDestroy() {
  if (pulled) SetMagnetSound(false);
}

// A missing controller only costs the animation; the state change that asked for it carries on.
void DiamondScript::SetTrigger(const char* trigger) {
  if (engine::Animator* controller = animator.Get()) controller->SetTrigger(trigger);
}

}  // namespace game
