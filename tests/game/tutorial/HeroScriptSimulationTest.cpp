// Tests of the tutorial's hero: its jump on the scripted tap, its death told to the tutorial, and the shield.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/RigidBody.h"
#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/play/common/TutorialSceneInterface.h"
#include "game/tutorial/HeroScriptSimulation.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "tests/game/tutorial/SimulationFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using HERO_STATE = HeroScript::HERO_STATE;

// Sets a tutorial hero beside a simulated input manager, an enemy object and a tutorial that
// records the deaths it is told of. Taps arrive as events on the input and enemy contact as a
// collision handed straight to the hero, so no physics contact has to be arranged. The tests then
// read the hero's state, its velocity, the recorded deaths and the fixture's shield count.
class RecordingTutorial : public engine::Component, public TutorialSceneInterface {
 public:
  void Awake() override {
    OnHeroDead.Add(this, [this](Vec3 p) { deaths.push_back(p); });
  }
  std::vector<Vec3> deaths;
};

class ScriptedHero : public SimulationFixture {
 protected:
  void SetUp() override {
    // The base goes first because it provides the runtime used below. The input object must exist
    // before the hero, whose template takes it, and the tutorial is in place before the hero's
    // first frame.
    SimulationFixture::SetUp();
    inputObject = CreateSimulatedInputManager();
    input = inputObject->GetComponent<InputManagerScriptSimulation>();
    tutorial = runtime->CreateObject("Tutorial")->AddComponent<RecordingTutorial>();
    GameObject* heroObject = runtime->Instantiate(SimulatedHeroTemplate({}, inputObject));
    heroObject->GetTransform().SetPosition({1.0f, 2.0f, 0.0f});
    hero = heroObject->GetComponent<HeroScriptSimulation>();
    body = heroObject->GetComponent<engine::RigidBody>();
    enemy = runtime->CreateObject("Enemy");
    enemy->SetTag(MyConstants::TAG_ENEMY);
    Frames(1);
  }
  void TouchEnemy() {
    engine::Collision collision;
    collision.gameObject = enemy;
    // With the hero placed at (1, 2), the contact at (1, 1.5) lies half a unit below it and its
    // normal points up.
    collision.contacts.push_back({{1.0f, 1.5f, 0.0f}, {0.0f, 1.0f, 0.0f}});
    hero->OnCollisionEnter(collision);
  }

  GameObject* inputObject = nullptr;
  InputManagerScriptSimulation* input = nullptr;
  RecordingTutorial* tutorial = nullptr;
  HeroScriptSimulation* hero = nullptr;
  engine::RigidBody* body = nullptr;
  GameObject* enemy = nullptr;
};

TEST_F(ScriptedHero, ScriptedTapOnEmptySpaceMakesItJump) {
  ASSERT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
  // The tap lands at (3, -3), well away from the hero at (1, 2), so it counts as empty space.
  input->OnSimulatedTapStart.Raise({3.0f, -3.0f, 0.0f});
  Frames(5);
  EXPECT_GT(body->Velocity().y, 1.0f);
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
}

TEST_F(ScriptedHero, EnemyWithoutShieldKillsItEvenMidJumpAndTellsTheTutorial) {
  input->OnSimulatedTapStart.Raise({3.0f, -3.0f, 0.0f});
  Frames(3);  // the tap's frame: the jump has just begun
  int gameOvers = 0;
  pm->OnGameOver.Add(this, [&gameOvers] { ++gameOvers; });
  // Read right before the touch, because the jump has already moved the hero away from where SetUp
  // placed it.
  const Vec3 where = hero->GetTransform().Position();
  TouchEnemy();
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::DEAD);
  ASSERT_EQ(tutorial->deaths.size(), 1u);
  EXPECT_EQ(tutorial->deaths[0], where);
  // The hero is switched off and not destroyed, which is why it can still be read after its death.
  EXPECT_FALSE(hero->GetGameObject().ActiveSelf());
  GameObject* burst = hero->currentBurstParticles.Get();
  ASSERT_NE(burst, nullptr);
  EXPECT_EQ(burst->GetTransform().Position(), where);
  EXPECT_EQ(gameOvers, 0) << "no run hears of a tutorial death";
}

TEST_F(ScriptedHero, ShieldPushesItAwayAndSpendsAUnitInsteadOfDying) {
  // Has to be set before the touch, since it decides between being pushed and dying.
  shieldHeld = true;
  TouchEnemy();
  // One frame for the push to show in the body's velocity.
  Frames(1);
  EXPECT_EQ(hero->CurrentHeroState(), HERO_STATE::ALIVE);
  EXPECT_EQ(shieldsUsed, 1);
  EXPECT_GT(body->Velocity().y, 0.0f) << "pushed up, away from the contact below";
  EXPECT_TRUE(tutorial->deaths.empty());
}

}  // namespace
}  // namespace game
