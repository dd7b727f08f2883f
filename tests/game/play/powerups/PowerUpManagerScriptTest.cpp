// Tests of the power-up manager: the first spawn's delay, pausing, the weighted choice and spawning only at free points in view.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>
#include <vector>

#include "engine/physics/MeshCollider.h"
#include "engine/runtime/Random.h"
#include "game/play/common/SpawnSpotSearch.h"
#include "game/play/diamonds/DiamondTemplates.h"
#include "game/play/powerups/PowerUpManagerScript.h"
#include "game/play/powerups/PowerUpSpawnInfo.h"
#include "tests/game/play/DiamondFieldFixture.h"

namespace game {
namespace {

using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// Runs a real manager on the diamond field fixture's runtime. Spawned power-ups become children of
// managerObject, so counting its children is how these tests see a spawn.
class PowerUpSpawning : public DiamondFieldFixture {
 protected:
  // The constant curve gives the same pause at whatever difficulty it is read, so spawn times
  // depend only on the argument.
  PowerUpManagerScript* MakeManager(float secondsBetweenSpawns) {
    managerObject = runtime->CreateObject("PowerUpManager");
    auto* manager = managerObject->AddComponent<PowerUpManagerScript>();
    manager->difficultySpawnTimeMap = engine::Curve::Constant(secondsBetweenSpawns);
    // A marker's build function adds nothing: no collider to block later spawns and no script to
    // end its life. The child count therefore only grows, and the name alone tells the kind.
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
  // The small slack absorbs the rounding that builds up when frame times are summed.
  EXPECT_GE(Now() - start, 1.0 - 1e-6);
  EXPECT_LE(Now() - start, 1.1);
  ASSERT_TRUE(Until([&] { return PowerUps() == 2; }, 3.0));
  EXPECT_NEAR(Now() - start, 2.0, 0.1);
  // A pause of 2.5 s lasts three whole seconds.
  auto* manager = managerObject->GetComponent<PowerUpManagerScript>();
  // The third power-up must still come within 2 s, since the pause already running keeps its old
  // length. The new length is therefore measured from the third to the fourth.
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
  // Six seconds at 0.02 s a frame, time for several spawns if the countdown ran on.
  Frames(300);
  EXPECT_EQ(PowerUps(), 0);
  // The countdown is game time: it stood still while paused.
  Pause(false);
  const double resumed = Now();
  ASSERT_TRUE(Until([&] { return PowerUps() == 1; }, 1.5));
  // The bound is below a full second because the two frames before the pause already used 0.04 s
  // of the countdown.
  EXPECT_GE(Now() - resumed, 0.9);

  // With its handler removed, the question whether the game is paused gets no answer. The manager
  // must then hold back, so the count stays at 1 for six seconds in which a spawn was due every
  // second.
  playManager->OnRequestIfGameIsPaused.Remove(playManager, &PlayManagerScript::IsGamePaused);
  Frames(300);
  EXPECT_EQ(PowerUps(), 1);
}

TEST_F(PowerUpSpawning, RequestedKindIsBuiltAtTheRequestedPoint) {
  // A pause of 100 s keeps timed spawns out of the test, so the one child can only come from the
  // request.
  auto* manager = MakeManager(100.0f);
  Frames(1);
  PowerUpSpawnInfo info;
  info.PowerUpType(POWERUP_TYPE::SHIELD);
  info.PowerUpSpawnPosition({1.5f, -2.0f, 0.0f});
  // The request is carried out inside Raise: no frame runs before the checks, yet the object
  // exists, the state is IDLE again and the pending info is cleared.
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
  // Each pair is the first and last draw of a band: 0-9, 10-24, 25-54 and 55-99. The widths 10,
  // 15, 30 and 45 add up to 100 and are the percentages checked below.
  for (const Case c : {Case{0, POWERUP_TYPE::SHIELD}, Case{9, POWERUP_TYPE::SHIELD}, Case{10, POWERUP_TYPE::MAGNET},
                       Case{24, POWERUP_TYPE::MAGNET}, Case{25, POWERUP_TYPE::TIME_MULTIPLIER},
                       Case{54, POWERUP_TYPE::TIME_MULTIPLIER}, Case{55, POWERUP_TYPE::INK_REFILL},
                       Case{99, POWERUP_TYPE::INK_REFILL}}) {
    EXPECT_EQ(manager.ChooseType(c.draw), c.type) << c.draw;
  }

  engine::Random random(1234);
  // Indexed by the enum's own value, so the four kinds must keep the values 0 to 3.
  std::array<int, 4> counts{};
  constexpr int kDraws = 40000;
  for (int i = 0; i < kDraws; ++i) ++counts[static_cast<std::size_t>(manager.ChooseType(random.Range(0, 100)))];
  // With 40000 draws the standard deviation of a share is at most about 0.0025, so each tolerance
  // is over five deviations wide.
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::SHIELD)] / double(kDraws), 0.10, 0.01);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::MAGNET)] / double(kDraws), 0.15, 0.01);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::TIME_MULTIPLIER)] / double(kDraws), 0.30, 0.015);
  EXPECT_NEAR(counts[static_cast<std::size_t>(POWERUP_TYPE::INK_REFILL)] / double(kDraws), 0.45, 0.015);
}

enum class Crowd { OPEN, WALLS, LINES, DIAMONDS };

// The name becomes part of the test's name, so it must be unique and hold only letters, digits or
// underscores.
struct FieldCase {
  const char* name;
  float cameraY;
  float heroY;
  Crowd crowd;
};

class PowerUpPlacing : public PowerUpSpawning, public ::testing::WithParamInterface<FieldCase> {
 protected:
  /// Fills the field around the height `y` the camera looks at.
  void Fill(Crowd crowd, float y) {
    switch (crowd) {
      case Crowd::OPEN: break;
      case Crowd::WALLS:
        Wall({-2.0f, y}, {3.0f, 16.0f});       // the left of the view
        Wall({1.5f, y + 2.0f}, {3.0f, 0.4f});  // a ledge
        Wall({2.5f, y - 3.0f}, {1.0f, 5.0f});
        break;
      case Crowd::LINES:
        // Five lines, at offsets -6, -3.5, -1, 1.5 and 4; the next, 6.5, is past the limit.
        for (float row = -6.0f; row <= 6.0f; row += 2.5f) {
          engine::GameObject* line = runtime->CreateObject("LineSolid");
          line->SetTag(MyConstants::TAG_LINE);
          line->AddComponent<engine::MeshCollider>()->SetBand(
              std::vector<engine::Vec2>{{-4.0f, y + row}, {-1.0f, y + row + 0.8f}, {1.5f, y + row - 0.5f}, {4.0f, y + row + 0.3f}},
              0.2f);
        }
        break;
      case Crowd::DIAMONDS: {
        DiamondDef def;
        def.difficutlyTimeForDecayMap = engine::Curve::Constant(100.0f);
        const engine::Template diamond = MakeDiamondTemplate(def, art);
        // Four columns (-3.75 to 3.75) by six rows (-7.5 to 7.5) make 24 diamonds.
        for (float x = -3.75f; x <= 4.0f; x += 2.5f) {
          for (float row = -7.5f; row <= 8.0f; row += 3.0f) runtime->Instantiate(diamond, {x, y + row, 0.0f});
        }
        break;
      }
    }
  }
};

// Wherever the camera looks and however crowded the field, each power-up lands wholly inside the
// view (its centre at least its free radius in from the view's edges) between the planes (less 2:
// x within +-3, y within -10.5..10.5) and clear of every collider.
TEST_P(PowerUpPlacing, EverySpawnIsFreeAndInView) {
  const FieldCase& c = GetParam();
  runtime->FindObjectOfType<engine::Camera>()->GetTransform().SetPosition({0.0f, c.cameraY, -10.0f});
  hero->GetTransform().SetPosition({0.0f, c.heroY, 0.0f});
  Fill(c.crowd, c.cameraY);
  auto* manager = MakeManager(1.0f);
  // Uses the manager's own free radius, so the test and the manager agree on what counts as free.
  const SpawnSpotSearch search(*physics, manager->minSpawnPointSpaceRelaxation);
  // Kept across the seconds, so each power-up is checked once, soon after it appears and not
  // against a later field.
  std::size_t checked = 0;
  for (int second = 0; second < 13; ++second) {
    Frames(50);
    for (; checked < managerObject->Children().size(); ++checked) {
      const engine::Vec3 at = managerObject->Children()[checked]->GetTransform().Position();
      EXPECT_TRUE(search.IsFree(at.XY())) << at.x << ", " << at.y;
      EXPECT_GE(at.x, -3.0f);
      EXPECT_LE(at.x, 3.0f);
      const float radius = manager->minSpawnPointSpaceRelaxation;
      // The tighter of plane and view limits wins. With the camera at 4 the view reaches from -4
      // to 12, so the lower bound is -4 plus the radius, while the upper one is at most 10.5.
      EXPECT_GE(at.y, std::max(-10.5f, c.cameraY - 8.0f + radius));
      EXPECT_LE(at.y, std::min(10.5f, c.cameraY + 8.0f - radius));
    }
  }
  // Without this the test would pass with nothing spawned. Thirteen seconds at one a second leave
  // room for a few skipped spawns.
  EXPECT_GE(PowerUps(), 8);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, PowerUpPlacing,
    ::testing::Values(FieldCase{"OpenLow", -4.0f, -7.0f, Crowd::OPEN},
                      FieldCase{"OpenHighHeroBelowTheView", 4.0f, -6.0f, Crowd::OPEN},
                      FieldCase{"WallsLow", -4.0f, -7.0f, Crowd::WALLS}, FieldCase{"WallsMiddle", 0.0f, 0.0f, Crowd::WALLS},
                      FieldCase{"WallsHigh", 4.0f, 7.0f, Crowd::WALLS}, FieldCase{"LinesMiddle", 0.0f, 1.0f, Crowd::LINES},
                      FieldCase{"LinesHigh", 4.0f, 6.0f, Crowd::LINES}, FieldCase{"DiamondsLow", -4.0f, -6.0f, Crowd::DIAMONDS},
                      FieldCase{"DiamondsHigh", 4.0f, 5.0f, Crowd::DIAMONDS}),
    [](const ::testing::TestParamInfo<FieldCase>& info) { return info.param.name; });

// A field walled off wherever the camera can look makes no power-up; the spawn is skipped, not
// moved, and once there is room again one comes at the next spawn time.
TEST_F(PowerUpSpawning, AFieldWithNoFreePointMakesNoneUntilThereIsRoom) {
  engine::Ref<engine::GameObject> wall = Wall({0.0f, 0.0f}, {10.0f, 25.0f});
  auto* manager = MakeManager(2.0f);
  Frames(1);
  // Asked directly, the search reports that it found no point, which shows the empty field below
  // is not just a late countdown.
  EXPECT_FALSE(manager->GetRandomSpawnPosition());
  Frames(500);  // ten seconds: four spawn times
  EXPECT_EQ(PowerUps(), 0);
  runtime->Destroy(wall.Get());
  const double opened = Now();
  ASSERT_TRUE(Until([&] { return PowerUps() == 1; }, 3.0));
  // Skipped spawns leave no backlog or longer wait: the next one is at most one 2 s pause away.
  EXPECT_LE(Now() - opened, 2.0 + 0.1);
}

}  // namespace
}  // namespace game
