// Tests of contact notifications: who receives them, once per touch, and handlers that destroy things.
#include <gtest/gtest.h>

#include <vector>

#include "PhysicsScene.h"
#include "engine/runtime/Collision.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;
using physics_test::Polyline;

class ContactLog : public Component {
 public:
  std::vector<Collision> collisions;
  std::vector<Collider*> triggers;
  void OnCollisionEnter(const Collision& collision) override { collisions.push_back(collision); }
  void OnTriggerEnter(Collider& other) override { triggers.push_back(&other); }
};

// Counts into a number that outlives it.
class ContactCounter : public Component {
 public:
  int* count = nullptr;
  void OnCollisionEnter(const Collision&) override { ++*count; }
};

// Destroys the other object, or its own, on the first contact it hears of.
class Destroyer : public Component {
 public:
  bool own = false;
  void OnCollisionEnter(const Collision& collision) override {
    GetRuntime().Destroy(own ? &GetGameObject() : collision.gameObject);
  }
};

TEST(Contacts, CollisionReachesEveryComponentOfBothObjectsOnce) {
  PhysicsScene scene;
  GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  ball->GetTransform().SetPosition({0.0f, 0.0f, 2.5f});
  auto* ballFirst = ball->AddComponent<ContactLog>();
  auto* ballSecond = ball->AddComponent<ContactLog>();
  ballSecond->SetEnabled(false);  // disabled components hear of contacts too
  auto* floorLog = floor->AddComponent<ContactLog>();
  scene.Frames(90);  // lands, then rests

  ASSERT_EQ(ballFirst->collisions.size(), 1u);
  ASSERT_EQ(ballSecond->collisions.size(), 1u);
  ASSERT_EQ(floorLog->collisions.size(), 1u);
  const Collision& onBall = ballFirst->collisions[0];
  EXPECT_EQ(onBall.collider, floor->GetComponent<BoxCollider>());
  EXPECT_EQ(onBall.gameObject, floor);
  ASSERT_FALSE(onBall.contacts.empty());
  EXPECT_NEAR(onBall.contacts[0].point.y, -0.9f, 0.05f);
  EXPECT_EQ(onBall.contacts[0].point.z, 2.5f);  // in the receiver's plane
  EXPECT_NEAR(onBall.contacts[0].normal.y, 1.0f, 1e-3f);  // from the floor toward the ball
  EXPECT_GT(onBall.relativeVelocity.y, 2.0f);             // the floor comes up at the ball
  const Collision& onFloor = floorLog->collisions[0];
  EXPECT_EQ(onFloor.gameObject, ball);
  EXPECT_NEAR(onFloor.contacts[0].normal.y, -1.0f, 1e-3f);
  EXPECT_TRUE(floorLog->triggers.empty());
}

TEST(Contacts, RollingOrRestingOnAShapeRebuiltOrGrowingIsOneTouch) {
  PhysicsScene scene;
  GameObject* line = scene.Band(Polyline({-2.0f, 0.0f}, {2.0f, 0.0f}, 40), 0.1f);
  GameObject* roller = scene.Ball({0.5f, 0.3f});
  roller->GetComponent<RigidBody>()->SetVelocity({-1.0f, 0.0f, 0.0f});  // over many pieces
  auto* rollerLog = roller->AddComponent<ContactLog>();
  // A spike growing under a resting ball.
  GameObject* spike = scene.Box({5.0f, 0.0f}, {1.0f, 0.2f});
  GameObject* sitter = scene.Ball({5.0f, 0.36f});
  auto* sitterLog = sitter->AddComponent<ContactLog>();
  for (int frame = 0; frame < 60; ++frame) {
    line->GetComponent<MeshCollider>()->SetBand(Polyline({-2.0f, 0.0f}, {2.0f, 0.0f}, 40 + frame), 0.1f);
    spike->GetTransform().SetLocalScale({1.0f + 0.01f * static_cast<float>(frame), 1.0f, 1.0f});
    scene.Frames(1);
  }
  ASSERT_EQ(rollerLog->collisions.size(), 1u);
  EXPECT_EQ(rollerLog->collisions[0].gameObject, line);
  ASSERT_EQ(sitterLog->collisions.size(), 1u);
  EXPECT_EQ(sitterLog->collisions[0].gameObject, spike);
  EXPECT_NEAR(PhysicsScene::Position(sitter).y, 0.35f, 0.02f);
}

TEST(Contacts, LeavingAndTouchingAgainIsANewTouch) {
  PhysicsScene scene;
  scene.Box({0.0f, -1.0f}, {4.0f, 0.2f})->GetComponent<BoxCollider>()->SetMaterial({0.4f, 0.9f, 1.0f});
  GameObject* ball = scene.Ball({0.0f, 1.0f}, 0.25f, 0.9f);
  auto* log = ball->AddComponent<ContactLog>();
  scene.Frames(240);  // bounces land about 0.6, 1.6 and 2.6 s in
  EXPECT_GE(log->collisions.size(), 3u);
}

TEST(Contacts, TriggerEnterReachesBothSidesOnce) {
  PhysicsScene scene;
  GameObject* gem = scene.Box({0.0f, -1.0f}, {1.0f, 1.0f});
  gem->GetComponent<BoxCollider>()->SetTrigger(true);
  auto* gemLog = gem->AddComponent<ContactLog>();
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  auto* ballLog = ball->AddComponent<ContactLog>();
  scene.Frames(40);
  ASSERT_EQ(gemLog->triggers.size(), 1u);
  ASSERT_EQ(ballLog->triggers.size(), 1u);
  EXPECT_EQ(gemLog->triggers[0], ball->GetComponent<CircleCollider>());
  EXPECT_EQ(ballLog->triggers[0], gem->GetComponent<BoxCollider>());
  EXPECT_TRUE(gemLog->collisions.empty());
  EXPECT_TRUE(ballLog->collisions.empty());
}

TEST(Contacts, ChildColliderReportsToItsRigidBodysObjectToo) {
  PhysicsScene scene;
  scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  GameObject* hero = scene.runtime.CreateObject("hero");
  hero->AddComponent<RigidBody>();
  auto* heroLog = hero->AddComponent<ContactLog>();
  GameObject* shell = scene.runtime.CreateObject("shell", hero);
  shell->AddComponent<CircleCollider>()->SetRadius(0.25f);
  auto* shellLog = shell->AddComponent<ContactLog>();
  scene.Frames(40);
  EXPECT_EQ(heroLog->collisions.size(), 1u);
  EXPECT_EQ(shellLog->collisions.size(), 1u);
}

TEST(Contacts, HandlerMayDestroyTheOtherObjectOrItsOwn) {
  PhysicsScene scene;
  // The ball lands on two boxes in the same step; each box destroys what touches it.
  GameObject* left = scene.Box({-0.3f, -1.0f}, {0.5f, 0.2f});
  GameObject* right = scene.Box({0.3f, -1.0f}, {0.5f, 0.2f});
  left->AddComponent<Destroyer>();
  right->AddComponent<Destroyer>();
  auto* leftLog = left->AddComponent<ContactLog>();
  auto* rightLog = right->AddComponent<ContactLog>();
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  Ref<GameObject> ballRef(ball);
  scene.Frames(40);
  EXPECT_FALSE(ballRef);
  // Whichever box heard first destroyed the ball; nobody heard of it after that.
  EXPECT_EQ(leftLog->collisions.size() + rightLog->collisions.size(), 0u);

  GameObject* floor = scene.Box({5.0f, -1.0f}, {2.0f, 0.2f});
  auto* floorLog = floor->AddComponent<ContactLog>();
  GameObject* suicidal = scene.Ball({5.0f, 0.0f});
  suicidal->AddComponent<Destroyer>()->own = true;
  int heardAfterDeath = 0;
  suicidal->AddComponent<ContactCounter>()->count = &heardAfterDeath;
  Ref<GameObject> suicidalRef(suicidal);
  scene.Frames(40);
  EXPECT_FALSE(suicidalRef);
  EXPECT_EQ(heardAfterDeath, 0);  // its own Destroyer came first
  EXPECT_LE(floorLog->collisions.size(), 1u);
}

// Rebuilds the world around it from inside a contact notification.
class Rebuilder : public Component {
 public:
  PhysicsWorld* world = nullptr;
  int hits = 0;
  void OnCollisionEnter(const Collision&) override {
    GameObject* more = GetRuntime().CreateObject("more");
    more->GetTransform().SetPosition({0.0f, -3.0f, 0.0f});
    more->AddComponent<BoxCollider>()->SetSize({4.0f, 0.2f});
    more->AddComponent<ContactLog>();
    hits = static_cast<int>(world->RaycastAll({0.0f, 5.0f}, {0.0f, -1.0f}, 10.0f).size());
  }
};

TEST(Contacts, HandlersRunOutsideTheStep) {
  PhysicsScene scene;
  GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  auto* rebuilder = floor->AddComponent<Rebuilder>();
  rebuilder->world = &scene.world;
  scene.Ball({0.0f, 0.0f});
  scene.Frames(40);
  EXPECT_EQ(rebuilder->hits, 3);  // ball, floor and the box made in the handler
}

}  // namespace
}  // namespace engine
