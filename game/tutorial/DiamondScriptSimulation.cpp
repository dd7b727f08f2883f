// DiamondScriptSimulation: the five states, the drift scaled by the play scene's difficulty, the magnet and the catch.
#include "game/tutorial/DiamondScriptSimulation.h"

#include "engine/physics/Collider.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/GuiManagerInterface.h"
#include "game/play/common/PickupLifetime.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/hero/HeroScript.h"

namespace game {

// Runs the tutorial diamond as a small state machine. ChangeState performs each state's entry
// action, and the passing states move on by themselves, so one call can run through to DESTROYED.
// While ALIVE, a routine counts the life down and FixedUpdate applies drift, magnet and decay.
// Contacts with the hero arrive separately through the trigger and collision callbacks.
void DiamondScriptSimulation::Start() { ChangeState(STATE::INITIALIZING); }

void DiamondScriptSimulation::ChangeState(STATE state) {
  currentState = state;
  switch (state) {
    case STATE::INITIALIZING:
      timeElapsed = 0.0f;
      wobble.Reset();
      wobble.minAllowedDistanceFromNeighbour = minAllowedDistanceFromNeighbour;
      wobble.DecideMovementDirection(*this);
      // A nested call: when it returns, currentState is already ALIVE, so nothing that relies on
      // INITIALIZING may follow it.
      ChangeState(STATE::ALIVE);
      break;

    case STATE::ALIVE:
      // Despite its name, timeElapsed holds the life that is left: it starts full, and FixedUpdate
      // takes zero as the end.
      timeElapsed = timeForDecay;
      StartRoutine(PickupLifetime::CountDown(timeElapsed));
      break;

    case STATE::CAUGHT_BY_HERO: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      if (playManager && playManager->OnHeroCaughtADiamond.HasHandlers()) playManager->OnHeroCaughtADiamond.Raise();
      if (AudioManagerScript* audio = AudioManagerScript::Current()) {
        // Attract will not run again for this diamond, so the magnet sound is stopped here before
        // the collect sound starts.
        audio->OnStopMagnetAttractingDiamond.Raise();
        audio->OnCollectDiamond.Raise();
      }
      ChangeState(STATE::DESTROYED);
      break;
    }

    case STATE::DECAYED: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      EnemyManagerScript* enemyManager = playManager ? playManager->CurrentEnemyManagerScript() : nullptr;
      if (enemyManager && enemyManager->OnSpawnEnemyOnDiamondDecay.HasHandlers()) {
        // The position is handed over before DESTROYED is entered, while the object still exists.
        enemyManager->OnSpawnEnemyOnDiamondDecay.Raise(GetTransform().Position());
      }
      ChangeState(STATE::DESTROYED);
      break;
    }

    case STATE::DESTROYED: {
      engine::GameObject* parent = GetGameObject().Parent();
      // With isParented set but no parent present, the diamond's own object is destroyed instead.
      GetRuntime().Destroy(isParented && parent ? parent : &GetGameObject());
      break;
    }
  }
}

void DiamondScriptSimulation::FixedUpdate() {
  if (currentState != STATE::ALIVE) return;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (playManager->OnRequestIfGameIsPaused.HasHandlers() && playManager->OnRequestIfGameIsPaused.Raise()) return;

  const DifficultyManagerScript* difficulty = DifficultyManagerScript::Current();
  const float level = DifficultyManagerScript::CurrentLevel();
  const float maxLevel = difficulty ? difficulty->maxDifficultyLevel : 0.0f;
  if (level != 0.0f && maxLevel > 0.0f) {
    // Speed and range grow linearly with the level. At level 2 of 5, the defaults 0.01 and 2.0
    // become 0.004 and 0.8. The test above keeps a zero maximum out of the division.
    wobble.currentMoveSpeed = level * maxMoveSpeed / maxLevel;
    wobble.currentMaxDistance = level * maxDistanceFromOrigin / maxLevel;
    wobble.minAllowedDistanceFromNeighbour = minAllowedDistanceFromNeighbour;
    wobble.Step(*this);
  }

  GuiManagerInterface* gui = playManager->CurrentGuiManagerScript();
  if (gui && gui->OnRequestPowerUpStatus.HasHandlers() &&
      gui->OnRequestPowerUpStatus.Raise(GuiManagerInterface::POWERUP_TYPE::MAGNET)) {
    Attract();
  }
  // Checked last, so the diamond still drifts and is pulled in the step in which its life runs
  // out.
  if (timeElapsed <= 0.0f) ChangeState(STATE::DECAYED);
}

void DiamondScriptSimulation::Attract() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* hero = playManager ? playManager->CurrentHero() : nullptr;
  if (!hero) return;
  AudioManagerScript* audio = AudioManagerScript::Current();
  engine::Transform& own = GetTransform();
  const engine::Vec3 to = hero->GetTransform().Position();
  const float distance = engine::Vec3::Distance(own.Position(), to);
  if (distance < minMagnetAttractionDistance) {
    if (audio) audio->OnStartMagnetAttractingDiamond.Raise();
    const float step = GetTime().DeltaTime() * magnetAttractionForce;
    // Moves by the fraction step / distance of the way: a step of 0.1 at distance 2 covers a
    // twentieth. When the hero is within one step the diamond lands exactly on it, which prevents
    // overshooting and a division by zero.
    own.SetPosition(distance <= step ? to : own.Position() + (to - own.Position()) * (step / distance));
  } else if (audio) {
    audio->OnStopMagnetAttractingDiamond.Raise();
  }
}

void DiamondScriptSimulation::OnTriggerEnter(engine::Collider& other) { HeroTouched(other.GetGameObject()); }

void DiamondScriptSimulation::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HeroTouched(*collision.gameObject);
}

void DiamondScriptSimulation::HeroTouched(const engine::GameObject& other) {
  if (!HeroScript::BelongsToHero(other)) return;
  // Touching the hero can be reported more than once, by trigger and by collision; only the first
  // report counts as a catch.
  if (currentState == STATE::CAUGHT_BY_HERO || currentState == STATE::DESTROYED) return;
  ChangeState(STATE::CAUGHT_BY_HERO);
}

}  // namespace game
