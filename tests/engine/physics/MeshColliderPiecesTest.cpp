// Tests that a line band updated piece by piece leaves the same fixtures as one built from scratch, after any edits.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "PhysicsScene.h"

namespace engine {
namespace {

using physics_test::PhysicsScene;

using Curve = std::vector<Vec2>;

// A wavy stroke drawn left to right, `count` points 0.1 apart along x.
Curve Stroke(int count, int from = 0) {
  Curve curve;
  for (int i = from; i < from + count; ++i) {
    const float x = 0.1f * static_cast<float>(i);
    curve.push_back({x, 0.8f * std::sin(0.37f * x) + 0.05f * std::cos(3.1f * x)});
  }
  return curve;
}

// One SetBand on the line: the curve and thickness it gets, made from the previous ones.
struct Edit {
  std::function<void(Curve&, float&)> apply;
  bool syncAfter = true;  // false: the next edit comes before the world sees this one
};

struct EditSequence {
  std::string name;
  Curve start;
  float thickness = 0.1f;
  std::vector<Edit> edits;
  Vec3 position{};
  float turnDegrees = 0.0f;
  Vec3 scale{1.0f, 1.0f, 1.0f};
};
void PrintTo(const EditSequence& c, std::ostream* os) { *os << c.name; }

Edit Append(int count) {
  return {[count](Curve& c, float&) {
    const int next = static_cast<int>(std::lround(c.empty() ? 0.0f : c.back().x / 0.1f)) + 1;
    const Curve more = Stroke(count, next);
    c.insert(c.end(), more.begin(), more.end());
  }};
}
Edit DropFirst(int count, bool moveNewFirst = true) {
  return {[count, moveNewFirst](Curve& c, float&) {
    c.erase(c.begin(), c.begin() + std::min<std::ptrdiff_t>(count, static_cast<std::ptrdiff_t>(c.size())));
    // The way a collapsing line's new first piece of curve moves.
    if (moveNewFirst) {
      for (std::size_t i = 0; i < std::min<std::size_t>(3, c.size()); ++i) c[i].y += 0.02f;
    }
  }};
}
Edit DropLast(int count) {
  return {[count](Curve& c, float&) { c.resize(c.size() - std::min<std::size_t>(static_cast<std::size_t>(count), c.size())); }};
}
Edit Move(std::size_t index, Vec2 by) {
  return {[index, by](Curve& c, float&) {
    if (index < c.size()) c[index] = c[index] + by;
  }};
}
Edit Thickness(float t) {
  return {[t](Curve&, float& thickness) { thickness = t; }};
}
Edit Unsynced(Edit e) {
  e.syncAfter = false;
  return e;
}

class MeshColliderPieces : public ::testing::TestWithParam<EditSequence> {};

// After every edit the world holds the same fixtures (shapes, seam data, material) as a line
// built once from the same curve.
TEST_P(MeshColliderPieces, LeaveTheFixturesOfABuildFromScratch) {
  const EditSequence& c = GetParam();
  auto place = [&](GameObject* object) {
    object->GetTransform().SetPosition(c.position);
    object->GetTransform().SetRotation(Quat::AngleAxis(c.turnDegrees, Vec3::Forward()));
    object->GetTransform().SetLocalScale(c.scale);
  };
  PhysicsScene scene;
  const PhysicsMaterial material{0.3f, 0.2f, 1.0f};
  GameObject* line = scene.Band(c.start, c.thickness, material);
  place(line);
  auto* collider = line->GetComponent<MeshCollider>();
  Curve curve = c.start;
  float thickness = c.thickness;
  (void)scene.world.FixtureOutlines(*collider);

  for (std::size_t step = 0; step < c.edits.size(); ++step) {
    c.edits[step].apply(curve, thickness);
    collider->SetBand(curve, thickness);
    if (!c.edits[step].syncAfter) continue;
    scene.Frames(1);
    // The reference line is built in the same world (one runtime at a time) and thrown away
    // with the next frame.
    GameObject* rebuilt = scene.Band(curve, thickness, material);
    place(rebuilt);
    const std::vector<FixtureOutline> expected = scene.world.FixtureOutlines(*rebuilt->GetComponent<MeshCollider>());
    const std::vector<FixtureOutline> actual = scene.world.FixtureOutlines(*collider);
    scene.runtime.Destroy(rebuilt);
    ASSERT_EQ(actual.size(), expected.size()) << "after edit " << step << " of " << curve.size() << " points";
    for (std::size_t i = 0; i < actual.size(); ++i) {
      ASSERT_EQ(actual[i], expected[i]) << "fixture " << i << " (segment " << expected[i].pathSegment << ") after edit " << step;
    }
  }
}

std::vector<Edit> Repeat(int times, const std::vector<Edit>& pattern) {
  std::vector<Edit> edits;
  for (int i = 0; i < times; ++i) edits.insert(edits.end(), pattern.begin(), pattern.end());
  return edits;
}

// Seeded random edits of every kind, some of them piling up before the world sees them.
std::vector<Edit> Shuffled(unsigned seed, int count) {
  std::mt19937 random(seed);
  std::vector<Edit> edits;
  for (int i = 0; i < count; ++i) {
    Edit e;
    switch (random() % 6) {
      case 0: e = Append(1 + static_cast<int>(random() % 5)); break;
      case 1: e = Append(100 + static_cast<int>(random() % 200)); break;
      case 2: e = DropFirst(1 + static_cast<int>(random() % 4), random() % 2 == 0); break;
      case 3: e = DropLast(1 + static_cast<int>(random() % 30)); break;
      case 4: e = Move(random() % 600, {0.0f, 0.05f}); break;
      default: e = Move(random() % 600, {0.001f, 0.0f}); break;  // closer than two slops to a neighbour
    }
    e.syncAfter = random() % 3 != 0;
    edits.push_back(e);
  }
  return edits;
}

// A curve with an upright step (a wall edge, not a quad) and twin points.
Curve Awkward() {
  Curve curve = Stroke(300);
  curve[140] = {curve[139].x, curve[139].y + 0.5f};
  curve[200] = curve[199] + Vec2{0.002f, 0.0f};
  return curve;
}

INSTANTIATE_TEST_SUITE_P(
    EditSequences, MeshColliderPieces,
    ::testing::Values(
        EditSequence{"PointsAppendedOneAtATimeAcrossPieces", Stroke(2), 0.1f, Repeat(300, {Append(1)})},
        EditSequence{"CollapsingFromTheStartWhileDrawing", Stroke(600), 0.1f, Repeat(150, {DropFirst(1), Append(1)})},
        EditSequence{"CollapseAndAppendBeforeOneStep", Stroke(500), 0.1f,
                     Repeat(40, {Unsynced(DropFirst(2)), Unsynced(Append(3)), Append(1)})},
        EditSequence{"CollapsedToNothingAndDrawnAgain", Stroke(260), 0.1f,
                     {DropFirst(100), DropFirst(100), DropFirst(59), DropFirst(1), Append(1), Append(300), DropFirst(3)}},
        EditSequence{"EditsInTheMiddle", Stroke(700), 0.1f,
                     {Move(300, {0.0f, 0.1f}), Move(128, {0.0f, -0.1f}), Move(127, {0.05f, 0.0f}), Move(0, {0.0f, 0.2f}),
                      Move(699, {0.0f, 0.2f}), Unsynced(Move(10, {0.0f, 0.1f})), Move(650, {0.0f, 0.1f})}},
        EditSequence{"ShrunkFromTheEndAndRegrown", Stroke(600), 0.1f,
                     {DropLast(1), DropLast(127), DropLast(300), Append(500), DropLast(171), DropFirst(129, false)}},
        EditSequence{"ThicknessChangedToABareCurveAndBack", Stroke(400), 0.1f,
                     {Append(5), Thickness(0.0f), Append(200), DropFirst(2), Thickness(0.3f), Append(1), Thickness(-1.0f),
                      Append(1), Thickness(0.1f), DropFirst(1)}},
        EditSequence{"UprightStepsAndTwinPoints", Awkward(), 0.1f,
                     {DropFirst(1), Append(2), Move(139, {0.0f, 0.0f}), DropFirst(139), Move(1, {0.0f, 0.003f}),
                      DropFirst(1), Append(128)}},
        EditSequence{"RandomEditsOnATurnedGrownLine", Stroke(500), 0.1f, Shuffled(7, 120), Vec3{3.0f, -2.0f, 0.0f}, 30.0f,
                     Vec3{1.5f, 0.75f, 1.0f}},
        EditSequence{"RandomEdits", Stroke(300), 0.1f, Shuffled(11, 200)}),
    [](const ::testing::TestParamInfo<EditSequence>& info) { return info.param.name; });

}  // namespace
}  // namespace engine
