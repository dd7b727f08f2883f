// Tests of a drawn line: its points, its life and collapse in ticks, pause, debris, removal, and a
// solid that always equals the one built from scratch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MySingletonParent.h"
#include "game/core/MyUtils.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/lines/LineParentScript.h"
#include "game/play/lines/LineScript.h"
#include "game/play/lines/LineTemplates.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec3;
using LINE_STATE = LineScript::LINE_STATE;

// One frame of 0.02 s is one tick of the line's timers (a tick waits 0.01 s).
constexpr double kFrame = 0.02;
// A timer counts in the frame's routine phase, after the line's Update has looked at it, so a
// timer of 2 ticks started in one frame's Update is seen out on the third frame after.
constexpr int kCollapseStepFrames = 3;

// A line in a scene with a play manager that only answers (disabled, so it runs no states of its
// own) and a difficulty manager whose level the test sets.
class LineLife : public ::testing::Test {
 protected:
  void SetUp() override {
    MySingletonParent::ResetForTests();
    auto* playManager = runtime.CreateObject("PlayManager")->AddComponent<PlayManagerScript>();
    playManager->SetEnabled(false);
    GameObject* difficultyObject = runtime.CreateObject("DifficultyManager");
    difficulty = difficultyObject->AddComponent<DifficultyManagerScript>();
    difficulty->SetEnabled(false);
    playManager->SetCurrentDifficultyManager(difficultyObject);
    def.maxTimeBeforeCollapsingTicks = 5.0f;
    def.subsequentCollapseTimeMap = engine::Curve::Constant(2.0f);
    def.minPointDifferenceToIgnore = 0.1f;
    def.lineSegmentSize = 0.05f;
    def.selfDestructTime = 0.1f;
  }
  void TearDown() override { MySingletonParent::ResetForTests(); }

  // A line as the manager leaves it: made, started, listening.
  void MakeLine() {
    root = runtime.Instantiate(LineTemplate(def));
    line = root->GetComponentInChildren<LineScript>();
    debris = line->debriParticles;
    debris->SetActive(false);
    Frames(1);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) runtime.Frame(kFrame);
  }
  // n stored points half a unit apart along x, from x = 0.
  void Points(int n) {
    for (int i = 0; i < n; ++i) line->AddPoint.Raise({0.5f * static_cast<float>(i), 0.0f, 0.0f});
  }
  // Frames until the line child is gone (or the limit), counted.
  int FramesUntilLineGone(int limit) {
    for (int i = 1; i <= limit; ++i) {
      Frames(1);
      if (!line) return i;
    }
    return -1;
  }

  engine::Runtime runtime;
  DifficultyManagerScript* difficulty = nullptr;
  LineTemplateDef def;
  // Handles: the line's objects are destroyed under the test.
  engine::Ref<GameObject> root;
  engine::Ref<LineScript> line;
  engine::Ref<GameObject> debris;
};

TEST_F(LineLife, StartsListeningAtTheRootsOrigin) {
  root = runtime.Instantiate(LineTemplate(def));
  line = root->GetComponentInChildren<LineScript>();
  line->GetTransform().SetPosition({3, 4, 0});
  EXPECT_FALSE(line->AddPoint.HasHandlers());  // before its first frame, a drag is dropped
  Frames(1);
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::CAN_START_CONSTRUCTING);
  EXPECT_TRUE(line->AddPoint.HasHandlers());
  EXPECT_TRUE(line->DargDone.HasHandlers());
  EXPECT_EQ(line->GetTransform().Position(), Vec3(0, 0, 0));
}

TEST_F(LineLife, StoresPointsFarEnoughApartInTheDrawingPlane) {
  MakeLine();
  line->AddPoint.Raise({1, 1, 0});
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::CONSTRUCTING);
  EXPECT_EQ(line->CurrentElapsedTime(), 5.0f);
  line->AddPoint.Raise({1.05f, 1.05f, 0});  // 0.07 away
  line->AddPoint.Raise({1, 1, 3});           // depth does not count
  line->AddPoint.Raise({1.1f, 1, 0});        // exactly the minimum is stored
  line->AddPoint.Raise({1.1f, 1.5f, 0});
  EXPECT_EQ(line->TouchPoints3D(), (std::vector<Vec3>{{1, 1, 0}, {1.1f, 1, 0}, {1.1f, 1.5f, 0}}));
  ASSERT_TRUE(line->OnRequestLinePoints.HasHandlers());
  EXPECT_EQ(line->OnRequestLinePoints.Raise(), line->TouchPoints3D());
}

TEST_F(LineLife, LivesItsTicksThenCollapsesFromTheStartWithDebris) {
  MakeLine();
  Points(4);
  auto* particles = debris->GetComponent<engine::ParticleSystem>();
  auto* collider = line->GetComponent<engine::MeshCollider>();
  EXPECT_EQ(collider->Curve().size(), line->SmoothedPoints().size());
  line->DargDone.Raise();
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COMPLETED_CONSTRUCTING);

  Frames(5);  // five ticks: the timer is out, seen on the next frame
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COMPLETED_CONSTRUCTING);
  EXPECT_FALSE(debris->ActiveSelf());
  Frames(1);
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  EXPECT_TRUE(debris->ActiveSelf());
  EXPECT_TRUE(particles->IsPlaying());

  // Every interval the first point goes and the debris moves to where it was.
  for (int removed = 1; removed <= 2; ++removed) {
    Frames(kCollapseStepFrames - 1);
    EXPECT_EQ(line->TouchPoints3D().size(), 5u - static_cast<std::size_t>(removed));
    Frames(1);
    EXPECT_EQ(line->TouchPoints3D().size(), 4u - static_cast<std::size_t>(removed));
    EXPECT_EQ(debris->GetTransform().Position(), Vec3(0.5f * static_cast<float>(removed - 1), 0, 0));
    EXPECT_EQ(collider->Curve().front(), engine::Vec2(0.5f * static_cast<float>(removed), 0));
  }
  // Fewer than two points left: the line child goes, the debris plays out on its own.
  Frames(kCollapseStepFrames);
  EXPECT_FALSE(line);
  EXPECT_TRUE(debris);
  EXPECT_FALSE(particles->IsPlaying());
  EXPECT_TRUE(root);
  for (int i = 0; i < 200 && root; ++i) Frames(1);
  EXPECT_FALSE(root);
}

TEST_F(LineLife, ALineWithoutPointsGoesOneIntervalAfterItsDragWithoutDebris) {
  MakeLine();
  line->DargDone.Raise();
  Frames(1);
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  EXPECT_FALSE(debris->ActiveSelf());
  EXPECT_EQ(FramesUntilLineGone(10), kCollapseStepFrames);
  EXPECT_FALSE(debris->ActiveSelf());
}

TEST_F(LineLife, AOnePointLineHasNoSolidAndGoesOneIntervalAfterItsLife) {
  MakeLine();
  Points(1);
  EXPECT_EQ(line->SolidMesh()->VertexCount(), 0u);
  EXPECT_EQ(line->GetComponent<engine::MeshRenderer>()->GetMesh(), nullptr);
  EXPECT_TRUE(line->GetComponent<engine::MeshCollider>()->Curve().size() < 2);
  Frames(6);
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  EXPECT_EQ(FramesUntilLineGone(10), kCollapseStepFrames);
}

TEST_F(LineLife, PauseFreezesLifeAndCollapse) {
  MakeLine();
  Points(5);
  Frames(2);
  runtime.GetTime().SetTimeScale(0.0f);
  Frames(50);
  EXPECT_EQ(line->CurrentElapsedTime(), 3.0f);
  runtime.GetTime().SetTimeScale(1.0f);
  Frames(4);
  ASSERT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  Frames(kCollapseStepFrames);
  ASSERT_EQ(line->TouchPoints3D().size(), 4u);
  runtime.GetTime().SetTimeScale(0.0f);
  Frames(50);
  EXPECT_EQ(line->TouchPoints3D().size(), 4u);
  EXPECT_TRUE(line);
  EXPECT_TRUE(root);
}

TEST_F(LineLife, CollapseIntervalFollowsTheDifficultyLevel) {
  def.subsequentCollapseTimeMap = engine::Curve::Linear(0.0f, 6.0f, 5.0f, 1.0f);
  MakeLine();
  EXPECT_EQ(line->subsequentCollapseTimeInterval, 6.0f);
  difficulty->currentDifficultyLevel = 4.0f;
  Frames(1);
  EXPECT_FLOAT_EQ(line->subsequentCollapseTimeInterval, 2.0f);
}

TEST_F(LineLife, ALateDragEndWhileCollapsingWaitsForTheIntervalThenCollapsesAgain) {
  MakeLine();
  Points(6);
  Frames(6);
  ASSERT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  line->DargDone.Raise();
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COMPLETED_CONSTRUCTING);
  Frames(kCollapseStepFrames);  // the running interval is out; back with a fresh one
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  EXPECT_EQ(line->TouchPoints3D().size(), 6u);
  Frames(kCollapseStepFrames);
  EXPECT_EQ(line->TouchPoints3D().size(), 5u);
}

// The solid kept between events must be exactly the one smoothing and building from all points
// gives, while the line grows at its end and collapses at its start, and when its settings
// change on the way.
TEST_F(LineLife, SolidAlwaysEqualsTheOneBuiltFromScratch) {
  def.maxTimeBeforeCollapsingTicks = 40.0f;
  def.subsequentCollapseTimeMap = engine::Curve::Constant(1.0f);
  MakeLine();
  auto* collider = line->GetComponent<engine::MeshCollider>();
  engine::Random random(7);
  Vec3 pen{-3, 0, 0};
  std::size_t mostRenderers = 0;
  for (int frame = 0; frame < 160 && line; ++frame) {
    if (frame == 90) line->lineSegmentSize = 0.08f;
    if (frame == 100) line->yExtrusion = 0.3f;
    const int moves = frame < 120 ? random.Range(1, 4) : 0;
    for (int m = 0; m < moves; ++m) {
      const float angle = random.Range(-1.2f, 1.2f);
      const float step = random.Range(0.02f, 0.5f);
      pen += Vec3{std::cos(angle) * step, std::sin(angle) * step, 0};
      line->AddPoint.Raise(pen);
    }
    Frames(1);
    if (!line || line->TouchPoints3D().size() < 2) continue;
    SCOPED_TRACE(frame);
    const std::vector<Vec3> smoothed = MyUtils::LineSmoother::SmoothLine(line->TouchPoints3D(), line->lineSegmentSize);
    ASSERT_EQ(line->SmoothedPoints(), smoothed);
    const engine::MeshPtr expected = MyUtils::BuildMesh(smoothed, line->zExtrusion, line->yExtrusion);
    const engine::MeshPtr actual = line->SolidMesh();
    ASSERT_EQ(actual->Vertices(), expected->Vertices());
    ASSERT_EQ(actual->Normals(), expected->Normals());
    ASSERT_EQ(actual->UVs(), expected->UVs());
    ASSERT_EQ(actual->Triangles(), expected->Triangles());
    ASSERT_EQ(collider->Curve(), MyUtils::GetSmoothedPointsIn2D(line->TouchPoints3D(), line->lineSegmentSize));
    ASSERT_EQ(collider->Thickness(), line->yExtrusion);
    mostRenderers = std::max(mostRenderers, line->GetGameObject().GetComponents<engine::MeshRenderer>().size());
  }
  EXPECT_EQ(line->CurrentLineState(), LINE_STATE::COLLAPSING);
  EXPECT_GE(mostRenderers, 3u);  // long enough to be drawn in several pieces
}

TEST(LineParent, CountsDownOnlyOnceItHoldsOneChild) {
  engine::Runtime runtime;
  engine::Ref<GameObject> root = runtime.CreateObject("Line");
  auto* parent = root->AddComponent<LineParentScript>();
  parent->selfDestructTime = 0.5f;
  parent->speed = 2.0f;
  GameObject* first = runtime.CreateObject("A", root.Get());
  runtime.CreateObject("B", root.Get())->SetActive(false);  // inactive children count too
  for (int i = 0; i < 10; ++i) runtime.Frame(0.1);
  EXPECT_EQ(parent->CurrentTime(), 0.0f);
  runtime.Destroy(first);
  runtime.Frame(0.1);
  runtime.Frame(0.1);
  EXPECT_TRUE(root);
  runtime.Frame(0.1);
  EXPECT_FALSE(root);
}

}  // namespace
}  // namespace game
