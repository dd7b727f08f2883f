// Tests of colliders following their objects: moving, turning, growing, deactivation, destruction and bad outlines.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "PhysicsScene.h"
#include "engine/physics/PolygonCollider.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

// Builds small scenes with PhysicsScene, changes objects through their transforms, components or
// lifetime, and checks that the physics world agrees. Hit is the usual probe: it asks the world
// whether some collider covers a point. Many checks query straight after a change, with no frame
// in between, because queries must already see it; others run frames to see how a ball moves or
// settles. The last test puts malformed shapes, poses and forces into one world and expects it to
// keep working.
bool Hit(PhysicsScene& scene, Vec2 point) { return !scene.world.OverlapPoint(point).empty(); }

TEST(Collider, FollowsItsObjectsParentsWithoutARigidBody) {
  PhysicsScene scene;
  // A diamond: the root moves, the child holds the collider.
  GameObject* root = scene.runtime.CreateObject("diamond");
  GameObject* gem = scene.runtime.CreateObject("gem", root);
  gem->AddComponent<CircleCollider>()->SetRadius(0.5f);
  EXPECT_TRUE(Hit(scene, {0.0f, 0.0f}));

  root->GetTransform().SetPosition({3.0f, 1.0f, 0.0f});
  EXPECT_FALSE(Hit(scene, {0.0f, 0.0f}));  // queries see the move before any step
  // The point is 0.4 above the new centre (3, 1), inside the radius of 0.5.
  EXPECT_TRUE(Hit(scene, {3.0f, 1.4f}));

  root->GetTransform().SetLocalScale({2.0f, 2.0f, 1.0f});
  // The root's scale reaches the child's collider: the radius is now 1, so a point 0.9 from the
  // centre is inside.
  EXPECT_TRUE(Hit(scene, {3.0f, 1.9f}));
  scene.Frames(1);
  EXPECT_TRUE(Hit(scene, {3.9f, 1.0f}));
}

TEST(Collider, TurnsAndStretchesWithItsObject) {
  PhysicsScene scene;
  GameObject* bar = scene.Box({0.0f, 0.0f}, {2.0f, 0.2f});
  EXPECT_TRUE(Hit(scene, {0.9f, 0.0f}));
  EXPECT_FALSE(Hit(scene, {0.0f, 0.9f}));
  bar->GetTransform().SetRotation(Quat::AngleAxis(90.0f, Vec3::Forward()));
  EXPECT_FALSE(Hit(scene, {0.9f, 0.0f}));
  EXPECT_TRUE(Hit(scene, {0.0f, 0.9f}));
  // The scale acts along the bar's own x axis, which now points up. Its half length grows from 1
  // to 2, so 1.9 is covered.
  bar->GetTransform().SetLocalScale({2.0f, 1.0f, 1.0f});
  EXPECT_TRUE(Hit(scene, {0.0f, 1.9f}));
}

TEST(Collider, GrowsFromNothing) {
  PhysicsScene scene;
  // A spike growing from zero scale, with a ball resting on it once it is there.
  GameObject* spike = scene.runtime.CreateObject("spike");
  spike->GetTransform().SetLocalScale({0.0f, 0.0f, 0.0f});
  // The collider is added while the scale is zero, so it starts with no area and has to gain its
  // shape later.
  spike->AddComponent<CircleCollider>()->SetRadius(1.0f);
  scene.Frames(2);
  EXPECT_FALSE(Hit(scene, {0.0f, 0.0f}));
  for (int i = 1; i <= 10; ++i) {
    spike->GetTransform().SetLocalScale(Vec3::One() * (0.1f * static_cast<float>(i)));
    scene.Frames(1);
  }
  // Covered at full scale but not at the step before, where the radius was 0.9.
  EXPECT_TRUE(Hit(scene, {0.0f, 0.95f}));
}

TEST(Collider, DeactivatedOrDisabledIsOutOfTheWorldUntilBack) {
  PhysicsScene scene;
  GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  scene.Frames(40);
  const float resting = PhysicsScene::Position(ball).y;
  // The floor's top is at -1 + 0.1 = -0.9, and the ball's centre rests its radius of 0.25 above
  // that.
  EXPECT_NEAR(resting, -0.9f + 0.25f, 0.02f);

  floor->SetActive(false);
  // The probe is at x = 1.5, on the floor but away from the ball at x = 0, which could otherwise
  // be hit instead.
  EXPECT_FALSE(Hit(scene, {1.5f, -1.0f}));
  scene.Frames(20);
  // The resting ball must start to fall again. Free fall for 20 frames is about 0.54, so 0.4
  // leaves some margin.
  EXPECT_LT(PhysicsScene::Position(ball).y, resting - 0.4f);

  floor->SetActive(true);
  EXPECT_TRUE(Hit(scene, {1.5f, -1.0f}));
  // Disabling the component alone must have the same effect as deactivating the whole object.
  floor->GetComponent<BoxCollider>()->SetEnabled(false);
  EXPECT_FALSE(Hit(scene, {1.5f, -1.0f}));
  floor->GetComponent<BoxCollider>()->SetEnabled(true);
  EXPECT_TRUE(Hit(scene, {1.5f, -1.0f}));
}

// Destroys its target in FixedUpdate, just before the physics step of the same frame.
class DestroyBeforeStep : public Component {
 public:
  GameObject* target = nullptr;
  void FixedUpdate() override {
    if (target) GetRuntime().Destroy(target);
    // Cleared so that later steps do not destroy the same object again.
    target = nullptr;
  }
};

TEST(Collider, DestroyedStopsCollidingAtOnce) {
  PhysicsScene scene;
  GameObject* floor = scene.Box({0.0f, -1.0f}, {4.0f, 0.2f});
  // Starts 0.01 above its resting height of -0.65, so it settles quickly.
  GameObject* ball = scene.Ball({0.0f, -0.64f});
  scene.Frames(30);
  ASSERT_NEAR(PhysicsScene::Velocity(ball).y, 0.0f, 0.01f);

  // The memory stays until the end of the frame; the step in between must ignore it.
  scene.runtime.CreateObject("killer")->AddComponent<DestroyBeforeStep>()->target = floor;
  scene.Frames(1);
  // One step of free fall gives -9.81 / 60, about -0.16. A floor still in the world would have
  // held the speed near 0.
  EXPECT_NEAR(PhysicsScene::Velocity(ball).y, -9.81f / 60.0f, 1e-3f);

  GameObject* wall = scene.Box({3.0f, 0.0f}, {0.2f, 4.0f});
  ASSERT_TRUE(scene.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f).has_value());
  // Destroyed between frames: the ray and the point query must miss it before another frame runs.
  scene.runtime.Destroy(wall);
  EXPECT_FALSE(scene.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f).has_value());
  EXPECT_FALSE(Hit(scene, {3.0f, 0.0f}));
}

TEST(Collider, TriggerLetsBodiesThrough) {
  PhysicsScene scene;
  scene.Box({0.0f, -1.0f}, {4.0f, 0.2f})->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  scene.Frames(40);
  // Free fall for 40 frames is about 2.2, so the ball went through without being slowed.
  EXPECT_LT(PhysicsScene::Position(ball).y, -2.0f);
}

TEST(Collider, ShapeReplacedIsSeenByTheNextQuery) {
  PhysicsScene scene;
  auto* circle = scene.runtime.CreateObject("c")->AddComponent<CircleCollider>();
  circle->SetRadius(0.5f);
  EXPECT_FALSE(Hit(scene, {0.8f, 0.0f}));
  circle->SetRadius(1.0f);
  EXPECT_TRUE(Hit(scene, {0.8f, 0.0f}));
  // The centre is an offset from the object, so the circle now covers x from 4 to 6 while the
  // object stays at the origin.
  circle->SetCentre({5.0f, 0.0f});
  EXPECT_FALSE(Hit(scene, {0.8f, 0.0f}));
  EXPECT_TRUE(Hit(scene, {5.8f, 0.0f}));
}

TEST(PolygonCollider, ConcaveOutlineKeepsItsNotch) {
  PhysicsScene scene;
  // An L drawn clockwise.
  auto* l = scene.runtime.CreateObject("l")->AddComponent<PolygonCollider>();
  l->SetPoints({{0, 0}, {0, 2}, {1, 2}, {1, 1}, {2, 1}, {2, 0}});
  EXPECT_TRUE(Hit(scene, {0.5f, 1.5f}));
  EXPECT_TRUE(Hit(scene, {1.5f, 0.5f}));
  // The point lies in the corner missing from the 2 by 2 square.
  EXPECT_FALSE(Hit(scene, {1.5f, 1.5f}));
}

TEST(PolygonCollider, CrossingOutlineFallsBackToItsHull) {
  PhysicsScene scene;
  ScopedLogCapture log;
  auto* bow = scene.runtime.CreateObject("bow")->AddComponent<PolygonCollider>();
  // The first and third edges cross at (1, 1). The hull is the whole 2 by 2 square, and the point
  // checked below is inside it but outside both halves of the bow.
  bow->SetPoints({{0, 0}, {2, 2}, {2, 0}, {0, 2}});
  EXPECT_EQ(log.Warnings(), 1);
  EXPECT_TRUE(Hit(scene, {1.0f, 1.9f}));
}

TEST(Collider, BadShapesAndPosesNeverReachBox2D) {
  PhysicsScene scene;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  ScopedLogCapture log;
  // An empty outline and a single point have no stretch to build from.
  scene.Band({}, 0.1f);
  scene.Band({{1, 1}}, 0.1f);
  scene.Band({{1, 1}, {1, 1}, {1.0001f, 1}}, 0.1f);     // all one point
  scene.Band({{0, 0}, {0, 3}, {2, 3}}, 0.1f);            // an upright stretch: a wall edge
  scene.Band({{0, 0}, {nan, 1}, {2, 0}}, 0.1f);
  scene.Band({{0, 0}, {2, 0}}, -1.0f);
  scene.Band({{0, 0}, {2, 0}}, 1e-5f);                   // thinner than Box2D's polygons
  scene.Edges({{0, 0}, {inf, 0}});
  auto* sliver = scene.runtime.CreateObject("sliver")->AddComponent<PolygonCollider>();
  // Three corners almost on one line, leaving next to no area.
  sliver->SetPoints({{0, 0}, {1, 0}, {2, 1e-7f}});
  scene.runtime.CreateObject("pair")->AddComponent<PolygonCollider>()->SetPoints({{0, 0}, {1, 1}});
  scene.Box({0.0f, 0.0f}, {0.0f, 1.0f});
  // Here the shape is good and the pose is bad: the position becomes NaN after the box is made.
  scene.Box({0.0f, 0.0f}, {1.0f, 1.0f})->GetTransform().SetPosition({nan, 0.0f, 0.0f});
  GameObject* many = scene.runtime.CreateObject("many");
  std::vector<Vec2> round;
  for (int i = 0; i < 40; ++i) {
    const float a = 6.2831853f * static_cast<float>(i) / 40.0f;
    // Corners on a circle of radius 1 around (5, 0), checked below at (5, 0.9).
    round.push_back({5.0f + std::cos(a), std::sin(a)});
  }
  many->AddComponent<PolygonCollider>()->SetPoints(round);  // more corners than Box2D allows
  scene.runtime.CreateObject("r")->AddComponent<CircleCollider>()->SetRadius(nan);
  GameObject* ball = scene.Ball({0.5f, 5.0f});
  // If the NaN velocity or the infinite force got into the simulation, the ball's position would
  // not stay finite.
  ball->GetComponent<RigidBody>()->SetVelocity({nan, 0.0f, 0.0f});
  ball->GetComponent<RigidBody>()->AddForce({inf, 0.0f, 0.0f});
  scene.Frames(120);
  EXPECT_TRUE(std::isfinite(PhysicsScene::Position(ball).y));
  EXPECT_TRUE(Hit(scene, {5.0f, 0.9f}));
  // The band with the upright stretch keeps its level part: the point is 0.05 below the line at y
  // = 3, within the thickness of 0.1.
  EXPECT_TRUE(Hit(scene, {1.0f, 2.95f}));
  // Some of the bad input must be reported; how many warnings there are is left open.
  EXPECT_GT(log.Warnings(), 0);
}

}  // namespace
}  // namespace engine
