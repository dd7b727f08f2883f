// Tests of contacts between physics layers: layers told not to touch pass through each other.
#include <gtest/gtest.h>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

class TriggerLog : public Component {
 public:
  int triggers = 0;
  int collisions = 0;
  void OnTriggerEnter(Collider&) override { ++triggers; }
  void OnCollisionEnter(const Collision&) override { ++collisions; }
};

void PutOn(GameObject* object, int layer) {
  for (Collider* c : object->GetComponents<Collider>()) c->SetLayer(layer);
}

// A ball dropped onto a floor, each on its own layer: whether it rests on the floor or falls
// through it, and whether it passes a trigger on the way down.
TEST(LayerContacts, OnlyLayersThatTouchCollide) {
  struct Case {
    int ball;
    int floor;
    int partedFrom;  // the layer the ball's layer is set not to touch, or -1
    bool rests;
  };
  const Case cases[] = {
      {0, 0, -1, true},
      {3, 5, -1, true},   // every pair touches by default
      {3, 5, 5, false},
      {5, 3, 3, false},
      {5, 5, 3, true},    // parted from another layer, a layer still touches itself
      {5, 5, 5, false},   // or not, when told so
      {31, 0, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "ball " << c.ball << " floor " << c.floor << " parted " << c.partedFrom);
    PhysicsScene scene;
    if (c.partedFrom >= 0) scene.world.SetLayersCollide(c.ball, c.partedFrom, false);
    EXPECT_EQ(scene.world.LayersCollide(c.floor, c.ball), c.rests);
    GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
    GameObject* gate = scene.Box({0.0f, -0.5f}, {4.0f, 0.1f});
    gate->GetComponent<BoxCollider>()->SetTrigger(true);
    GameObject* ball = scene.Ball({0.0f, 0.5f});
    auto* log = ball->AddComponent<TriggerLog>();
    PutOn(floor, c.floor);
    PutOn(gate, c.floor);
    PutOn(ball, c.ball);
    scene.Frames(60);
    const bool rests = PhysicsScene::Position(ball).y > -1.0f;
    EXPECT_EQ(rests, c.rests);
    EXPECT_EQ(log->collisions, c.rests ? 1 : 0);
    EXPECT_EQ(log->triggers, c.rests ? 1 : 0);
  }
}

TEST(LayerContacts, ChangingLayersOrTheirPairsTakesEffectAtOnce) {
  PhysicsScene scene;
  GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  PutOn(floor, 2);
  GameObject* ball = scene.Ball({0.0f, -0.6f});
  PutOn(ball, 4);
  scene.Frames(30);
  ASSERT_NEAR(PhysicsScene::Position(ball).y, -0.65f, 0.02f);  // resting on the floor

  // Told apart while resting: the ball drops through.
  scene.world.SetLayersCollide(4, 2, false);
  scene.Frames(30);
  EXPECT_LT(PhysicsScene::Position(ball).y, -1.5f);

  // A floor below it on the ball's own layer catches it; moved to the parted layer, it lets go.
  GameObject* lower = scene.Box({0.0f, -3.0f}, {4.0f, 0.2f});
  PutOn(lower, 4);
  scene.Frames(60);
  ASSERT_NEAR(PhysicsScene::Position(ball).y, -2.65f, 0.02f);
  PutOn(lower, 2);
  scene.Frames(30);
  EXPECT_LT(PhysicsScene::Position(ball).y, -3.5f);

  // Touching again: a floor the ball already overlaps pushes it out instead of holding it inside.
  scene.world.SetLayersCollide(2, 4, true);
  EXPECT_TRUE(scene.world.LayersCollide(4, 2));
  ball->GetTransform().SetPosition({0.0f, 0.0f, 0.0f});
  ball->GetComponent<RigidBody>()->SetVelocity({0.0f, 0.0f, 0.0f});
  scene.Frames(60);
  EXPECT_NEAR(PhysicsScene::Position(ball).y, -0.65f, 0.02f);
}

TEST(LayerContacts, QueriesSeeEveryLayerTheirFilterLetsThrough) {
  PhysicsScene scene;
  scene.world.SetLayersCollide(1, 0, false);
  GameObject* box = scene.Box({0.0f, 0.0f}, {1.0f, 1.0f});
  PutOn(box, 1);
  EXPECT_EQ(scene.world.OverlapPoint({0.0f, 0.0f}).size(), 1u);
  EXPECT_TRUE(scene.world.OverlapPoint({0.0f, 0.0f}, QueryFilter{true, 1u << 0}).empty());
  EXPECT_TRUE(scene.world.Raycast({-3.0f, 0.0f}, {1.0f, 0.0f}, 10.0f).has_value());
}

TEST(LayerContacts, LayersOutOfRangeChangeNothing) {
  PhysicsScene scene;
  scene.world.SetLayersCollide(-1, 3, false);
  scene.world.SetLayersCollide(3, 32, false);
  for (int layer = 0; layer < 32; ++layer) EXPECT_TRUE(scene.world.LayersCollide(3, layer));
  EXPECT_FALSE(scene.world.LayersCollide(3, 32));
}

}  // namespace
}  // namespace engine
