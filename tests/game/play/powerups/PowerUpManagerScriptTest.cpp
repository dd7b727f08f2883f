// Tests of the power-up manager: the first spawn's delay, pausing, the weighted choice and the fallback spawn point.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/runtime/Random.h"
#include "game/play/powerups/PowerUpManagerScript.h"
#include "game/play/powerups/PowerUpSpawnInfo.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

class PowerUpSpawning : public DiamondFieldFixture {
 protected:
  PowerUpManagerScript* MakeManager(float secondsBetweenSpawns) {
    managerObject = runtime->CreateObject("PowerUpManager");
    auto* manager = managerObject->AddComponent<PowerUpManagerScript>();
    manager->difficultySpawnTimeMap = engine::Curve::Constant(secondsBetweenSpawns);
    const auto marker = [](const char* name) {
      return engine::Template(name, [](engine::GameObject&) {});
    };
    manager->magnetPowerUpTemplate = marker("Magnet");
    manager->inkRefillPowerUpTemplate = marker("Ink");
    manager->shieldPowerUpTemplate = marker("Shield");
    manager->timeMultiplierPowerUpTemplate = marker("Star");
    return manager;
  }
  int PowerUps() const { return static_cast<int>(managerObject->Children().size()); }

  engine::Ref<engine::GameObject> managerObject;
};

TEST_F(PowerUpSpawning, FirstComesNoSoonerThanASecondAndThenEveryWholePause) {
  MakeManager(0.2f);
  const double start = Now();
  ASSERT_TRUE(Until([&] { return PowerUps() == 1; }, 3.0));
  EXPECT_GE(Now() - start, 1.0 - 1e-6);
  EXPECT_LE(Now() - start, 1.1);
  ASSERT_TRUE(Until([&] { return PowerUps() == 2; }, 3.0));
  EXPECT_NEAR(Now() - start, 2.0, 0.1);
  // A pause of 2.5 s lasts three whole seconds.
  auto* manager = managerObject->GetComponent<PowerUpManagerScript>();
  manager->difficultySpawnTimeMap = engine::Curve::Constant(2.5f);
  ASSERT_TRUE(Until([&] { return PowerUps() == 3; }, 2.0));
  const double third = Now();
  ASSERT_TRUE(Until([&] { return PowerUps() == 4; }, 4.0));
  EXPECT_NEAR(Now() - third, 3.0, 0.1);
}

TEST_F(PowerUpSpawning, NeverWhilePausedNorWithoutAPlayManagerAnswer) {
  MakeManager(0.2f);
  Frames(2);
  Pause(true);
  Frames(300);
  EXPECT_EQ(PowerUps(), 0);
  // The countdown is game time: it stood still while paused.
  Pause(false);
  const double resumed = Now();
  ASSERT_TRUE(Until([&] { return PowerUps() == 1; }, 1.5));
  EXPECT_GE(Now() - resumed, 0.9);

  playManager->OnRequestIfGameIsPaused.Remove(playManager, &PlayManagerScript::IsGamePaused);
  Frames(300);
  EXPECT_EQ(PowerUps(), 1);
}

TEST_F(PowerUpSpawning, RequestedKindIsBuiltAtTheRequestedPoint) {
  auto* manager = MakeManager(100.0f);
  Frames(1);
  PowerUpSpawnInfo info;
  info.PowerUpType(POWERUP_TYPE::SHIELD);
  info.PowerUpSpawnPosition({1.5f, -2.0f, 0.0f});
  manager->OnPowerUpRequest.Raise(info);
  ASSERT_EQ(PowerUps(), 1);
  EXPECT_EQ(managerObject->Children().front()->Name(), "Shield");
  EXPECT_EQ(managerObject->Children().front()->GetTransform().Position(), engine::Vec3(1.5f, -2.0f, 0.0f));
  EXPECT_EQ(manager->CurrentState(), PowerUpManagerScript::STATE::IDLE);
  EXPECT_EQ(manager->CurrentPowerUpSpawnInfo(), nullptr);
}

TEST(PowerUpWeights, DrawsMapToKindsAndKeepTheirRatio) {
  PowerUpManagerScript manager;
  struct Case {
    int draw;
    POWERUP_TYPE type;
  };
  for (const Case c : {Case{0, POWERUP_TYPE::SHIELD}, Case{9, POWERUP_TYPE::SHIELD}, Case{10, POWERUP_TYPE::MAGNET},
                       Case{24, POWERUP_TYPE::MAGNET}, Case{25, POWERUP_TYPE::TIME_MULTIPLIER},
                       Case{54, POWERUP_TYPE::TIME_MULTIPLIER}, Case{55, POWERUP_TYPE::INK_REFILL},
                       Case{99, POWERUP_TYPE::INK_REFILL}}) {
    EXPECT_EQ(manager.ChooseType(c.draw), c.type) << c.draw;
  }

  engine::Random random(1234);
  std::array<int, 4> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(manager.ChooseType(random.Range(0, 100)))];
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::SHIELD)] / double(kDraws), 0.10, 0.01);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::MAGNET)] / double(kDraws), 0.15, 0.01);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::TIME_MULTIPLIER)] / double(kDraws), 0.30, 0.015);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::INK_REFILL)] / double(kDraws), 0.45, 0.015);
}

// The near-hero area (x within +-3, y from -10.5 to 2 with the hero at -6) is walled off: every
// point comes from the screen around the world origin, clear of the wall.
TEST_F(PowerUpSpawning, BlockedPointIsRedrawnAroundTheWorldOrigin) {
  engine::GameObject* wall = Wall({0.0f, -5.0f}, {10.0f, 16.0f});
  auto* manager = MakeManager(100.0f);
  manager->minSpawnPointSpaceRelaxation = 0.5f;
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    const engine::Vec3 at = manager->GetRandomSpawnPosition();
    EXPECT_GE(at.x, -4.5f);
    EXPECT_LE(at.x, 4.5f);
    EXPECT_GT(at.y, 3.5f);
    EXPECT_LE(at.y, 8.0f);
  }
  // Open field (the hero's ball out of the way too): the first draw near the hero stands.
  runtime->Destroy(wall);
  runtime->Destroy(hero->GetComponent<engine::CircleCollider>());
  Frames(1);
  for (int i = 0; i < 20; ++i) {
    const engine::Vec3 at = manager->GetRandomSpawnPosition();
    EXPECT_GE(at.x, -3.0f);
    EXPECT_LE(at.x, 3.0f);
    EXPECT_GE(at.y, -10.5f);
    EXPECT_LE(at.y, 2.0f);
  }
}

}  // namespace
}  // namespace game
