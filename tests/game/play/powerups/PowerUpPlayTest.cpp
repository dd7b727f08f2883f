// Tests of the power-ups in the play scene: a caught star fills the gauge and doubles the time score, a shield saves the hero once.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/ui/UIRect.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/common/GameplayTimeTrackerScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/play/hero/HeroTemplates.h"
#include "game/play/input/InputTemplates.h"
#include "game/play/powerups/PowerUpManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/PowerUpGaugeItemScript.h"
#include "game/ui/PowerUpGaugeManagerScript.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using PLAY_STATE = PlayManagerScript::PLAY_STATE;
using HERO_STATE = HeroScript::HERO_STATE;
using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;

// The play scene on a later launch with the real hero and the scene's own power-up manager and
// gauge; no diamonds or enemies, so only the power-ups placed here are in the field.
class PowerUpPlay : public PlaySceneFixture {
 protected:
  PowerUpPlay() : PlaySceneFixture("driftwink-powerupplay-") {}

  // The templates are replaced before the first steps, because the manager builds its objects from
  // them on the way to READY_TO_START. An empty template leaves that manager out.
  void SetUp() override {
    PlaySceneFixture::SetUp();
    LoadPlaySceneAlone();
    pm = Runtime().FindObjectOfType<PlayManagerScript>();
    ASSERT_NE(pm, nullptr);
    pm->heroTemplate = MakeHeroTemplate();
    pm->inputManagerTemplate = InputManagerTemplate();
    pm->diamondManagerTemplate = {};
    pm->enemyManagerTemplate = {};
    harness->Step(2);
    ASSERT_EQ(pm->CurrentPlayState(), PLAY_STATE::READY_TO_START);
  }

  // Raising the event starts the run within the call, so hero and power-up manager can be checked
  // without a step. A failed ASSERT here leaves only this helper, not the calling test.
  void StartRun() {
    pm->OnGameStarted.Raise();
    ASSERT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
    ASSERT_NE(Hero(), nullptr);
    ASSERT_NE(Manager(), nullptr);
  }
  // Looked up afresh on each call, so no pointer is kept across a change of hero; null when there
  // is none.
  HeroScript* Hero() const {
    GameObject* hero = pm->CurrentHero();
    return hero ? hero->GetComponent<HeroScript>() : nullptr;
  }
  PowerUpManagerScript* Manager() const {
    GameObject* manager = pm->CurrentPowerUpManager();
    return manager ? manager->GetComponent<PowerUpManagerScript>() : nullptr;
  }
  // Needs a current hero, so call it only after StartRun.
  engine::Vec3 HeroAt() const { return pm->CurrentHero()->GetTransform().Position(); }
  // The kind's power-up, made by the run's own manager.
  GameObject* Spawn(POWERUP_TYPE type, engine::Vec3 at) {
    PowerUpManagerScript* manager = Manager();
    // INK_REFILL is the fallback, so a kind added to the enum would get the ink template until it
    // has its own branch here.
    const engine::Template& made = type == POWERUP_TYPE::SHIELD            ? manager->shieldPowerUpTemplate
                                   : type == POWERUP_TYPE::TIME_MULTIPLIER ? manager->timeMultiplierPowerUpTemplate
                                   : type == POWERUP_TYPE::MAGNET          ? manager->magnetPowerUpTemplate
                                                                           : manager->inkRefillPowerUpTemplate;
    return manager->SpawnAPowerUp(made, at);
  }
  // What the hero and the time tracker ask.
  bool ActiveThroughGui(POWERUP_TYPE type) {
    // False also means that there is no GUI or that nobody answers, so a false result alone does
    // not prove that the power-up is off. HasHandlers comes first so that Raise is called only
    // when someone can reply.
    GuiManagerScript* gui = pm->CurrentGuiManagerScript();
    return gui && gui->OnRequestPowerUpStatus.HasHandlers() && gui->OnRequestPowerUpStatus.Raise(type);
  }
  PowerUpGaugeManagerScript* Gauge() {
    GuiManagerScript* gui = pm->CurrentGuiManagerScript();
    GameObject* gauge = gui ? gui->powerUpGaugeManager.Get() : nullptr;
    return gauge ? gauge->GetComponent<PowerUpGaugeManagerScript>() : nullptr;
  }
  // Returns every match, so a test can tell one entry for a kind from duplicates.
  std::vector<PowerUpGaugeItemScript*> EntriesOf(POWERUP_TYPE type) {
    std::vector<PowerUpGaugeItemScript*> entries;
    for (PowerUpGaugeItemScript* entry : Runtime().FindObjectsOfType<PowerUpGaugeItemScript>()) {
      if (entry->powerUpInfo.type == type) entries.push_back(entry);
    }
    return entries;
  }
  std::int64_t Score() const { return pm->GameplayTimeTracker()->GetCurrentPlayedTime(); }
  // Works on the difference, so points scored earlier in the run do not matter.
  std::int64_t ScoreGainOver(int steps) {
    const std::int64_t before = Score();
    harness->Step(steps);
    return Score() - before;
  }
  // A drawn line's solid for the hero to bounce on, so it stays in play.
  GameObject* LineAt(float y) {
    // A flat band from x -4 to 4. The tag is what marks it as a line rather than some other solid.
    GameObject* line = Runtime().CreateObject("Line");
    line->SetTag(MyConstants::TAG_LINE);
    line->AddComponent<engine::MeshCollider>()->SetBand(
        std::vector<engine::Vec2>{{-4.0f, y}, {-1.0f, y}, {1.0f, y}, {4.0f, y}}, 0.14f);
    return line;
  }
  // Tagged as an enemy, so touching it costs the hero a shield or his life. At 12 units it is
  // wider than the line above, which leaves little room to fall past.
  GameObject* EnemyBorderAt(float y) {
    GameObject* border = Runtime().CreateObject("Border");
    border->SetTag(MyConstants::TAG_ENEMY);
    border->GetTransform().SetPosition({0.0f, y, 0.0f});
    border->AddComponent<engine::BoxCollider>()->SetSize({12.0f, 1.0f});
    return border;
  }

  // Found in SetUp and owned by the scene, not by the fixture.
  PlayManagerScript* pm = nullptr;
};

TEST_F(PowerUpPlay, AStarOnTheFallingHerosPathIsCaughtAndShowsInTheGauge) {
  // Placed before the run starts, so the falling hero already has something to land on.
  LineAt(-3.0f);
  StartRun();
  ASSERT_NE(Gauge(), nullptr);
  EXPECT_FALSE(ActiveThroughGui(POWERUP_TYPE::TIME_MULTIPLIER));
  EXPECT_TRUE(EntriesOf(POWERUP_TYPE::TIME_MULTIPLIER).empty());

  // Far enough below the hero that two steps do not bring him to it. The false check that follows
  // shows that a star takes effect when caught, not when spawned.
  ASSERT_NE(Spawn(POWERUP_TYPE::TIME_MULTIPLIER, HeroAt() + engine::Vec3{0.0f, -1.5f, 0.0f}), nullptr);
  harness->Step(2);
  EXPECT_FALSE(ActiveThroughGui(POWERUP_TYPE::TIME_MULTIPLIER));
  ASSERT_TRUE(Until([&] { return ActiveThroughGui(POWERUP_TYPE::TIME_MULTIPLIER); }, 2.0));

  EXPECT_TRUE(Gauge()->IsActive(POWERUP_TYPE::TIME_MULTIPLIER));
  ASSERT_NE(Gauge()->PowerUpMap(), nullptr);
  // The map holds a count for each kind: one catch, one star.
  EXPECT_EQ(Gauge()->PowerUpMap()->at(POWERUP_TYPE::TIME_MULTIPLIER), 1);
  EXPECT_FALSE(ActiveThroughGui(POWERUP_TYPE::SHIELD));
  EXPECT_EQ(EntriesOf(POWERUP_TYPE::TIME_MULTIPLIER).size(), 1u);
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::ALIVE);
  // The caught star plays its burst and leaves the field.
  EXPECT_TRUE(Until([&] { return pm->CurrentPowerUpManager()->Children().empty(); }, 3.0));
  // The star's object is gone by now, so the effect must live on in the gauge and not in the field
  // object.
  EXPECT_TRUE(ActiveThroughGui(POWERUP_TYPE::TIME_MULTIPLIER));
}

// Where a world point shows on screen, through the camera that draws the field.
engine::Vec2 OnScreen(PlayManagerScript& pm, engine::Vec3 world) {
  // Screen coordinates let points in the field be compared with the gauge's rectangle; the depth
  // in z is dropped.
  const engine::Vec3 p = pm.secondaryGameCamera->GetComponent<engine::Camera>()->WorldToScreen(world);
  return {p.x, p.y};
}

float Distance(engine::Vec2 a, engine::Vec2 b) { return std::hypot(a.x - b.x, a.y - b.y); }

TEST_F(PowerUpPlay, TheCaughtStarsSparksFlyToItsGaugeEntryOnScreen) {
  LineAt(-3.0f);
  StartRun();
  // Spawned right on the hero, so it is caught at once and the burst starts near him.
  GameObject* star = Spawn(POWERUP_TYPE::TIME_MULTIPLIER, HeroAt());
  ASSERT_NE(star, nullptr);
  // Held by a handle because the sparks go away with the star. The waits and checks below test the
  // handle before they read particles.
  engine::Ref<engine::ParticleSystem> sparks = star->GetComponentInChildren<engine::ParticleSystem>(true);
  ASSERT_TRUE(sparks);
  ASSERT_TRUE(Until([&] { return sparks && sparks->ParticleCount() > 0; }, 1.0));
  ASSERT_EQ(EntriesOf(POWERUP_TYPE::TIME_MULTIPLIER).size(), 1u);
  const engine::UIRect* entry = EntriesOf(POWERUP_TYPE::TIME_MULTIPLIER)[0]->GetComponent<engine::UIRect>();
  // Read anew on each call, so the later check on the attractor follows the entry if the gauge has
  // moved it.
  const auto centre = [&] {
    const engine::PixelRect r = entry->ViewRect();
    return engine::Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  };
  // Fixed once, so both mean distances are measured to the same point.
  const engine::Vec2 target = centre();
  // Needs at least one live particle, or it divides zero by zero. The wait above ensures that for
  // the first call, and the order of the later check for the second.
  const auto meanDistance = [&] {
    float sum = 0.0f;
    for (const engine::Particle& p : sparks->Particles()) sum += Distance(OnScreen(*pm, p.position), target);
    return sum / static_cast<float>(sparks->ParticleCount());
  };
  const std::size_t emitted = sparks->ParticleCount();
  const float start = meanDistance();

  harness->Step(20);
  ASSERT_TRUE(sparks);
  // The attractor sits under the entry, and the sparks close in on it or have landed.
  GameObject* attractor = pm->ParticleAttractors()->FindInDescendants("multiplierParticleAttractor");
  ASSERT_NE(attractor, nullptr);
  EXPECT_TRUE(attractor->ActiveInHierarchy());
  // Within two pixels of where the entry is now, not where it was when the burst began.
  EXPECT_LT(Distance(OnScreen(*pm, attractor->GetTransform().Position()), centre()), 2.0f);
  // Sparks that have landed are gone, so a lower count is enough. Otherwise all are still flying
  // and their mean distance must have shrunk: from 300 pixels to under 180, say. The count is
  // tested first, so the mean is not taken once no sparks are left.
  EXPECT_TRUE(sparks->ParticleCount() < emitted || meanDistance() < start * 0.6f)
      << "left " << sparks->ParticleCount() << " of " << emitted << ", mean distance " << start << " -> " << meanDistance();

  // Once the burst is over the attractor goes idle again.
  ASSERT_TRUE(Until([&] { return pm->CurrentPowerUpManager()->Children().empty(); }, 3.0));
  // One more step lets the attractor notice that the star is gone.
  harness->Step(1);
  EXPECT_FALSE(attractor->ActiveSelf());
}

TEST_F(PowerUpPlay, WithTheStarActiveTheTimeScoreGrowsTwiceAsFast) {
  LineAt(-3.0f);
  StartRun();
  harness->Step(10);
  // The plain rate is measured first in the same run, as the yardstick for the doubled one: about
  // 200 points in 120 steps.
  const std::int64_t plain = ScoreGainOver(120);
  EXPECT_NEAR(static_cast<double>(plain), 200.0, 3.0);

  ASSERT_NE(Spawn(POWERUP_TYPE::TIME_MULTIPLIER, HeroAt()), nullptr);
  // Measuring starts only once the star is active, so no step at the plain rate dilutes the gain.
  ASSERT_TRUE(Until([&] { return ActiveThroughGui(POWERUP_TYPE::TIME_MULTIPLIER); }, 1.0));
  const std::int64_t starred = ScoreGainOver(120);
  // Compared with the measured gain, not a fixed number: a plain 199 asks for 398, give or take 3.
  EXPECT_NEAR(static_cast<double>(starred), 2.0 * static_cast<double>(plain), 3.0);
  // Had the run ended midway, the gain would not cover all 120 steps.
  EXPECT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);
}

TEST_F(PowerUpPlay, ACaughtShieldKeepsTheHeroAliveThroughOneEnemyContact) {
  // No line is placed here, so the hero falls onto the border.
  EnemyBorderAt(-4.0f);
  StartRun();
  ASSERT_NE(Spawn(POWERUP_TYPE::SHIELD, HeroAt()), nullptr);
  // The shield must be active before he reaches the border, or the first touch would already end
  // the run.
  ASSERT_TRUE(Until([&] { return ActiveThroughGui(POWERUP_TYPE::SHIELD); }, 1.0));
  EXPECT_EQ(EntriesOf(POWERUP_TYPE::SHIELD).size(), 1u);

  // The first touch of the border spends the shield and the hero lives on.
  ASSERT_TRUE(Until([&] { return !ActiveThroughGui(POWERUP_TYPE::SHIELD); }, 3.0));
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_EQ(pm->CurrentPlayState(), PLAY_STATE::GAME_PLAYING);

  // Unshielded, the next touch ends the run.
  EXPECT_TRUE(Until([&] { return pm->CurrentPlayState() == PLAY_STATE::GAME_OVER; }, 4.0));
  EXPECT_EQ(Hero()->CurrentHeroState(), HERO_STATE::DEAD);
}

}  // namespace
}  // namespace game
