// PowerUpManagerScript: the spawn states, the whole-second pause, the weighted choice and the search for a free point in view.
#include "game/play/powerups/PowerUpManagerScript.h"

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyUtils.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/SpawnSpotSearch.h"
#include "game/play/powerups/PowerUpSpawnInfo.h"

namespace game {
namespace {

// Spawn points keep this far from the planes, world units.
constexpr float kPlaneMargin = 2.0f;

}  // namespace

// Defined here, where PowerUpSpawnInfo is complete: the header only declares it, and unique_ptr
// needs the full type to delete it.
PowerUpManagerScript::PowerUpManagerScript() = default;
PowerUpManagerScript::~PowerUpManagerScript() = default;

// The pointer lasts only until ChangeState enters IDLE and resets the request, so callers must not
// keep it.
const PowerUpSpawnInfo* PowerUpManagerScript::CurrentPowerUpSpawnInfo() const { return currentPowerUpSpawnInfo.get(); }

void PowerUpManagerScript::Start() {
  // A state set beforehand through SetCurrentState skips the initialization.
  if (currentState == STATE::INITIALIZING) ChangeState(STATE::INITIALIZING);
}

void PowerUpManagerScript::OnDestroy() { OnPowerUpRequest.Remove(this, &PowerUpManagerScript::PowerUpRequest); }

void PowerUpManagerScript::Update() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  // Only a play manager that answers "not paused" lets a power-up in.
  if (!playManager || !playManager->OnRequestIfGameIsPaused.HasHandlers() || playManager->OnRequestIfGameIsPaused.Raise()) {
    return;
  }
  // The flag is needed beside the time: a curve value of 0 would otherwise allow a spawn at once,
  // before LoseTime has waited its one second.
  if (currentState != STATE::IDLE || currentTimeBetweenPowerUpSpawn > 0.0f || countingDown) return;
  PowerUpSpawnInfo info;
  info.powerUpType = ChooseType(GetRandom().Range(0, 100));
  const std::optional<engine::Vec3> position = GetRandomSpawnPosition();
  if (!position) {
    // Nowhere free in view: this spawn is skipped and the next pause starts over.
    ChangeState(STATE::IDLE);
    return;
  }
  info.powerUpSpawnPosition = *position;
  // PowerUpRequest handles this by spawning and returning to IDLE, which starts the next pause.
  if (OnPowerUpRequest.HasHandlers()) OnPowerUpRequest.Raise(info);
}

// The spawn states and INITIALIZING pass straight on to IDLE by calling this again, so IDLE is the
// state the manager rests in. Each entry to IDLE starts one countdown.
void PowerUpManagerScript::ChangeState(STATE state) {
  currentState = state;
  const engine::Template* toSpawn = nullptr;
  switch (state) {
    case STATE::INITIALIZING:
      Initialize();
      ChangeState(STATE::IDLE);
      return;
    case STATE::IDLE:
      currentPowerUpSpawnInfo.reset();
      EvaluateDifficulty();
      countingDown = true;
      StartRoutine(LoseTime());
      return;
    case STATE::SPAWN_MAGNET_POWER_UP: toSpawn = &magnetPowerUpTemplate; break;
    case STATE::SPAWN_INK_REFILL_POWER_UP: toSpawn = &inkRefillPowerUpTemplate; break;
    case STATE::SPAWN_SHIELD_POWER_UP: toSpawn = &shieldPowerUpTemplate; break;
    case STATE::SPAWN_TIME_MULTIPLIER_POWER_UP: toSpawn = &timeMultiplierPowerUpTemplate; break;
  }
  // Copied out before IDLE resets the request. A spawn state entered without a request places its
  // power-up at the default Vec3.
  const engine::Vec3 position = currentPowerUpSpawnInfo ? currentPowerUpSpawnInfo->powerUpSpawnPosition : engine::Vec3{};
  SpawnAPowerUp(*toSpawn, position);
  ChangeState(STATE::IDLE);
}

void PowerUpManagerScript::Initialize() {
  // Removed before being added, so initializing again does not subscribe the handler twice and
  // spawn two power-ups per request.
  OnPowerUpRequest.Remove(this, &PowerUpManagerScript::PowerUpRequest);
  OnPowerUpRequest.Add(this, &PowerUpManagerScript::PowerUpRequest);
  currentTimeBetweenPowerUpSpawn = 0.0f;
  screenInfo = MyUtils::GetScreenInfo(MyUtils::GetCamera());
  currentPowerUpSpawnInfo.reset();
}

// Read on entry to IDLE, so a level change during a pause only affects the next one. With both
// test switches on, the fixed testing time wins over the testing curve.
void PowerUpManagerScript::EvaluateDifficulty() {
  const float level = DifficultyManagerScript::CurrentLevel();
  currentTimeBetweenPowerUpSpawn = (testSpawnFrequency ? testingDifficultySpawnTimeMap : difficultySpawnTimeMap).Evaluate(level);
  if (testSpawnTime) currentTimeBetweenPowerUpSpawn = testingSpawnTime;
}

// Fractions round up to whole seconds: 2.5 goes to 1.5, 0.5 and then -0.5, which ends the pause
// after three seconds with the time set to 0.
engine::Routine PowerUpManagerScript::LoseTime() {
  // At least one whole second passes, however short the pause.
  while (true) {
    co_await engine::WaitForSeconds(1.0);
    currentTimeBetweenPowerUpSpawn -= 1.0f;
    if (currentTimeBetweenPowerUpSpawn <= 0.0f) {
      currentTimeBetweenPowerUpSpawn = 0.0f;
      countingDown = false;
      co_return;
    }
  }
}

// With the default weights the running totals are 10, 25, 55 and 100, so draws 0 to 9 give SHIELD,
// 10 to 24 MAGNET, 25 to 54 TIME_MULTIPLIER and 55 to 99 INK_REFILL. If the weights add up to less
// than 100, the last kind takes the remaining draws; entries starting at a total of 100 or more
// are never reached.
PowerUpManagerScript::POWERUP_TYPE PowerUpManagerScript::ChooseType(int draw) const {
  std::int32_t total = 0;
  for (const auto& [type, weight] : weightedPowerUps) {
    total += weight;
    if (total > draw) return type;
  }
  return weightedPowerUps.empty() ? POWERUP_TYPE::INK_REFILL : weightedPowerUps.back().first;
}

// Narrows the field to an area in view, then tries at most maxSpawnAttempts random points in it.
// Only the camera is checked here; missing planes are passed to InView as null, and an empty
// answer from it ends the search.
std::optional<engine::Vec3> PowerUpManagerScript::GetRandomSpawnPosition() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* bounds = playManager ? playManager->BoundaryPlanes() : nullptr;
  const BoundaryPlanesScript* planes = bounds ? bounds->GetComponent<BoundaryPlanesScript>() : nullptr;
  const engine::Camera* camera = MyUtils::GetCamera();
  if (!camera) return std::nullopt;
  const std::optional<SpawnSpotSearch::Area> inView = SpawnSpotSearch::InView(planes, *camera, kPlaneMargin, minSpawnPointSpaceRelaxation);
  if (!inView) return std::nullopt;
  const SpawnSpotSearch search(engine::PhysicsWorld::Get(GetRuntime()), minSpawnPointSpaceRelaxation);
  const std::optional<engine::Vec2> point = search.FirstFree(GetRandom(), *inView, maxSpawnAttempts);
  if (!point) return std::nullopt;
  return engine::Vec3(*point);
}

void PowerUpManagerScript::PowerUpRequest(const PowerUpSpawnInfo& info) {
  // Stored before the state changes, because ChangeState takes the spawn position from it.
  currentPowerUpSpawnInfo = std::make_unique<PowerUpSpawnInfo>(info);
  switch (info.powerUpType) {
    case POWERUP_TYPE::MAGNET: ChangeState(STATE::SPAWN_MAGNET_POWER_UP); break;
    case POWERUP_TYPE::INK_REFILL: ChangeState(STATE::SPAWN_INK_REFILL_POWER_UP); break;
    case POWERUP_TYPE::SHIELD: ChangeState(STATE::SPAWN_SHIELD_POWER_UP); break;
    case POWERUP_TYPE::TIME_MULTIPLIER: ChangeState(STATE::SPAWN_TIME_MULTIPLIER_POWER_UP); break;
  }
}

engine::GameObject* PowerUpManagerScript::SpawnAPowerUp(const engine::Template& powerUpTemplate, engine::Vec3 position) {
  // ChangeState ignores the result, so a kind without a template uses up its turn and the next
  // pause starts as usual.
  if (powerUpTemplate.IsEmpty()) return nullptr;
  return GetRuntime().Instantiate(powerUpTemplate, position, {}, &GetGameObject());
}

}  // namespace game
