// Tests of the diamond manager: whole-second pauses, the target count, the spawn area and a crowded field.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "game/core/HudLayout.h"
#include "game/play/diamonds/DiamondManagerScript.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

class DiamondSpawning : public DiamondFieldFixture {
 protected:
  DiamondManagerScript* MakeManager(float diamondsAtATime, float secondsBetweenSpawns) {
    DiamondManagerDef def;
    def.difficultyNoOfDiamondsMap = engine::Curve::Constant(diamondsAtATime);
    def.difficultyTimeBetweenDiamondSpawnsMap = engine::Curve::Constant(secondsBetweenSpawns);
    def.diamond.difficutlyTimeForDecayMap = engine::Curve::Constant(600.0f);
    managerObject = runtime->Instantiate(MakeDiamondManagerTemplate(def, art));
    return managerObject->GetComponent<DiamondManagerScript>();
  }
  int Diamonds() const { return static_cast<int>(managerObject->Children().size()); }

  engine::Ref<engine::GameObject> managerObject;
};

struct PauseCase {
  float secondsBetweenSpawns;
  double pause;
};

class DiamondSpawnPause : public DiamondSpawning, public ::testing::WithParamInterface<PauseCase> {};

TEST_P(DiamondSpawnPause, LastsWholeSecondsAndAtLeastOne) {
  MakeManager(10.0f, GetParam().secondsBetweenSpawns);
  std::vector<double> spawnedAt;
  for (int i = 0; i < 3; ++i) {
    ASSERT_TRUE(Until([&] { return Diamonds() > i; }, 5.0));
    spawnedAt.push_back(Now());
  }
  EXPECT_NEAR(spawnedAt[1] - spawnedAt[0], GetParam().pause, 0.05);
  EXPECT_NEAR(spawnedAt[2] - spawnedAt[1], GetParam().pause, 0.05);
}

INSTANTIATE_TEST_SUITE_P(Pauses, DiamondSpawnPause,
                         ::testing::Values(PauseCase{0.3f, 1.0}, PauseCase{2.5f, 3.0}),
                         [](const ::testing::TestParamInfo<PauseCase>& info) {
                           return "Every" + std::to_string(static_cast<int>(info.param.secondsBetweenSpawns * 10.0f)) +
                                  "Tenths";
                         });

// A fraction lets one more diamond in; the spawn area is the field less two units, within the
// screen around the hero (at y = -6: up to y = 2).
TEST_F(DiamondSpawning, FillsUpToTheTargetInsideTheAreaNearTheHero) {
  struct Case {
    float target;
    int diamonds;
  };
  for (const Case c : {Case{2.5f, 3}, Case{2.0f, 2}}) {
    DiamondManagerScript* manager = MakeManager(c.target, 0.3f);
    Frames(400);
    EXPECT_EQ(Diamonds(), c.diamonds) << c.target;
    EXPECT_EQ(manager->CurrentDiamondsCount(), static_cast<float>(c.diamonds));
    for (const engine::GameObject* diamond : managerObject->Children()) {
      const engine::Vec3 at = diamond->GetTransform().Position();
      EXPECT_GE(at.x, -3.0f);
      EXPECT_LE(at.x, 3.0f);
      EXPECT_GE(at.y, -10.5f);
      EXPECT_LE(at.y, 2.0f);
      const float scale = diamond->GetTransform().LocalScale().x;
      EXPECT_GE(scale, 0.85f);
      EXPECT_LE(scale, 1.1f);
    }
    runtime->Destroy(managerObject.Get());
    Frames(1);
  }
}

// The camera follows the hero; wherever it is, every diamond spawns wholly below the HUD band
// (the top 16 * BandBottom / 1920 units of the 16-unit view).
TEST_F(DiamondSpawning, NoDiamondSpawnsUnderTheHudAtAnyCameraHeight) {
  DiamondManagerScript* manager = MakeManager(0.0f, 600.0f);
  engine::Camera* camera = runtime->FindObjectOfType<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  const float band = 16.0f * HudLayout::BandBottom() / HudLayout::kReferenceHeight;
  for (const float cameraY : {-4.0f, -2.0f, 0.0f, 2.5f, 4.0f}) {
    SCOPED_TRACE("camera at " + std::to_string(cameraY));
    hero->GetTransform().SetPosition({0.0f, cameraY, 0.0f});
    camera->GetTransform().SetPosition({0.0f, cameraY, -10.0f});
    Frames(1);
    float highest = -1e9f;
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* diamond = manager->SpawnADiamond();
      if (!diamond) continue;
      highest = std::max(highest, diamond->GetTransform().Position().y + 0.5f * diamond->GetTransform().LocalScale().y);
      runtime->Destroy(diamond);
      Frames(1);
    }
    EXPECT_GT(highest, cameraY - 8.0f) << "diamonds were spawned";
    EXPECT_LE(highest, cameraY + 8.0f - band);
  }
}

// The camera holds still while a line is drawn and stops at the field's ends, so the hero can
// be far from the middle of the view: a diamond still spawns wholly where the player can see it.
TEST_F(DiamondSpawning, DiamondsSpawnInViewWhenTheCameraIsAwayFromTheHero) {
  DiamondManagerScript* manager = MakeManager(0.0f, 600.0f);
  engine::Camera* camera = runtime->FindObjectOfType<engine::Camera>();
  ASSERT_NE(camera, nullptr);
  hero->GetComponent<engine::RigidBody>()->SetKinematic(true);
  const float band = 16.0f * HudLayout::BandBottom() / HudLayout::kReferenceHeight;
  struct Case {
    float heroY, cameraY;
  };
  for (const Case c : {Case{-6.0f, 2.0f}, Case{6.0f, -3.0f}, Case{-9.0f, 4.0f}}) {
    SCOPED_TRACE("hero at " + std::to_string(c.heroY) + ", camera at " + std::to_string(c.cameraY));
    hero->GetTransform().SetPosition({0.0f, c.heroY, 0.0f});
    camera->GetTransform().SetPosition({0.0f, c.cameraY, -10.0f});
    Frames(1);
    int spawned = 0;
    for (int i = 0; i < 40; ++i) {
      engine::GameObject* diamond = manager->SpawnADiamond();
      if (!diamond) continue;
      ++spawned;
      const float y = diamond->GetTransform().Position().y;
      const float half = 0.5f * diamond->GetTransform().LocalScale().y;
      EXPECT_GE(y - half, c.cameraY - 8.0f);
      EXPECT_LE(y + half, c.cameraY + 8.0f - band);
      runtime->Destroy(diamond);
      Frames(1);
    }
    EXPECT_GT(spawned, 0);
  }
}

TEST_F(DiamondSpawning, GivesUpOnAFieldWithNoRoomAndSpawnsOnceThereIsRoom) {
  hero->GetComponent<engine::RigidBody>()->SetKinematic(true);
  engine::Ref<engine::GameObject> blocker = Wall({0.0f, 0.0f}, {30.0f, 40.0f});
  DiamondManagerScript* manager = MakeManager(1.0f, 0.3f);
  Frames(1);
  EXPECT_EQ(manager->SpawnADiamond(), nullptr);
  // Many whole spawn cycles pass without a diamond or a stalled frame.
  Frames(300);
  EXPECT_EQ(Diamonds(), 0);
  runtime->Destroy(blocker.Get());
  EXPECT_TRUE(Until([&] { return Diamonds() == 1; }, 2.5));
}

TEST_F(DiamondSpawning, NothingHappensWhilePaused) {
  MakeManager(3.0f, 0.3f);
  Frames(2);
  Pause(true);
  Frames(200);
  EXPECT_EQ(Diamonds(), 0);
  Pause(false);
  EXPECT_TRUE(Until([&] { return Diamonds() == 1; }, 1.1));
}

}  // namespace
}  // namespace game
