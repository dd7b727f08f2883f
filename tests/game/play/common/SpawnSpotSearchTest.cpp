// Tests of the spawn-spot search: what counts as free, the bounded draw's fallback and the area near the hero.
#include "game/play/common/SpawnSpotSearch.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/core/ScreenInfo.h"
#include "game/play/common/BoundaryPlanesScript.h"

namespace game {
namespace {

class SpawnSpots : public ::testing::Test {
 protected:
  engine::GameObject* Box(engine::Vec2 centre, engine::Vec2 size) {
    engine::GameObject* box = runtime.CreateObject("Box");
    box->GetTransform().SetPosition(engine::Vec3(centre));
    box->AddComponent<engine::BoxCollider>()->SetSize(size);
    return box;
  }

  engine::Runtime runtime;
  engine::PhysicsWorld physics{runtime, engine::PhysicsWorldDef{{0.0f, 0.0f}}};
  SpawnSpotSearch search{physics, 1.0f};
};

TEST_F(SpawnSpots, APointInsideOrWithinTheClearanceOfAColliderIsNotFree) {
  Box({0.0f, 0.0f}, {2.0f, 2.0f});
  runtime.Frame(0.02);
  EXPECT_FALSE(search.IsFree({0.0f, 0.0f}));   // inside: no ray reports it
  EXPECT_FALSE(search.IsFree({1.6f, 0.0f}));   // the box's side within reach to the left
  EXPECT_FALSE(search.IsFree({1.5f, 1.5f}));   // the corner, along a diagonal
  EXPECT_TRUE(search.IsFree({3.0f, 0.0f}));
}

TEST_F(SpawnSpots, ABlockedSearchAnswersNothingAndAnOpenOneAFreePointOfItsArea) {
  Box({0.0f, 0.0f}, {20.0f, 20.0f});
  runtime.Frame(0.02);
  engine::Random random(5);
  const SpawnSpotSearch::Area area{-1.0f, 1.0f, -1.0f, 1.0f};
  EXPECT_FALSE(search.FirstFree(random, area, 4));
  EXPECT_FALSE(search.FirstFree(random, area, 0));

  const auto open = search.FirstFree(random, {30.0f, 31.0f, 30.0f, 31.0f}, 1);
  ASSERT_TRUE(open);
  EXPECT_GE(open->x, 30.0f);
  EXPECT_LE(open->y, 31.0f);
  EXPECT_TRUE(search.IsFree(*open));
}

TEST_F(SpawnSpots, TheAreaNearTheHeroKeepsOffThePlanesAndWithinTheScreenAroundTheHero) {
  engine::GameObject* planesObject = runtime.CreateObject("BoundaryPlanes");
  auto* planes = planesObject->AddComponent<BoundaryPlanesScript>();
  const auto plane = [&](const char* name, engine::Vec2 at) {
    engine::GameObject* object = runtime.CreateObject(name, planesObject);
    object->GetTransform().SetPosition(engine::Vec3(at));
    return object;
  };
  planes->topPlane = plane("TopPlane", {0.0f, 12.5f});
  planes->bottomPlane = plane("BottomPlane", {0.0f, -12.5f});
  planes->leftPlane = plane("LeftPlane", {-5.0f, 0.0f});
  EXPECT_FALSE(SpawnSpotSearch::NearHero(planes, 0.0f, ScreenInfo{}, 2.0f));  // a plane missing
  planes->rightPlane = plane("RightPlane", {5.0f, 0.0f});

  ScreenInfo screen;
  screen.SetMinY(-8.0f);
  screen.SetMaxY(8.0f);
  // Near the bottom the bottom plane bounds the area, the screen above the hero the top.
  const auto low = SpawnSpotSearch::NearHero(planes, -8.0f, screen, 2.0f);
  ASSERT_TRUE(low);
  EXPECT_FLOAT_EQ(low->minX, -3.0f);
  EXPECT_FLOAT_EQ(low->maxX, 3.0f);
  EXPECT_FLOAT_EQ(low->minY, -10.5f);
  EXPECT_FLOAT_EQ(low->maxY, 0.0f);
}

}  // namespace
}  // namespace game
