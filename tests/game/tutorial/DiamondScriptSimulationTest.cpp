// Tests of the tutorial's diamonds: still without a run, drifting by the play scene's level, caught and decayed.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/runtime/Collision.h"
#include "engine/runtime/GameObject.h"
#include "game/core/MyConstants.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/tutorial/DiamondScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "tests/game/tutorial/SimulationFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using STATE = DiamondScriptSimulation::STATE;

// Puts tutorial diamonds into the simulation fixture's runtime and steps frames to see them stand,
// drift, get caught and decay. Make() instantiates the template, sets the place and runs one
// frame, so a test receives a diamond that has already started. Drift is steered through the
// fixture's difficulty level, while a catch or a decay is heard through an event of the play
// manager or the enemy manager.
class ScriptedDiamond : public SimulationFixture {
 protected:
  DiamondScriptSimulation* Make(Vec3 at, float lifeSeconds = 30.0f, GameObject* parent = nullptr) {
    SimulatedDiamondDef def;
    def.timeForDecaySeconds = lifeSeconds;
    GameObject* object = runtime->Instantiate(SimulatedDiamondTemplate(def));
    // Parented before the position is set, so the place is given with the parent already in
    // effect.
    if (parent) object->SetParent(parent, false);
    object->GetTransform().SetPosition(at);
    Frames(1);
    return object->GetComponent<DiamondScriptSimulation>();
  }
};

TEST_F(ScriptedDiamond, DefaultsAreItsOwn) {
  // Built bare, without a template, so these are the component's own values and not a
  // definition's.
  DiamondScriptSimulation diamond;
  EXPECT_FLOAT_EQ(diamond.minMagnetAttractionDistance, 2.5f);
  EXPECT_FLOAT_EQ(diamond.magnetAttractionForce, 5.0f);
  EXPECT_FLOAT_EQ(diamond.maxMoveSpeed, 0.01f);
  EXPECT_FLOAT_EQ(diamond.maxDistanceFromOrigin, 2.0f);
}

TEST_F(ScriptedDiamond, StandsStillAtLevelZeroAndDriftsByTheLevelsShare) {
  DiamondScriptSimulation* diamond = Make({0.0f, 0.0f, 0.0f});
  ASSERT_EQ(diamond->CurrentState(), STATE::ALIVE);
  Frames(20);
  EXPECT_EQ(diamond->GetTransform().Position(), Vec3(0.0f, 0.0f, 0.0f)) << "no run: level 0";

  // Half of the top level gives a share of 0.5. With a maxMoveSpeed of 0.01 that is 0.005 per
  // frame, and with a maxDistanceFromOrigin of 2 the limit is 1.
  difficulty->currentDifficultyLevel = difficulty->maxDifficultyLevel / 2.0f;
  Frames(10);
  const Vec3 moved = diamond->GetTransform().Position();
  const float expectedStep = 0.5f * diamond->maxMoveSpeed;
  EXPECT_FLOAT_EQ(diamond->Wobble().currentMoveSpeed, expectedStep);
  EXPECT_FLOAT_EQ(diamond->Wobble().currentMaxDistance, 0.5f * diamond->maxDistanceFromOrigin);
  // Both axes are summed as absolute values, so the check does not depend on the direction taken.
  // Ten frames of 0.005 add up to 0.05, far inside the limit of 1.
  EXPECT_NEAR(std::abs(moved.x) + std::abs(moved.y), 10.0f * expectedStep, 1e-4f);
}

TEST_F(ScriptedDiamond, CaughtTellsThePlayManagerAndTakesItsParentAlong) {
  int caught = 0;
  pm->OnHeroCaughtADiamond.Add(this, [&caught] { ++caught; });
  GameObject* holder = runtime->CreateObject("Holder");
  DiamondScriptSimulation* diamond = Make({0.0f, 0.0f, 0.0f}, 30.0f, holder);
  diamond->isParented = true;
  // A Ref turns empty when its object is destroyed, so it can still be asked after the parent is
  // gone; a plain pointer could not.
  engine::Ref<GameObject> parent = holder;
  GameObject* hero = runtime->CreateObject("Hero");
  hero->SetTag(MyConstants::TAG_HERO);
  engine::Collision touch;
  touch.gameObject = hero;
  // The collision is delivered by hand, without physics. Event and state change at once, while the
  // objects disappear only with the next frame.
  diamond->OnCollisionEnter(touch);
  EXPECT_EQ(caught, 1);
  EXPECT_EQ(diamond->CurrentState(), STATE::DESTROYED);
  Frames(1);
  EXPECT_FALSE(parent) << "isParented: the parent goes with it";
}

TEST_F(ScriptedDiamond, DecayTellsTheEnemyManagerWhereItWas) {
  GameObject* enemies = runtime->CreateObject("EnemyManager");
  auto* enemyManager = enemies->AddComponent<EnemyManagerScript>();
  // Disabled, so the manager does no work of its own per frame; its event can still be raised.
  enemyManager->SetEnabled(false);
  pm->SetCurrentEnemyManager(enemies);
  std::vector<Vec3> decays;
  enemyManager->OnSpawnEnemyOnDiamondDecay.Add(this, [&decays](Vec3 p) { decays.push_back(p); });
  // Lives 1 second instead of Make's usual 30, so it ends within the frames below. No run is on,
  // so it stays at level 0 and decays exactly where it was placed.
  engine::Ref<DiamondScriptSimulation> diamond = Make({1.0f, 2.0f, 0.0f}, 1.0f);
  Frames(60);
  ASSERT_EQ(decays.size(), 1u);
  EXPECT_EQ(decays[0], Vec3(1.0f, 2.0f, 0.0f));
  EXPECT_FALSE(diamond);
}

}  // namespace
}  // namespace game
