// Tests of the physics world's life with its runtime: found or made on demand, stepped on the fixed step, torn down in either order.
#include <gtest/gtest.h>

#include <memory>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

// Checks how a physics world's life hangs together with its runtime's. A world comes up here
// through a physics component, through PhysicsWorld::Get or by direct construction, and GetService
// shows whether the runtime knows of it. Frames then drive it, and transforms and point queries
// show what it did. The last two cases hold the world in a unique_ptr, so that it can go before
// the runtime or after it.
TEST(PhysicsWorld, GetFindsTheRegisteredWorldOrMakesOne) {
  Runtime runtime;
  EXPECT_EQ(runtime.GetService<PhysicsWorld>(), nullptr);
  // A physics component is enough to bring a world up.
  GameObject* ball = runtime.CreateObject("ball");
  ball->AddComponent<RigidBody>();
  ball->AddComponent<CircleCollider>();
  PhysicsWorld* made = runtime.GetService<PhysicsWorld>();
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(&PhysicsWorld::Get(runtime), made);
  // Half a second of free fall is about 1.2 units, so the bound of 0.1 holds even if only part of
  // the frame is stepped.
  runtime.Frame(0.5);
  EXPECT_LT(ball->GetTransform().Position().y, -0.1f);
}

TEST(PhysicsWorld, WorldOfAnEarlierRuntimeIsNotReused) {
  {
    Runtime runtime;
    runtime.CreateObject("box")->AddComponent<BoxCollider>();
    // Shows the first world really held a box; otherwise the empty query below would prove
    // nothing.
    ASSERT_EQ(PhysicsWorld::Get(runtime).OverlapPoint({0.0f, 0.0f}).size(), 1u);
  }
  Runtime runtime;  // likely at the same address
  PhysicsWorld& world = PhysicsWorld::Get(runtime);
  EXPECT_EQ(runtime.GetService<PhysicsWorld>(), &world);
  EXPECT_TRUE(world.OverlapPoint({0.0f, 0.0f}).empty());
}

TEST(PhysicsWorld, StepsOnlyWhenScaledTimePasses) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  scene.runtime.GetTime().SetTimeScale(0.0f);
  scene.Frames(30);
  EXPECT_EQ(PhysicsScene::Position(ball), Vec2{});
  scene.runtime.GetTime().SetTimeScale(1.0f);
  scene.world.SetGravity({0.0f, 9.81f});
  EXPECT_EQ(scene.world.Gravity(), (Vec2{0.0f, 9.81f}));
  scene.Frames(30);
  EXPECT_GT(PhysicsScene::Position(ball).y, 1.0f);
}

TEST(PhysicsWorld, MayGoBeforeItsComponents) {
  Runtime runtime;
  auto world = std::make_unique<PhysicsWorld>(runtime);
  GameObject* ball = runtime.CreateObject("ball");
  ball->AddComponent<RigidBody>()->SetVelocity({1.0f, 0.0f, 0.0f});
  ball->AddComponent<CircleCollider>();
  runtime.Frame(0.1);
  world.reset();
  EXPECT_EQ(runtime.GetService<PhysicsWorld>(), nullptr);
  const Vec3 left = ball->GetTransform().Position();
  runtime.Frame(0.1);  // nothing steps it any more
  EXPECT_EQ(ball->GetTransform().Position(), left);
  // With the world gone, neither a push nor the destruction of the object may reach into it.
  ball->GetComponent<RigidBody>()->AddForce({1.0f, 0.0f, 0.0f});
  runtime.Destroy(ball);
  runtime.Frame(0.1);
}

TEST(PhysicsWorld, MayOutliveItsRuntime) {
  auto runtime = std::make_unique<Runtime>();
  auto world = std::make_unique<PhysicsWorld>(*runtime);
  GameObject* ball = runtime->CreateObject("ball");
  ball->AddComponent<RigidBody>();
  ball->AddComponent<CircleCollider>();
  runtime->Frame(0.1);
  runtime.reset();
  // The ball went with the runtime, so the world must have let go of its collider before this
  // query.
  EXPECT_TRUE(world->OverlapPoint({0.0f, 0.0f}).empty());
  world.reset();
}

}  // namespace
}  // namespace engine
