// Tests of the world's queries: 2D ray casts in order along the ray, and the point query that stands in for the tap ray.
#include <gtest/gtest.h>

#include <limits>
#include <ostream>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;
using physics_test::Polyline;

// Checks what ray casts and point queries find in small scenes built from boxes, discs, bands and
// edges. Objects strips a hit list down to its game objects while keeping the order, so one
// comparison covers which objects were hit, how often and in what sequence. The fan test takes
// RaycastAll as its reference and holds RaycastAllFrom to the same answers. The tap cases ask
// OverlapPoint which colliders hold a given point.
std::vector<GameObject*> Objects(const std::vector<RaycastHit>& hits) {
  std::vector<GameObject*> out;
  for (const RaycastHit& h : hits) out.push_back(h.gameObject);
  return out;
}

TEST(Raycast, ReportsEveryColliderOnceNearestFirst) {
  PhysicsScene scene;
  // The far box is made before the near one, so creation order cannot pass for order along the
  // ray.
  GameObject* far = scene.Box({6.0f, 0.0f}, {1.0f, 1.0f});
  GameObject* near = scene.Box({2.0f, 0.0f}, {1.0f, 1.0f});
  // An upright band of many pieces: the ray crosses several of them, one hit for the line.
  GameObject* line = scene.Band(Polyline({4.0f, 0.3f}, {4.6f, -0.3f}, 20), 0.4f);
  // The direction has length 2 but the distances below are in world units: the near face is at 2 -
  // 0.5 = 1.5, and the fraction is 1.5 / 10 = 0.15.
  const auto hits = scene.world.RaycastAll({0.0f, 0.0f}, {2.0f, 0.0f}, 10.0f);
  ASSERT_EQ(Objects(hits), (std::vector<GameObject*>{near, line, far}));
  EXPECT_NEAR(hits[0].distance, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].fraction, 0.15f, 1e-4f);
  EXPECT_NEAR(hits[0].point.x, 1.5f, 1e-3f);
  EXPECT_NEAR(hits[0].normal.x, -1.0f, 1e-4f);
  EXPECT_EQ(hits[0].collider, near->GetComponent<BoxCollider>());
  EXPECT_NEAR(hits[2].distance, 5.5f, 1e-3f);

  const auto first = scene.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 10.0f);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(first->gameObject, near);
  EXPECT_FALSE(scene.world.Raycast({0.0f, 0.0f}, {1.0f, 0.0f}, 1.4f).has_value());  // too short
  EXPECT_FALSE(scene.world.Raycast({0.0f, 0.0f}, {-1.0f, 0.0f}, 10.0f).has_value());
}

TEST(Raycast, StartingInsideAShapeDoesNotReportIt) {
  PhysicsScene scene;
  GameObject* box = scene.Box({0.0f, 0.0f}, {1.0f, 1.0f});
  GameObject* disc = scene.runtime.CreateObject("disc");
  disc->GetTransform().SetPosition({0.0f, 3.0f, 0.0f});
  disc->AddComponent<CircleCollider>()->SetRadius(0.5f);
  GameObject* line = scene.Band(Polyline({-3.0f, -2.0f}, {3.0f, -2.0f}, 30), 0.5f);
  GameObject* wall = scene.Box({5.0f, -2.2f}, {0.2f, 2.0f});

  // The ray leaves the box and ends at x = 3.2, short of the wall, so crossing the box's face from
  // within must not count.
  EXPECT_TRUE(scene.world.RaycastAll({0.2f, 0.0f}, {1.0f, 0.0f}, 3.0f).empty());
  EXPECT_EQ(Objects(scene.world.RaycastAll({0.0f, 0.1f}, {0.0f, 1.0f}, 5.0f)), std::vector<GameObject*>{disc});
  // Starts inside the disc and ends at y = -1.9, just short of the band, whose top is at y = -2.
  EXPECT_EQ(Objects(scene.world.RaycastAll({0.0f, 3.1f}, {0.0f, -1.0f}, 5.0f)), std::vector<GameObject*>{box});
  // Inside the band: leaving one piece for the next is not a hit on the line.
  EXPECT_EQ(Objects(scene.world.RaycastAll({0.05f, -2.2f}, {1.0f, 0.0f}, 10.0f)), std::vector<GameObject*>{wall});
  // The same height, but from outside: now the band is reported once, although the ray runs
  // through its pieces lengthwise.
  EXPECT_EQ(Objects(scene.world.RaycastAll({-5.0f, -2.2f}, {1.0f, 0.0f}, 20.0f)),
            (std::vector<GameObject*>{line, wall}));
}

TEST(Raycast, FiltersTriggersAndLayers) {
  PhysicsScene scene;
  GameObject* gem = scene.Box({2.0f, 0.0f}, {1.0f, 1.0f});
  gem->GetComponent<BoxCollider>()->SetTrigger(true);
  GameObject* probe = scene.Box({4.0f, 0.0f}, {1.0f, 1.0f});
  probe->GetComponent<BoxCollider>()->SetLayer(3);
  GameObject* plain = scene.Box({6.0f, 0.0f}, {1.0f, 1.0f});
  const Vec2 from{0.0f, 0.0f};
  const Vec2 right{1.0f, 0.0f};
  EXPECT_EQ(Objects(scene.world.RaycastAll(from, right, 10.0f)), (std::vector<GameObject*>{gem, probe, plain}));
  // Setting only the first member leaves out triggers; the layer mask keeps its default, which
  // still lets layer 3 through.
  EXPECT_EQ(Objects(scene.world.RaycastAll(from, right, 10.0f, {false})), (std::vector<GameObject*>{probe, plain}));
  // The mask has one bit per layer: 1u << 3 accepts layer 3 alone, and its complement in the next
  // check accepts the others.
  EXPECT_EQ(Objects(scene.world.RaycastAll(from, right, 10.0f, {true, 1u << 3})), std::vector<GameObject*>{probe});
  EXPECT_EQ(Objects(scene.world.RaycastAll(from, right, 10.0f, {true, ~(1u << 3)})), (std::vector<GameObject*>{gem, plain}));
}

TEST(Raycast, DegenerateCastsFindNothing) {
  PhysicsScene scene;
  scene.Box({2.0f, 0.0f}, {1.0f, 1.0f});
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  // A zero direction, a length of zero or less and a NaN anywhere must give an empty result, not a
  // failure or a stray hit.
  EXPECT_TRUE(scene.world.RaycastAll({0.0f, 0.0f}, {0.0f, 0.0f}, 10.0f).empty());
  EXPECT_TRUE(scene.world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, 0.0f).empty());
  EXPECT_TRUE(scene.world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, -1.0f).empty());
  EXPECT_TRUE(scene.world.RaycastAll({nan, 0.0f}, {1.0f, 0.0f}, 10.0f).empty());
  EXPECT_TRUE(scene.world.RaycastAll({0.0f, 0.0f}, {nan, 0.0f}, 10.0f).empty());
  EXPECT_TRUE(scene.world.OverlapPoint({nan, 0.0f}).empty());
  EXPECT_EQ(scene.world.RaycastAll({0.0f, 0.0f}, {1.0f, 0.0f}, inf).size(), 1u);  // "as far as it goes"
}

// A fan of rays from one origin finds what each ray alone finds: a field of boxes, discs, a
// band of many pieces, edges, a trigger and a layer, probed from origins inside and outside
// them, with short and long rays (the diagonals not normalised), filtered and not.
TEST(Raycast, AFanFromOneOriginFindsWhatEachRayFinds) {
  PhysicsScene scene;
  scene.Box({2.0f, 0.0f}, {1.0f, 1.0f});
  scene.Box({-1.5f, 1.2f}, {0.6f, 0.4f})->GetComponent<BoxCollider>()->SetTrigger(true);
  scene.Box({0.3f, -1.4f}, {0.5f, 0.5f})->GetComponent<BoxCollider>()->SetLayer(3);
  for (int i = 0; i < 4; ++i) {
    GameObject* disc = scene.runtime.CreateObject("disc");
    // Puts the discs at (-2, 2), (-0.7, 1.3), (0.6, 0.6) and (1.9, -0.1); the last one overlaps
    // the first box, so some origins lie inside two shapes.
    disc->GetTransform().SetPosition({-2.0f + 1.3f * static_cast<float>(i), 2.0f - 0.7f * static_cast<float>(i), 0.0f});
    disc->AddComponent<CircleCollider>()->SetRadius(0.35f);
  }
  scene.Band(Polyline({-3.0f, -2.0f}, {3.0f, -1.2f}, 40), 0.4f);
  scene.Edges(Polyline({-3.0f, 2.6f}, {3.0f, 2.2f}, 6));
  // The zero direction finds nothing but must still keep its slot in the result, or fan[i] would
  // no longer belong to directions[i].
  const std::vector<Vec2> directions{{0, 1}, {0, -1}, {-1, 0}, {1, 0}, {1, 1}, {1, -1}, {-1, 1}, {-1, -1}, {0, 0}, {0.3f, 2.0f}};
  // Reused for every call, so hits left over from an earlier origin would show up as a mismatch.
  std::vector<std::vector<RaycastHit>> fan;
  int hits = 0;
  // The second filter drops the trigger box and the box on layer 3, so both ways of filtering are
  // compared as well.
  for (const QueryFilter& filter : {QueryFilter{}, QueryFilter{false, ~(1u << 3)}}) {
    for (float y = -2.4f; y <= 2.8f; y += 0.4f) {
      for (float x = -3.2f; x <= 3.2f; x += 0.4f) {
        for (const float distance : {0.8f, 4.0f}) {
          scene.world.RaycastAllFrom({x, y}, directions, distance, fan, filter);
          ASSERT_EQ(fan.size(), directions.size());
          for (std::size_t i = 0; i < directions.size(); ++i) {
            const std::vector<RaycastHit> alone = scene.world.RaycastAll({x, y}, directions[i], distance, filter);
            // Has to be an ASSERT: equal lists also mean equal lengths, which keeps fan[i][k] in
            // range in the loop below.
            ASSERT_EQ(Objects(fan[i]), Objects(alone)) << x << ", " << y << " towards " << i;
            for (std::size_t k = 0; k < alone.size(); ++k) {
              EXPECT_EQ(fan[i][k].collider, alone[k].collider);
              EXPECT_FLOAT_EQ(fan[i][k].fraction, alone[k].fraction);
              EXPECT_NEAR(fan[i][k].point.x, alone[k].point.x, 1e-5f);
              EXPECT_NEAR(fan[i][k].point.y, alone[k].point.y, 1e-5f);
            }
            hits += static_cast<int>(alone.size());
          }
        }
      }
    }
  }
  // Guards against an empty pass: two implementations that both found nothing would agree
  // everywhere above.
  EXPECT_GT(hits, 1000);
}

// One point to probe and the names of the objects expected there, in the order the query returns
// them.
struct TapCase {
  std::string name;
  Vec2 point;
  std::vector<std::string> hits;
};
// GoogleTest finds this by argument-dependent lookup and prints the case's name in place of its
// raw bytes.
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }


class TapRay : public ::testing::TestWithParam<TapCase> {};

TEST_P(TapRay, HitsEveryColliderHoldingThePoint) {
  const TapCase& c = GetParam();
  PhysicsScene scene;
  GameObject* enemy = scene.runtime.CreateObject("enemy");
  enemy->GetTransform().SetPosition({0.0f, 0.0f, 10.0f});  // depth does not matter in the plane
  enemy->AddComponent<CircleCollider>()->SetRadius(1.0f);
  // Spans x from 0.6 to 1.0 and y from -0.2 to 0.2, so it overlaps the right rim of the disc and
  // its corners stick out.
  GameObject* gem = scene.Box({0.8f, 0.0f}, {0.4f, 0.4f});
  gem->SetName("gem");
  gem->GetComponent<BoxCollider>()->SetTrigger(true);
  scene.Band(Polyline({-3.0f, -2.0f}, {3.0f, -2.0f}, 12), 0.3f)->SetName("line");
  scene.Edges(Polyline({-3.0f, 2.0f}, {3.0f, 2.0f}, 2))->SetName("edges");

  std::vector<std::string> names;
  for (Collider* hit : scene.world.OverlapPoint(c.point)) names.push_back(hit->GetGameObject().Name());
  EXPECT_EQ(names, c.hits);
}

INSTANTIATE_TEST_SUITE_P(
    Queries, TapRay,
    ::testing::Values(TapCase{"InsideTheDisc", {0.0f, 0.9f}, {"enemy"}},
                      TapCase{"DiscCornerIsNotTheDisc", {0.8f, 0.8f}, {}},
                      TapCase{"DiscAndTriggerInCreationOrder", {0.9f, 0.1f}, {"enemy", "gem"}},
                      TapCase{"TriggerAlone", {0.99f, 0.19f}, {"gem"}},
                      TapCase{"InsideTheBand", {0.5f, -2.2f}, {"line"}},
                      TapCase{"JustBelowTheBand", {0.5f, -2.35f}, {}},
                      TapCase{"EdgesHaveNoInside", {0.5f, 2.0f}, {}},
                      TapCase{"EmptySpace", {2.5f, 1.0f}, {}}),
    [](const auto& info) { return info.param.name; });

}  // namespace
}  // namespace engine
