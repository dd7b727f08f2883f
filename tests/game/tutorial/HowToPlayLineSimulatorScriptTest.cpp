// Tests of the tutorial's invisible finger: sampling a path, the drag it draws, and the jump's tap.
#include <gtest/gtest.h>

#include <vector>

#include "engine/anim/NamedPath.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/tutorial/HowToPlayLineSimulatorScript.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"

namespace game {
namespace {

using engine::Vec3;
using STATE = HowToPlayLineSimulatorScript::STATE;

// The finger's calls on the simulated input, in order.
struct Call {
  // Lets the line simulator act on a bare runtime and records each simulated touch it raises as a
  // letter and a point. The fixture listens on the input before the simulator is created, so no
  // call is missed. Paths are objects found by name, and time advances in steps of a hundredth of
  // a second, which lets a test stop between two of the finger's calls and count them.
  char kind;  // 'S'tart, 'D'rag, 'E'nd, 'T'ap
  Vec3 point;
};

class InvisibleFinger : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    input = CreateSimulatedInputManager()->GetComponent<InputManagerScriptSimulation>();
    input->OnSimulatedDragStart.Add(this, [this](Vec3 p) { calls.push_back({'S', p}); });
    input->OnSimulatedDrag.Add(this, [this](Vec3 p) { calls.push_back({'D', p}); });
    input->OnSimulatedDragEnd.Add(this, [this](Vec3 p) { calls.push_back({'E', p}); });
    input->OnSimulatedTapStart.Add(this, [this](Vec3 p) { calls.push_back({'T', p}); });
    simulator = runtime.CreateObject("Finger")->AddComponent<HowToPlayLineSimulatorScript>();
    simulator->currentInputManagerScript = input;
    // One point every 0.05 seconds, which is five of the fixture's frames.
    simulator->drawInterval = 0.05f;
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }
  void AddPath(const char* name, std::vector<Vec3> points) {
    runtime.CreateObject(name)->AddComponent<engine::NamedPath>(name, std::move(points));
  }
  void Seconds(double s) {
    // The cast drops any fraction, so rounding can cost one frame of 0.01 seconds; the waits in
    // the tests leave more slack than that.
    for (int i = 0; i < static_cast<int>(s / 0.01); ++i) runtime.Frame(0.01);
  }

  engine::Runtime runtime;
  InputManagerScriptSimulation* input = nullptr;
  HowToPlayLineSimulatorScript* simulator = nullptr;
  std::vector<Call> calls;
};

TEST_F(InvisibleFinger, SamplingAccumulatesTheStepInSinglePrecision) {
  AddPath("DRAW_FIRST_LINE", {{0.0f, 0.0f, 0.0f}, {10.0f, 0.0f, 0.0f}});
  struct Case {
    float step;
    std::size_t points;
    bool reachesEnd;
  };
  // 0.25 adds up to 1 exactly; ten steps of 0.1f come to just above 1, so the end is not sampled.
  for (const Case c : {Case{0.25f, 5, true}, Case{0.1f, 10, false}, Case{0.5f, 3, true}, Case{2.0f, 1, false}}) {
    // Step 0.25 visits 0, 0.25, 0.5, 0.75 and 1, five points, while 2.0 passes 1 right after the
    // start and leaves one. The path ends at x 10, so with the offset of 1 a sampled end is
    // exactly 11.
    const std::vector<Vec3> points = HowToPlayLineSimulatorScript::SamplePath("DRAW_FIRST_LINE", c.step, {1.0f, 2.0f, 0.0f});
    ASSERT_EQ(points.size(), c.points) << "step " << c.step;
    EXPECT_EQ(points.front(), Vec3(1.0f, 2.0f, 0.0f)) << "the offset is added";
    EXPECT_EQ(points.back().x == 11.0f, c.reachesEnd) << "step " << c.step;
  }
  // An unknown name gives an empty list and no failure.
  EXPECT_TRUE(HowToPlayLineSimulatorScript::SamplePath("NO_SUCH_PATH", 0.25f, {}).empty());
  EXPECT_EQ(HowToPlayLineSimulatorScript::SamplePath("DRAW_FIRST_LINE", 0.0f, {}).size(), 1u) << "a bad step draws only the start";
}

TEST_F(InvisibleFinger, DrawsEveryPointButTheLastAndLiftsOnTheLastHalfASecondLater) {
  AddPath("DRAW_SECOND_LINE", {{0.0f, 0.0f, 0.0f}, {4.0f, 0.0f, 0.0f}});
  // On a path 4 long this puts the points at x 0, 1, 2, 3 and 4.
  simulator->pointInterval = 0.25f;
  simulator->DrawSecondLine();
  EXPECT_EQ(simulator->State(), STATE::DRAW_SECOND_LINE);
  EXPECT_EQ(simulator->drawPoints.size(), 5u);
  // Four points take about 0.2 seconds, and 0.4 more is still inside the half-second wait before
  // the lift.
  Seconds(4 * 0.05 + 0.4);
  ASSERT_EQ(calls.size(), 4u) << "a start and three drags, no end yet";
  EXPECT_EQ(calls[0].kind, 'S');
  EXPECT_EQ(calls[3].kind, 'D');
  EXPECT_EQ(calls[3].point, Vec3(3.0f, 0.0f, 0.0f));
  // Brings the total to 0.8 seconds, past the lift at about 0.7.
  Seconds(0.2);
  ASSERT_EQ(calls.size(), 5u);
  EXPECT_EQ(calls[4].kind, 'E');
  EXPECT_EQ(calls[4].point, Vec3(4.0f, 0.0f, 0.0f));
  // With the lift the simulator returns to its first state and drops its points, so nothing is
  // left over for the next line.
  EXPECT_EQ(simulator->State(), STATE::INITIALIZE);
  EXPECT_TRUE(simulator->drawPoints.empty());
}

TEST_F(InvisibleFinger, OnePointPathOnlyLiftsAndAJumpOnlyPutsTheFingerDown) {
  AddPath("DRAW_THIRD_LINE", {{1.0f, 1.0f, 0.0f}});
  // A step above 1 samples only the start. That single point is also the last one, so it is lifted
  // on without a start or a drag.
  simulator->pointInterval = 2.0f;
  simulator->DrawThirdLine();
  Seconds(0.6);
  ASSERT_EQ(calls.size(), 1u);
  EXPECT_EQ(calls[0].kind, 'E');

  calls.clear();
  simulator->MakeAJump();
  EXPECT_EQ(simulator->State(), STATE::DO_A_JUMP);
  // Longer than the half second after which a drawn line lifts, so an end would have shown by now.
  Seconds(1.0);
  ASSERT_EQ(calls.size(), 1u) << "the finger is never lifted";
  EXPECT_EQ(calls[0].kind, 'T');
  EXPECT_EQ(calls[0].point, Vec3(3.0f, -3.0f, 0.0f));
}

}  // namespace
}  // namespace game
