// DiamondScript: the diamond's states, its neighbour probes and wobble, the magnet, the decay and the catch.
#include "game/play/diamonds/DiamondScript.h"

#include "engine/anim/Animator.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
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

// Probe directions, in the order of DiamondScript::Probe. The diagonals are not normalised:
// a cast's length does not depend on its direction's.
constexpr engine::Vec2 kProbeDirections[] = {
    {0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f},
    {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f},
};

bool IsGamePaused() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager && playManager->OnRequestIfGameIsPaused.HasHandlers() && playManager->OnRequestIfGameIsPaused.Raise();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Lifecycle

void DiamondScript::OnEnable() { SetTrigger(MyConstants::DIAMOND_SPAWN_ANIMATION_TRIGGER_STATE); }

void DiamondScript::Start() {
  if (currentState == STATE::INITIALIZING) Initialize();
}

void DiamondScript::FixedUpdate() {
  if (IsGamePaused()) return;
  if (currentState == STATE::INITIALIZING) {
    ChangeState(STATE::ALIVE);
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
    SetMagnetSound(false);
  }
  if (timeElapsed <= 1.0f && !isBlinking) StartRoutine(PickupLifetime::Blink(timeElapsed, currentMeshRenderers, isBlinking));
  if (timeElapsed <= 0.0f) ChangeState(STATE::DECAYED);
}

void DiamondScript::OnTriggerEnter(engine::Collider& other) { HeroTouched(other.GetGameObject()); }

void DiamondScript::OnCollisionEnter(const engine::Collision& collision) {
  if (collision.gameObject) HeroTouched(*collision.gameObject);
}

void DiamondScript::HeroTouched(const engine::GameObject& other) {
  if (!HeroScript::BelongsToHero(other)) return;
  if (PickupLifetime::IsLeaving(currentState)) return;
  ChangeState(STATE::CAUGHT_BY_HERO);
}

// ---------------------------------------------------------------------------------------------
// States

void DiamondScript::ChangeState(STATE state) {
  currentState = state;
  switch (state) {
    case STATE::INITIALIZING:
      Initialize();
      break;

    case STATE::ALIVE:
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
          pulled = false;
        }
      }
      ChangeState(STATE::DESTROYED);
      break;
    }

    case STATE::DESTROYED:
      SetTrigger(MyConstants::DIAMOND_BURST_ANIMATION_TRIGGER_STATE);
      GetRuntime().Destroy(&GetGameObject());
      break;

    case STATE::DECAYED: {
      PlayManagerInterface* playManager = PlayManagerInterface::Instance();
      EnemyManagerScript* enemyManager = playManager ? playManager->CurrentEnemyManagerScript() : nullptr;
      if (enemyManager && enemyManager->OnSpawnEnemyOnDiamondDecay.HasHandlers()) {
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
  currentMeshRenderers.clear();
  for (engine::Renderer* renderer : GetGameObject().GetComponentsInChildren<engine::Renderer>(true)) {
    currentMeshRenderers.emplace_back(renderer);
  }
  isBlinking = false;
  timeElapsed = 0.0f;
  currentMoveSpeed = 0.0f;
  currentMaxDistance = 0.0f;
  DoNotMove();
  DecideMovementDirection();
}

// ---------------------------------------------------------------------------------------------
// Probes and wobble

engine::GameObject& DiamondScript::Root() const {
  engine::GameObject* parent = GetGameObject().Parent();
  return parent ? *parent : GetGameObject();
}

bool DiamondScript::CastProbe(Probe probe) const {
  const engine::Vec3 own = GetTransform().Position();
  engine::PhysicsWorld& world = engine::PhysicsWorld::Get(GetRuntime());
  // Every hit along the ray counts, not only the nearest: a hero in front of a wall leaves the
  // wall in the way.
  for (const engine::RaycastHit& hit : world.RaycastAll(own.XY(), kProbeDirections[probe], minAllowedDistanceFromNeighbour)) {
    if (!hit.gameObject) continue;
    // The diamond's own collider never counts.
    if (hit.gameObject->GetTransform().Position() == own) continue;
    if (!hit.gameObject->CompareTag(MyConstants::TAG_HERO)) return true;
  }
  return false;
}

void DiamondScript::CastProbes(std::initializer_list<Probe> probes) {
  for (Probe probe : probes) rayCastBlocked[probe] = CastProbe(probe);
}

void DiamondScript::DecideMovementDirection() {
  originPoint = Root().GetTransform().Position().XY();
  CastProbes({UP, DOWN, LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  canMoveUp = !rayCastBlocked[UP];
  canMoveDown = !rayCastBlocked[DOWN];
  canMoveLeft = !rayCastBlocked[LEFT];
  canMoveRight = !rayCastBlocked[RIGHT];
  if (rayCastBlocked[UP_RIGHT]) canMoveUp = canMoveRight = false;
  if (rayCastBlocked[DOWN_RIGHT]) canMoveRight = canMoveDown = false;
  if (rayCastBlocked[UP_LEFT]) canMoveUp = canMoveLeft = false;
  if (rayCastBlocked[DOWN_LEFT]) canMoveDown = canMoveLeft = false;

  if (canMoveDown && canMoveUp && canMoveRight) {
    if (GetRandom().Range(0, 2) == 1) {
      shouldMoveUp = moveVertical = true;
    } else {
      shouldMoveRight = moveHorizontal = true;
    }
  } else if (canMoveLeft || canMoveRight) {
    shouldMoveRight = moveHorizontal = true;
  } else if (canMoveUp || canMoveDown) {
    shouldMoveUp = moveVertical = true;
  }
}

void DiamondScript::MakeDifficultyAdjustments() {
  const float level = DifficultyManagerScript::CurrentLevel();
  timeForDecay = difficutlyTimeForDecayMap.Evaluate(level);
  if (level == 0.0f) return;
  currentMoveSpeed = difficutlyMoveSpeedMap.Evaluate(level);
  currentMaxDistance = difficutlyMoveDistanceMap.Evaluate(level);
  if (moveVertical) {
    WobbleVertical();
  } else {
    WobbleHorizontal();
  }
}

void DiamondScript::WobbleVertical() {
  CastProbes({UP, DOWN, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  canMoveUp = !rayCastBlocked[UP] && !rayCastBlocked[UP_RIGHT] && !rayCastBlocked[UP_LEFT];
  canMoveDown = !rayCastBlocked[DOWN] && !rayCastBlocked[DOWN_RIGHT] && !rayCastBlocked[DOWN_LEFT];
  if (shouldMoveDown && !canMoveDown) MoveUp();
  if (shouldMoveUp) {
    if (canMoveUp) {
      if (MoveRootAndCheckRange({0.0f, currentMoveSpeed})) MoveDown();
      return;
    }
    MoveDown();
  } else if (!shouldMoveDown) {
    return;
  }
  // Moving down does not look at canMoveDown: a diamond boxed in on both sides jitters.
  if (MoveRootAndCheckRange({0.0f, -currentMoveSpeed})) MoveUp();
}

void DiamondScript::WobbleHorizontal() {
  CastProbes({LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT});
  // Sideways freedom only ever shrinks: a side found blocked once stays blocked.
  if (rayCastBlocked[LEFT] || rayCastBlocked[UP_LEFT] || rayCastBlocked[DOWN_LEFT]) canMoveLeft = false;
  if (rayCastBlocked[RIGHT] || rayCastBlocked[UP_RIGHT] || rayCastBlocked[DOWN_RIGHT]) canMoveRight = false;
  if (shouldMoveRight && !canMoveRight) MoveLeft();
  if (shouldMoveLeft) {
    if (canMoveLeft) {
      if (MoveRootAndCheckRange({-currentMoveSpeed, 0.0f})) MoveRight();
      return;
    }
    MoveRight();
  } else if (!shouldMoveRight) {
    return;
  }
  if (MoveRootAndCheckRange({currentMoveSpeed, 0.0f})) MoveLeft();
}

bool DiamondScript::MoveRootAndCheckRange(engine::Vec2 delta) {
  engine::Transform& root = Root().GetTransform();
  root.SetPosition(root.Position() + engine::Vec3(delta));
  return engine::Vec2::Distance(root.Position().XY(), originPoint) > currentMaxDistance;
}

void DiamondScript::MoveUp() {
  shouldMoveUp = true;
  shouldMoveDown = false;
}
void DiamondScript::MoveDown() {
  shouldMoveDown = true;
  shouldMoveUp = false;
}
void DiamondScript::MoveLeft() {
  shouldMoveLeft = true;
  shouldMoveRight = false;
}
void DiamondScript::MoveRight() {
  shouldMoveRight = true;
  shouldMoveLeft = false;
}
void DiamondScript::DoNotMove() { shouldMoveUp = shouldMoveDown = shouldMoveLeft = shouldMoveRight = false; }

// ---------------------------------------------------------------------------------------------
// Magnet

void DiamondScript::OnMagnetPowerUpActive() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* hero = playManager ? playManager->CurrentHero() : nullptr;
  if (!hero) return;
  engine::Transform& root = Root().GetTransform();
  const engine::Vec3 from = root.Position();
  const engine::Vec3 to = hero->GetTransform().Position();
  const float distance = engine::Vec3::Distance(from, to);
  if (distance < minMagnetAttractionDistance) {
    SetMagnetSound(true);
    const float step = magnetAttractionForce * GetTime().FixedDeltaTime();
    root.SetPosition(distance <= step || distance <= 0.0f ? to : from + (to - from) * (step / distance));
  } else {
    SetMagnetSound(false);
  }
}

void DiamondScript::SetMagnetSound(bool attracting) {
  // Stopping on every step out of range would cut the sound another diamond's pull keeps
  // starting, a buzz; so only the end of this diamond's own pull stops it.
  const bool wasPulled = pulled;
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

void DiamondScript::OnDestroy() {
  if (pulled) SetMagnetSound(false);
}

void DiamondScript::SetTrigger(const char* trigger) {
  if (engine::Animator* controller = animator.Get()) controller->SetTrigger(trigger);
}

}  // namespace game
