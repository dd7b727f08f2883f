// Tests of rigid bodies: gravity, gathered pushes, damping, kinematic and static bodies, and the transform kept in step.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

// Checks how rigid bodies turn gravity, pushes, damping and outside changes into velocity and
// position. Each test builds a scene, changes the body or its transform and runs a number of
// frames, each standing for one step of 1/60 s. The expected values are worked out from those
// steps by hand. Pushes wait for the next step while a set velocity shows at once, so the place of
// each check before or after a frame matters.
struct GravityCase {
  std::string name;
  bool useGravity;
  float scale;
  float expectedVelocity;  // after one second
};
void PrintTo(const GravityCase& c, std::ostream* os) { *os << c.name; }


class RigidBodyGravity : public ::testing::TestWithParam<GravityCase> {};

TEST_P(RigidBodyGravity, PullsByItsScale) {
  const GravityCase& c = GetParam();
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  auto* body = ball->GetComponent<RigidBody>();
  body->SetUseGravity(c.useGravity);
  body->SetGravityScale(c.scale);
  scene.Frames(60);
  // Sixty steps make one second, so the speed is the gravity of 9.81 times the scale.
  EXPECT_NEAR(body->Velocity().y, c.expectedVelocity, 1e-3f);
  // Compares two truths: the ball must have dropped by more than 1 exactly when the case expects a
  // downward speed, so one line serves both the pulled and the floating cases.
  EXPECT_EQ(PhysicsScene::Position(ball).y < -1.0f, c.expectedVelocity < 0.0f);
}

INSTANTIATE_TEST_SUITE_P(Bodies, RigidBodyGravity,
                         ::testing::Values(GravityCase{"Normal", true, 1.0f, -9.81f},
                                           GravityCase{"Double", true, 2.0f, -19.62f},
                                           GravityCase{"ScaleZero", true, 0.0f, 0.0f},
                                           GravityCase{"GravityOff", false, 1.0f, 0.0f}),
                         [](const auto& info) { return info.param.name; });

// The push is applied twice within a frame, so expectedVelocity is the result of double the push.
struct PushCase {
  std::string name;
  ForceMode mode;
  float mass;
  float push;
  float expectedVelocity;  // after one 1/60 s step
};
void PrintTo(const PushCase& c, std::ostream* os) { *os << c.name; }


class RigidBodyPush : public ::testing::TestWithParam<PushCase> {};

TEST_P(RigidBodyPush, IsGatheredUntilTheNextStep) {
  const PushCase& c = GetParam();
  PhysicsScene scene;
  scene.world.SetGravity({0.0f, 0.0f});
  auto* body = scene.Ball({0.0f, 0.0f})->GetComponent<RigidBody>();
  body->SetMass(c.mass);
  body->AddForce({c.push, 0.0f, 0.0f}, c.mode);
  body->AddForce({c.push, 0.0f, 0.0f}, c.mode);  // twice in a frame: they add up
  // Exactly zero, because gathered pushes must not touch the velocity before the step.
  EXPECT_EQ(body->Velocity().x, 0.0f);
  scene.Frames(1);
  EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-4f);
  scene.Frames(1);  // applied once, not every step
  EXPECT_NEAR(body->Velocity().x, c.expectedVelocity, 1e-4f);
}

// With both pushes: 1.5 + 1.5 = 3 for the velocity change, (2 + 2) / 4 = 1 for the impulse, (60 +
// 60) / 2 / 60 = 1 for the force and (30 + 30) / 60 = 1 for the acceleration. The last two act
// over a single step of 1/60 s.
INSTANTIATE_TEST_SUITE_P(Bodies, RigidBodyPush,
                         ::testing::Values(PushCase{"VelocityChangeIgnoresMass", ForceMode::VELOCITY_CHANGE, 5.0f, 1.5f, 3.0f},
                                           PushCase{"ImpulseDividesByMass", ForceMode::IMPULSE, 4.0f, 2.0f, 1.0f},
                                           PushCase{"ForceActsForOneStep", ForceMode::FORCE, 2.0f, 60.0f, 1.0f},
                                           PushCase{"AccelerationIgnoresMass", ForceMode::ACCELERATION, 3.0f, 30.0f, 1.0f}),
                         [](const auto& info) { return info.param.name; });

TEST(RigidBody, JumpCancelsFallThenAddsTheSummedChange) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  auto* body = ball->GetComponent<RigidBody>();
  body->SetVelocity({1.0f, -4.0f, 0.0f});
  scene.Frames(1);
  // As the hero's jump does within one frame: stop the fall, then several velocity changes.
  const Vec3 v = body->Velocity();
  body->SetVelocity({v.x, 0.0f, v.z});
  body->AddVelocityChange({0.0f, 2.0f, 0.0f});
  body->AddVelocityChange({0.0f, 1.0f, 0.0f});
  // The stop is visible at once while the two velocity changes still wait; code that reads the
  // velocity in the same frame sees 0, not 3.
  EXPECT_EQ(body->Velocity().y, 0.0f);
  scene.Frames(1);
  // The changes add up to 2 + 1 = 3 and the same step takes off gravity's 9.81 / 60 = 0.1635,
  // leaving about 2.84.
  EXPECT_NEAR(body->Velocity().y, 3.0f - 9.81f / 60.0f, 1e-4f);
  EXPECT_NEAR(body->Velocity().x, 1.0f, 1e-5f);
}

TEST(RigidBody, LinearDampingSlowsItDown) {
  PhysicsScene scene;
  scene.world.SetGravity({0.0f, 0.0f});
  auto* body = scene.Ball({0.0f, 0.0f})->GetComponent<RigidBody>();
  body->SetLinearDamping(1.0f);
  body->SetVelocity({10.0f, 0.0f, 0.0f});
  scene.Frames(60);
  // Every step divides the speed by 1 + 1/60, which gives about 3.71 after sixty. The smooth
  // exponential would give 3.68, outside the tolerance, so the check pins down the step formula
  // too.
  EXPECT_NEAR(body->Velocity().x, 10.0f * std::pow(1.0f / (1.0f + 1.0f / 60.0f), 60.0f), 0.01f);
}

TEST(RigidBody, KinematicBodyKeepsItsPoseAndFollowsItsTransform) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({1.0f, 2.0f});
  auto* body = ball->GetComponent<RigidBody>();
  body->SetVelocity({3.0f, 0.0f, 0.0f});
  scene.Frames(5);
  body->SetKinematic(true);
  const Vec2 held = PhysicsScene::Position(ball);
  // Given while the body is kinematic, this push must be dropped, not saved up for when the body
  // is let go.
  body->AddVelocityChange({0.0f, 5.0f, 0.0f});
  scene.Frames(30);
  EXPECT_EQ(PhysicsScene::Position(ball), held);
  EXPECT_EQ(body->Velocity(), Vec3{});

  // Put back at the origin by code, then let go: it starts at rest from there.
  ball->GetTransform().SetPosition({0.0f, 0.0f, 4.0f});
  // One frame lets the held body take over the position written to its transform, so the query
  // finds it at the origin.
  scene.Frames(1);
  EXPECT_EQ(scene.world.OverlapPoint({0.0f, 0.0f}).size(), 1u);
  body->SetKinematic(false);
  scene.Frames(1);
  EXPECT_NEAR(body->Velocity().x, 0.0f, 1e-6f);
  // Just one step of gravity: neither the old sideways speed of 3 nor the push of 5 has come back.
  EXPECT_NEAR(body->Velocity().y, -9.81f / 60.0f, 1e-4f);
  EXPECT_NEAR(PhysicsScene::Position(ball).x, 0.0f, 1e-6f);
  EXPECT_EQ(ball->GetTransform().Position().z, 4.0f);  // depth is the object's own
}

TEST(RigidBody, TransformMovedByCodeMovesTheBodyKeepingItsVelocity) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  scene.Frames(30);
  const float falling = PhysicsScene::Velocity(ball).y;
  ball->GetTransform().SetPosition({5.0f, 5.0f, 0.0f});
  scene.Frames(1);
  EXPECT_NEAR(PhysicsScene::Position(ball).x, 5.0f, 1e-5f);
  // The step updates the velocity first and then moves by the new one. After 30 steps the ball
  // falls at about 4.9, so it drops a further 5.07 / 60 = 0.085 from y = 5.
  EXPECT_NEAR(PhysicsScene::Position(ball).y, 5.0f + (falling - 9.81f / 60.0f) / 60.0f, 1e-4f);
}

TEST(RigidBody, StaticBodyNeverMoves) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  auto* body = ball->GetComponent<RigidBody>();
  body->SetType(RigidBody::BodyType::STATIC);
  body->AddForce({0.0f, 100.0f, 0.0f});
  scene.Frames(30);
  EXPECT_EQ(PhysicsScene::Position(ball), Vec2{});
}

// The ball on a slope, rolling or sliding, and the turn written to its transform.
float TurnAfterRolling(bool freeze) {
  PhysicsScene scene;
  scene.Band({{-5.0f, 2.0f}, {5.0f, -2.0f}}, 0.2f, PhysicsMaterial{1.0f, 0.0f, 1.0f});
  GameObject* ball = scene.Ball({-4.0f, 1.9f}, 0.25f, 0.0f, 1.0f);
  ball->GetComponent<RigidBody>()->SetFreezeRotation(freeze);
  // An angle read from a rotation cannot tell 190 degrees one way from 170 the other, so a longer
  // run could flip its sign.
  scene.Frames(15);  // well under half a turn
  const Quat q = ball->GetTransform().Rotation();
  // EXPECT rather than ASSERT, because a fatal check cannot be used in a function that returns a
  // value.
  EXPECT_NEAR(q.x, 0.0f, 1e-6f);
  EXPECT_NEAR(q.y, 0.0f, 1e-6f);
  return q.ZAngle();
}

TEST(RigidBody, RollingTurnsTheTransformUnlessRotationIsFrozen) {
  EXPECT_LT(TurnAfterRolling(false), -5.0f);  // rolling to the right turns clockwise
  EXPECT_EQ(TurnAfterRolling(true), 0.0f);
}

TEST(RigidBody, ChildColliderMovesWithTheBody) {
  PhysicsScene scene;
  GameObject* hero = scene.runtime.CreateObject("hero");
  hero->AddComponent<RigidBody>();
  // The shell has no body of its own; its collider belongs to the nearest one above it, the
  // hero's, and falls along with it.
  GameObject* shell = scene.runtime.CreateObject("shell", hero);
  shell->GetTransform().SetLocalPosition({1.0f, 0.0f, 0.0f});
  shell->AddComponent<CircleCollider>()->SetRadius(0.2f);
  scene.Frames(30);
  const Vec2 at = PhysicsScene::Position(shell);
  ASSERT_LT(at.y, -1.0f);
  EXPECT_NEAR(at.x, 1.0f, 1e-5f);
  const auto found = scene.world.OverlapPoint(at);
  ASSERT_EQ(found.size(), 1u);
  EXPECT_EQ(&found[0]->GetGameObject(), shell);
  EXPECT_EQ(found[0]->AttachedRigidBody(), hero->GetComponent<RigidBody>());

  shell->GetTransform().SetLocalScale({3.0f, 3.0f, 1.0f});  // grows on the moving body too
  // No frame runs after the scale change, so the query itself must see it. The radius grows from
  // 0.2 to 0.6, and only then does it reach a point 0.5 from the centre.
  EXPECT_EQ(scene.world.OverlapPoint(at + Vec2{0.5f, 0.0f}).size(), 1u);
  // A quarter turn about the hero carries the shell about 1.41 from its old place, well beyond its
  // radius of 0.6.
  hero->GetTransform().SetLocalRotation(Quat::AngleAxis(90.0f, Vec3::Forward()));
  EXPECT_EQ(scene.world.OverlapPoint(at).size(), 0u);  // the shell swung round with the hero
}

TEST(RigidBody, AddedLaterTakesOverTheObjectsColliders) {
  PhysicsScene scene;
  GameObject* rock = scene.Box({0.0f, 0.0f}, {0.5f, 0.5f});
  scene.Frames(10);
  // Without a body the collider is fixed, so ten frames of gravity leave it exactly where it was.
  EXPECT_EQ(PhysicsScene::Position(rock), Vec2{});
  auto* body = rock->AddComponent<RigidBody>();
  scene.Frames(30);
  EXPECT_LT(PhysicsScene::Position(rock).y, -1.0f);
  // Removed again: the collider stays where the body left it, fixed.
  scene.runtime.Destroy(body);
  // The removal gets a frame to take effect before the position is noted, so the ten frames after
  // it test only the fixed collider.
  scene.Frames(1);
  const Vec2 left = PhysicsScene::Position(rock);
  scene.Frames(10);
  EXPECT_EQ(PhysicsScene::Position(rock), left);
  EXPECT_EQ(scene.world.OverlapPoint(left).size(), 1u);
}

TEST(RigidBody, DeactivatedBodyLeavesTheWorldAndComesBackAtRest) {
  PhysicsScene scene;
  GameObject* ball = scene.Ball({0.0f, 0.0f});
  scene.Frames(20);
  ball->SetActive(false);
  const Vec2 left = PhysicsScene::Position(ball);
  // Asked without a frame in between: the collider must leave the world as soon as the object is
  // switched off.
  EXPECT_TRUE(scene.world.OverlapPoint(left).empty());
  scene.Frames(20);
  EXPECT_EQ(PhysicsScene::Position(ball), left);
  ball->SetActive(true);
  EXPECT_EQ(PhysicsScene::Velocity(ball), Vec3{});
  scene.Frames(1);
  // Twenty steps of falling had built up about 3.3 of speed; a single step's worth here shows none
  // of it was kept.
  EXPECT_NEAR(PhysicsScene::Velocity(ball).y, -9.81f / 60.0f, 1e-4f);
}

}  // namespace
}  // namespace engine
