// Tests of balls on drawn lines: landing, bouncing, rolling over joints, and lines rebuilt under a resting ball.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;
using physics_test::Polyline;

struct DrawnLine {
  std::string name;
  bool edges;         // edge collider instead of a mesh band
  bool rightToLeft;   // the order the finger drew the points in
};
void PrintTo(const DrawnLine& c, std::ostream* os) { *os << c.name; }


class BallDroppedOnLine : public ::testing::TestWithParam<DrawnLine> {};

TEST_P(BallDroppedOnLine, LandsAndBouncesWhicheverWayItWasDrawn) {
  const DrawnLine& c = GetParam();
  PhysicsScene scene;
  std::vector<Vec2> points = Polyline({-3.0f, 0.0f}, {3.0f, 0.3f}, 40);
  if (c.rightToLeft) std::reverse(points.begin(), points.end());
  const PhysicsMaterial bouncy{0.4f, 0.6f, 1.0f};
  if (c.edges) scene.Edges(points, bouncy);
  else scene.Band(points, 0.1f, bouncy);
  GameObject* ball = scene.Ball({0.2f, 3.0f}, 0.25f, 0.6f);

  float lowest = 100.0f;
  bool bounced = false;
  for (int i = 0; i < 120; ++i) {
    const float before = PhysicsScene::Velocity(ball).y;
    scene.Frames(1);
    lowest = std::min(lowest, PhysicsScene::Position(ball).y);
    if (before < -2.0f && PhysicsScene::Velocity(ball).y > 2.0f) bounced = true;
  }
  EXPECT_TRUE(bounced);
  // The line's surface under the ball is at about y = 0.16; the ball never sinks through it.
  EXPECT_GT(lowest, 0.16f + 0.25f - 0.05f);
}

INSTANTIATE_TEST_SUITE_P(Lines, BallDroppedOnLine,
                         ::testing::Values(DrawnLine{"BandLeftToRight", false, false},
                                           DrawnLine{"BandRightToLeft", false, true},
                                           DrawnLine{"EdgesLeftToRight", true, false},
                                           DrawnLine{"EdgesRightToLeft", true, true}),
                         [](const auto& info) { return info.param.name; });

TEST(LineCollider, BandIsSolidFromBelowAndFromTheEnds) {
  PhysicsScene scene;
  scene.Band(Polyline({-2.0f, 0.0f}, {2.0f, 0.0f}, 20), 0.2f);
  scene.world.SetGravity({0.0f, 0.0f});
  GameObject* fromBelow = scene.Ball({0.0f, -2.0f});
  fromBelow->GetComponent<RigidBody>()->SetVelocity({0.0f, 8.0f, 0.0f});
  GameObject* fromTheSide = scene.Ball({-4.0f, -0.1f});
  fromTheSide->GetComponent<RigidBody>()->SetVelocity({8.0f, 0.0f, 0.0f});
  scene.Frames(60);
  EXPECT_LT(PhysicsScene::Position(fromBelow).y, -0.2f - 0.25f + 0.02f);
  EXPECT_LT(PhysicsScene::Position(fromTheSide).x, -2.0f - 0.25f + 0.02f);
}

// The speed of a ball rolling down a gentle straight slope, frame by frame.
std::vector<float> RollDown(bool edges, int points, float bounciness) {
  PhysicsScene scene;
  const PhysicsMaterial material{0.4f, bounciness, 1.0f};
  const std::vector<Vec2> line = Polyline({-10.0f, 1.0f}, {10.0f, -1.0f}, points);
  if (edges) scene.Edges(line, material);
  else scene.Band(line, 0.1f, material);
  GameObject* ball = scene.Ball({-9.0f, 0.9f + 0.26f}, 0.25f, bounciness);
  auto* body = ball->GetComponent<RigidBody>();
  body->SetVelocity({6.0f, -0.6f, 0.0f});
  body->SetAngularVelocity(-6.0f / 0.25f / Quat::kDegToRad);  // already rolling, not sliding
  scene.Frames(10);  // settle onto the slope
  std::vector<float> speeds;
  for (int i = 0; i < 150; ++i) {
    scene.Frames(1);
    const Vec3 v = PhysicsScene::Velocity(ball);
    speeds.push_back(std::sqrt(v.x * v.x + v.y * v.y));
  }
  return speeds;
}

TEST(LineCollider, BallRollsOverJointsAsOverOneLongSegment) {
  for (bool edges : {false, true}) {
    for (float bounciness : {0.0f, 0.6f}) {
      SCOPED_TRACE(std::string(edges ? "edges" : "band") + " bounciness " + std::to_string(bounciness));
      const std::vector<float> smooth = RollDown(edges, 2, bounciness);
      const std::vector<float> jointed = RollDown(edges, 400, bounciness);  // a joint every 5 cm
      for (std::size_t i = 0; i < smooth.size(); ++i) {
        ASSERT_NEAR(jointed[i], smooth[i], 0.02f * smooth[i] + 0.01f) << "frame " << i;
        if (i > 0) {
          ASSERT_GE(jointed[i], jointed[i - 1] - 1e-3f) << "speed dropped at frame " << i;
        }
      }
    }
  }
}

TEST(LineCollider, BallStaysOnALineRebuiltEveryFrame) {
  PhysicsScene scene;
  GameObject* line = scene.Band(Polyline({-2.0f, 0.0f}, {2.0f, 0.0f}, 30), 0.1f);
  auto* mesh = line->GetComponent<MeshCollider>();
  GameObject* ball = scene.Ball({0.0f, 0.26f});
  scene.Frames(30);
  const float resting = PhysicsScene::Position(ball).y;
  ASSERT_NEAR(resting, 0.25f, 0.03f);
  for (int frame = 0; frame < 240; ++frame) {
    // As while drawing: the whole band is replaced, growing at its end.
    mesh->SetBand(Polyline({-2.0f, 0.0f}, {2.0f + 0.01f * static_cast<float>(frame), 0.0f}, 30 + frame / 4), 0.1f);
    scene.Frames(1);
    ASSERT_NEAR(PhysicsScene::Position(ball).y, resting, 0.02f) << "frame " << frame;
  }
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// A stroke drawn straight up leaves, through float rounding, a segment a fraction of a
// micrometre wide. Its band piece must become an edge, not a polygon Box2D aborts on.
TEST(LineCollider, ASliverOfAnUprightStrokeIsAnEdgeNotACrash) {
  physics_test::PhysicsScene scene;
  const std::vector<Vec2> upright{{-3.25f, -5.532f}, {-3.2499998f, -5.479f}, {-3.2499998f, -5.2f}};
  scene.Band(upright, 0.14f, PhysicsMaterial{});
  GameObject* ball = scene.Ball({-3.6f, -5.3f}, 0.25f, 0.0f);
  ball->GetComponent<RigidBody>()->SetVelocity({4.0f, 0.0f, 0.0f});
  scene.Frames(30);
  // Solid all the same: the ball does not pass through the upright stroke.
  EXPECT_LT(ball->GetTransform().Position().x, -3.25f);
}

}  // namespace
}  // namespace engine
