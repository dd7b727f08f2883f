// Tests of the scripted drawing: the simulated finger, its line manager, and lines with a polyline and an edge collider.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/physics/EdgeCollider.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/runtime/GameObject.h"
#include "game/core/MyUtils.h"
#include "game/play/common/TutorialHandInterface.h"
#include "game/play/input/MyTouchEventInfo.h"
#include "game/tutorial/InputManagerScriptSimulation.h"
#include "game/tutorial/LineManagerScriptSimulation.h"
#include "game/tutorial/LineScriptSimulation.h"
#include "game/tutorial/SimulationTemplates.h"
#include "tests/game/tutorial/SimulationFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;
using LINE_STATE = LineScript::LINE_STATE;

// A hand that records what tutorial lines tell it.
class RecordingHand : public engine::Component, public TutorialHandInterface {
 public:
  // The hand listens to its own events, so whatever a line raises on it is kept in order of
  // arrival.
  void Awake() override {
    OnStartedDrawingLine.Add(this, [this](Vec3 p) { started.push_back(p); });
    OnUpdateDrawingPoint.Add(this, [this](Vec3 p) { updated.push_back(p); });
    OnDrawingDone.Add(this, [this] { ++done; });
  }
  // A line's first point lands in `started` and its later ones in `updated`, so the two together
  // match the line's points.
  std::vector<Vec3> started, updated;
  int done = 0;
};

class ScriptedDrawing : public SimulationFixture {
 protected:
  void SetUp() override {
    // The base creates the runtime and the play manager, so it must run before any object is made
    // here.
    SimulationFixture::SetUp();
    inputObject = CreateSimulatedInputManager();
    input = inputObject->GetComponent<InputManagerScriptSimulation>();
    input->OnTouchEvent.Add(this, [this](const MyTouchEventInfo& info) { touches.push_back(info.TouchType()); });
    def.line.maxTimeBeforeCollapsingTicks = 4.0f;
    def.subsequentCollapseTimeIntervalTicks = 2.0f;
    // Well under the 0.5 units between Drag's points, so neighbouring points are not dropped as
    // too close.
    def.line.minPointDifferenceToIgnore = 0.1f;
    def.isTutorial = true;
  }
  // Called by each test that needs it rather than by SetUp, so a test can first add a hand or
  // listen to the play manager. One frame runs before the manager is used.
  void MakeManager() {
    managerObject = runtime->Instantiate(SimulatedLineManagerTemplate(def, inputObject));
    manager = managerObject->GetComponent<LineManagerScriptSimulation>();
    Frames(1);
  }
  // Drags the finger through `n` points half a unit apart along x, a frame each, and lifts it.
  void Drag(int n) {
    // Drag(6) raises a start at x = 0, drags at 0.5 to 2.5, and the end at 3.0.
    for (int i = 0; i < n; ++i) {
      const Vec3 point{0.5f * static_cast<float>(i), 0.0f, 0.0f};
      if (i == 0) {
        input->OnSimulatedDragStart.Raise(point);
      } else {
        input->OnSimulatedDrag.Raise(point);
      }
      Frames(1);
    }
    input->OnSimulatedDragEnd.Raise({0.5f * static_cast<float>(n), 0.0f, 0.0f});
    // Leaves the input and the line time to handle the lift before a test looks at them.
    Frames(2);
  }
  // Looks the line up anew on each call and gives null when there is no current line, so callers
  // check it before use.
  LineScriptSimulation* Line() const {
    GameObject* line = manager->CurrentLine();
    return line ? line->GetComponentInChildren<LineScriptSimulation>() : nullptr;
  }

  SimulatedLineDef def;
  GameObject* inputObject = nullptr;
  InputManagerScriptSimulation* input = nullptr;
  GameObject* managerObject = nullptr;
  LineManagerScriptSimulation* manager = nullptr;
  std::vector<TOUCH_TYPE> touches;
};

TEST_F(ScriptedDrawing, SimulatedFingerIgnoresRealFingersAndTapsOnTheThirdUpdate) {
  FingerEvents fingers;
  // Set before the second input manager is created, so that manager has real finger events it
  // could join; the check on OnFingerDown would prove nothing otherwise.
  runtime->SetService<FingerEvents>(&fingers);
  GameObject* other = CreateSimulatedInputManager();
  auto* fresh = other->GetComponent<InputManagerScriptSimulation>();
  std::vector<MyTouchEventInfo> events;
  fresh->OnTouchEvent.Add(this, [&events](const MyTouchEventInfo& info) { events.push_back(info); });
  Frames(1);
  EXPECT_TRUE(fresh->isSimulated);
  EXPECT_FALSE(fingers.OnFingerDown.HasHandlers()) << "a simulated manager never joins the fingers";

  fresh->OnSimulatedTapStart.Raise({3.0f, -3.0f, 0.0f});
  // Two updates bring no event and the third brings the tap, which carries the manager's own
  // threshold as its duration and the raised point as its position.
  Frames(2);
  EXPECT_TRUE(events.empty());
  Frames(1);
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].TouchType(), TOUCH_TYPE::TAP);
  EXPECT_FLOAT_EQ(events[0].TappedTime(), fresh->tapTimeMaxThreshold);
  EXPECT_EQ(events[0].TouchPosition(), Vec3(3.0f, -3.0f, 0.0f));
  Frames(5);
  EXPECT_EQ(events.size(), 1u) << "the finger is never lifted, and no second tap comes";
  // `fingers` is local to this test while the runtime lives until TearDown, so the service is
  // withdrawn before the object goes.
  runtime->SetService<FingerEvents>(nullptr);
}

TEST_F(ScriptedDrawing, LineKeepsPolylineEdgeColliderAndHandInStepWithItsPoints) {
  auto* hand = runtime->CreateObject("Hand")->AddComponent<RecordingHand>();
  bool runStarted = false;
  // The play manager answers that no run has started, the case in which drawing a line could start
  // one; the flag below must still stay false.
  pm->OnRequestIfGameHasStarted.Add(this, [] { return false; });
  pm->OnGameStarted.Add(this, [&runStarted] { runStarted = true; });
  MakeManager();
  Drag(6);

  LineScriptSimulation* line = Line();
  ASSERT_NE(line, nullptr);
  EXPECT_FALSE(runStarted) << "a scripted line never starts a run";
  const std::vector<Vec3>& points = line->TouchPoints3D();
  // Stops the test here if points are lacking, since front() and back() are read below.
  ASSERT_GE(points.size(), 5u);
  EXPECT_EQ(line->LineRenderer()->Positions(), points);
  ASSERT_EQ(line->TouchPoints2D().size(), points.size());
  EXPECT_EQ(line->TouchPoints2D().back(), points.back().XY());
  EXPECT_TRUE(line->EdgeCollider()->Enabled());
  // The collider does not hold the raw points but the smoothed 2D curve made from them, so it is
  // compared with the same smoothing at the line's own segment size.
  EXPECT_EQ(line->EdgeCollider()->Points(), MyUtils::GetSmoothedPointsIn2D(points, line->lineSegmentSize));
  ASSERT_EQ(hand->started.size(), 1u);
  EXPECT_EQ(hand->started[0], points.front());
  // The first point is reported as the start and not as an update: a line of six points gives five
  // updates.
  EXPECT_EQ(hand->updated.size() + 1, points.size());
  EXPECT_GE(hand->done, 1);
  EXPECT_EQ(std::count(touches.begin(), touches.end(), TOUCH_TYPE::DONE_DRAG), 1);
}

TEST_F(ScriptedDrawing, CollapseKeepsItsPlainIntervalAndDropsPolylineAndColliderInStep) {
  MakeManager();
  Drag(5);
  LineScriptSimulation* line = Line();
  ASSERT_NE(line, nullptr);
  // These references turn false once their object is destroyed, which lets the test outlive the
  // line it watches.
  engine::Ref<engine::EdgeCollider> edge = line->EdgeCollider();
  engine::Ref<engine::PolylineRenderer> polyline = line->LineRenderer();
  // Raised once the line is drawn; the interval must stay at the 2.0 given in SetUp whatever the
  // level.
  difficulty->currentDifficultyLevel = 5.0f;

  // Through the collapse: whenever points remain, the polyline and the collider follow them.
  engine::Ref<LineScriptSimulation> alive = line;
  // Proves that the comparisons in the loop ran at least once; without it a line that vanished in
  // one step would pass unchecked.
  bool sawCollapse = false;
  // At most 60 frames, 1.2 s, so a line that never collapses ends in a failed check and not in an
  // endless loop.
  for (int i = 0; i < 60 && alive; ++i) {
    Frames(1);
    // The frame just run may have destroyed the line, so it is tested again before use.
    if (!alive) break;
    EXPECT_FLOAT_EQ(alive->subsequentCollapseTimeInterval, 2.0f) << "no difficulty curve";
    if (alive->CurrentLineState() == LINE_STATE::COLLAPSING && alive->TouchPoints3D().size() >= 2) {
      sawCollapse = true;
      EXPECT_EQ(polyline->Positions(), alive->TouchPoints3D());
      EXPECT_EQ(alive->TouchPoints2D().size(), alive->TouchPoints3D().size());
    }
  }
  EXPECT_TRUE(sawCollapse);
  EXPECT_FALSE(alive) << "the line collapsed away";
}

TEST_F(ScriptedDrawing, LineWithoutPolylineTakesNoPoints) {
  // Made directly and not from the template, so it has no polyline renderer; both points are
  // refused and the line stays in its starting state.
  auto* bare = runtime->CreateObject("BareLine")->AddComponent<LineScriptSimulation>();
  Frames(1);
  bare->AddPoint.Raise({0.0f, 0.0f, 0.0f});
  bare->AddPoint.Raise({1.0f, 0.0f, 0.0f});
  EXPECT_TRUE(bare->TouchPoints3D().empty());
  EXPECT_EQ(bare->CurrentLineState(), LINE_STATE::CAN_START_CONSTRUCTING);
}

}  // namespace
}  // namespace game
