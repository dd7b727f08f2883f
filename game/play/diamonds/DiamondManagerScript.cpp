// DiamondManagerScript: the spawn states, the whole-second pause and the bounded search for a free point.
#include "game/play/diamonds/DiamondManagerScript.h"

#include <algorithm>
#include <string>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyUtils.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/PickupLifetime.h"

namespace game {
namespace {

// Spawn points keep this far from the planes, world units.
constexpr float kPlaneMargin = 2.0f;

}  // namespace

void DiamondManagerScript::Start() {
  if (currentDiamondManagerState == DIAMOND_MANAGER_STATE::INITIALIZNG) ChangeState(DIAMOND_MANAGER_STATE::INITIALIZNG);
}

void DiamondManagerScript::FixedUpdate() {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (playManager && playManager->OnRequestIfGameIsPaused.HasHandlers() && playManager->OnRequestIfGameIsPaused.Raise()) {
    return;
  }
  UpdateDifficultyInfos();
  if (currentDiamondManagerState == DIAMOND_MANAGER_STATE::WAITING_TO_SPAWN_DIAMOND && currentTimeBetweenSpawn <= 0.0f) {
    ChangeState(DIAMOND_MANAGER_STATE::SPAWNING_DIAMOND);
  }
  if (currentDiamondManagerState == DIAMOND_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN && ShouldSpawnADiamond()) {
    ChangeState(DIAMOND_MANAGER_STATE::STARTING_TO_SPAWN_DIAMOND);
  }
}

void DiamondManagerScript::ChangeState(DIAMOND_MANAGER_STATE state) {
  currentDiamondManagerState = state;
  switch (state) {
    case DIAMOND_MANAGER_STATE::INITIALIZNG:
      Initialize();
      ChangeState(DIAMOND_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN);
      break;
    case DIAMOND_MANAGER_STATE::STARTING_TO_SPAWN_DIAMOND:
      currentTimeBetweenSpawn = timeBetweenSpawns;
      StartRoutine(PickupLifetime::CountDown(currentTimeBetweenSpawn));
      ChangeState(DIAMOND_MANAGER_STATE::WAITING_TO_SPAWN_DIAMOND);
      break;
    case DIAMOND_MANAGER_STATE::SPAWNING_DIAMOND:
      SpawnADiamond();
      ChangeState(DIAMOND_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN);
      break;
    case DIAMOND_MANAGER_STATE::CHECKING_IF_THERE_SHOULD_BE_A_SPAWN:
    case DIAMOND_MANAGER_STATE::WAITING_TO_SPAWN_DIAMOND:
      break;
  }
}

void DiamondManagerScript::Initialize() {
  screenInfo = MyUtils::GetScreenInfo(MyUtils::GetCamera());
  currentTimeBetweenSpawn = 0.0f;
  numberOfDiamondsAtATime = minNoOfDiamondsOnScreen;
  currentDiamondsCount = 0.0f;
}

void DiamondManagerScript::UpdateDifficultyInfos() {
  const float level = DifficultyManagerScript::CurrentLevel();
  numberOfDiamondsAtATime = difficultyNoOfDiamondsMap.Evaluate(level);
  timeBetweenSpawns = difficultyTimeBetweenDiamondSpawnsMap.Evaluate(level);
}

bool DiamondManagerScript::ShouldSpawnADiamond() {
  int roots = 0;
  for (const engine::GameObject* child : GetGameObject().Children()) roots += child->IsAlive() ? 1 : 0;
  currentDiamondsCount = static_cast<float>(roots);
  return numberOfDiamondsAtATime > currentDiamondsCount;
}

engine::GameObject* DiamondManagerScript::SpawnADiamond() {
  if (diamondTemplate.IsEmpty()) return nullptr;
  SpawnArea area{};
  if (!GetSpawnArea(area)) return nullptr;
  engine::Random& random = GetRandom();
  const SpawnSpotSearch search(engine::PhysicsWorld::Get(GetRuntime()), minSpawnPointSpaceRelaxation);
  const std::optional<engine::Vec2> spot = search.FirstFree(random, area, maxSpawnAttempts);
  // No free point this time; the next check waits out another pause and tries again.
  if (!spot) return nullptr;
  engine::GameObject* diamond = GetRuntime().Instantiate(diamondTemplate, engine::Vec3(*spot), {}, &GetGameObject());
  if (diamond) {
    const float scale = random.Range(minScale, maxScale);
    diamond->GetTransform().SetLocalScale({scale, scale, scale});
  }
  return diamond;
}

bool DiamondManagerScript::GetSpawnArea(SpawnArea& area) {
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* bounds = playManager ? playManager->BoundaryPlanes() : nullptr;
  const BoundaryPlanesScript* planes = bounds ? bounds->GetComponent<BoundaryPlanesScript>() : nullptr;
  if (!planes || !planes->topPlane || !planes->bottomPlane || !planes->leftPlane || !planes->rightPlane) {
    if (!warnedAboutBounds) {
      engine::Log::Warning("DiamondManager: no boundary planes to spawn between; no diamonds are spawned");
      warnedAboutBounds = true;
    }
    return false;
  }
  // Near the hero: without one, around the camera the player looks through.
  const engine::Camera* camera = MyUtils::GetCamera();
  float heroY = 0.0f;
  if (engine::GameObject* hero = playManager->CurrentHero()) {
    heroY = hero->GetTransform().Position().y;
  } else if (camera) {
    heroY = camera->GetTransform().Position().y;
  }
  area = *SpawnSpotSearch::NearHero(planes, heroY, screenInfo, kPlaneMargin);
  if (!camera) return true;
  // The camera holds still while a line is drawn and stops at the field's ends, so the hero
  // can be far from the middle of the view; a diamond appears only where it can be seen whole.
  const float cameraY = camera->GetTransform().Position().y;
  const float reach = camera->OrthographicHalfExtent().y - minSpawnPointSpaceRelaxation;
  area.minY = std::max(area.minY, cameraY - reach);
  area.maxY = std::min(area.maxY, cameraY + reach);
  // Nothing of the area in view: the next check waits out another pause and tries again.
  return area.minY <= area.maxY;
}

}  // namespace game
