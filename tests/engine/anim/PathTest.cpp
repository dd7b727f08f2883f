// Tests of the smooth paths: Catmull-Rom and Bezier samples at the ends, halfway and at an even
// pace, and finding a named path in the scene.
#include <gtest/gtest.h>

#include "engine/anim/BezierSpline.h"
#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/NamedPath.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Compares each axis by itself, and what names the sample in the message, since a failure would
// otherwise point to these shared lines.
void ExpectNear(Vec3 actual, Vec3 expected, float tolerance, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
  EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

TEST(CatmullRomPath, SamplesByLengthThroughItsPoints) {
  // Legs of 1 and 9: half the length is at x = 5, which a per-leg parameter would put at 1.
  const CatmullRomPath line({{0, 0, 0}, {1, 0, 0}, {10, 0, 0}});
  ExpectNear(line.PointAt(0.0f), {0, 0, 0}, 1e-5f, "start");
  // The tolerance is wider here than at the ends, which must hit the first and last points almost
  // exactly.
  ExpectNear(line.PointAt(0.5f), {5, 0, 0}, 0.02f, "half");
  ExpectNear(line.PointAt(1.0f), {10, 0, 0}, 1e-5f, "end");
  EXPECT_NEAR(line.Length(), 10.0f, 0.01f);
  // Three points make two legs, and each takes half of the parameter whatever its length. So 0.5
  // is the middle point at x = 1, although that is only a tenth of the way.
  ExpectNear(line.PointAtParameter(0.5f), {1, 0, 0}, 1e-5f, "the parameter passes the middle point halfway");

  const CatmullRomPath arch({{-2, 0, 0}, {0, 2, 0}, {2, 0, 0}});
  ExpectNear(arch.PointAt(0.5f), {0, 2, 0}, 1e-3f, "a symmetric arch peaks halfway");
  // The straight chord from (-2, 0) to (0, 2) is at y = 1 in its middle, so a value above 1 means
  // that the path bulges outwards.
  EXPECT_GT(arch.PointAt(0.25f).y, 1.0f) << "smooth, not a straight chord";
  ExpectNear(arch.PointAt(-1.0f), {-2, 0, 0}, 1e-5f, "clamped below");
  ExpectNear(arch.PointAt(7.0f), {2, 0, 0}, 1e-5f, "clamped above");
}

TEST(CatmullRomPath, FewPointsStillAnswer) {
  // A path without points answers with the zero vector.
  EXPECT_EQ(CatmullRomPath().PointAt(0.5f), (Vec3{}));
  // Two equal points make a path of no length, which leaves nothing to divide by when sampling by
  // length. The answer must still be the point itself.
  EXPECT_EQ(CatmullRomPath({{3, 4, 0}, {3, 4, 0}}).PointAt(0.5f), (Vec3{3, 4, 0})) << "repeats collapse";
  ExpectNear(CatmullRomPath({{0, 0, 0}, {0, 4, 0}}).PointAt(0.25f), {0, 1, 0}, 1e-4f, "two points: a line");
}

TEST(NamedPath, IsFoundByNameAndSampledInTheWorld) {
  Runtime runtime;
  GameObject* holder = runtime.CreateObject("paths");
  holder->GetTransform().SetPosition({10, 0, 0});
  // The points are local to the holder at x = 10, so the samples below come out at 10, 12 and 14.
  holder->AddComponent<NamedPath>("DRAW_FIRST_LINE", std::vector<Vec3>{{0, 0, 0}, {4, 0, 0}});
  GameObject* hidden = runtime.CreateObject("hidden");
  hidden->AddComponent<NamedPath>("DRAW_SECOND_LINE", std::vector<Vec3>{{0, 0, 0}, {1, 0, 0}});
  hidden->SetActive(false);

  // The result may be empty, and the star reads it without a check, so these lines rely on the
  // path being found. The last two checks cover an inactive holder and a name that no path has.
  ExpectNear(*NamedPath::PointOnPath("DRAW_FIRST_LINE", 0.0f), {10, 0, 0}, 1e-5f, "start");
  ExpectNear(*NamedPath::PointOnPath("DRAW_FIRST_LINE", 0.5f), {12, 0, 0}, 1e-3f, "half");
  ExpectNear(*NamedPath::PointOnPath("DRAW_FIRST_LINE", 1.0f), {14, 0, 0}, 1e-5f, "end");
  EXPECT_FALSE(NamedPath::PointOnPath("DRAW_SECOND_LINE", 0.5f)) << "inactive paths are not found";
  EXPECT_FALSE(NamedPath::PointOnPath("WHOLE_PATH", 0.5f));
}

TEST(BezierSpline, SamplesByLengthAcrossCurvesOfDifferentLength) {
  Runtime runtime;
  GameObject* object = runtime.CreateObject("spline");
  // Two straight curves, 1 and 9 long, with their handles on the line at thirds.
  auto* spline = object->AddComponent<BezierSpline>(std::vector<Vec3>{
      {0, 0, 0}, {1 / 3.0f, 0, 0}, {2 / 3.0f, 0, 0}, {1, 0, 0}, {4, 0, 0}, {7, 0, 0}, {10, 0, 0}});
  // Neighbouring curves share their joint, so the first takes four points and each further one
  // three: 4 + 3 = 7 points for two curves.
  EXPECT_EQ(spline->CurveCount(), 2);
  ExpectNear(spline->PointAt(0.0f), {0, 0, 0}, 1e-5f, "start");
  ExpectNear(spline->PointAt(0.5f), {5, 0, 0}, 1e-3f, "half the length");
  ExpectNear(spline->PointAt(1.0f), {10, 0, 0}, 1e-5f, "end");
  // Each curve takes half of the parameter, so 0.5 is the joint at x = 1, while half the length is
  // at x = 5.
  ExpectNear(spline->PointAtParameter(0.5f), {1, 0, 0}, 1e-5f, "half the parameter: the joint");
  ExpectNear(spline->DirectionAt(0.7f), {1, 0, 0}, 1e-4f, "direction of travel");

  // One arched curve, symmetric: its middle is halfway along.
  spline->SetControlPoints({{0, 0, 0}, {0, 1, 0}, {2, 1, 0}, {2, 0, 0}});
  // The middle of a cubic curve is (p0 + 3 p1 + 3 p2 + p3) / 8, here x = (6 + 2) / 8 = 1 and y =
  // (3 + 3) / 8 = 0.75. Lengths measured on the old points would put the sample elsewhere, so they
  // must not outlive the change.
  ExpectNear(spline->PointAt(0.5f), {1, 0.75f, 0}, 1e-3f, "arch middle");

  // The object moves after the points were set, so its position has to be applied when sampling
  // and not stored with the points.
  object->GetTransform().SetPosition({0, 5, 0});
  ExpectNear(spline->PointAt(1.0f), {2, 5, 0}, 1e-5f, "samples follow the object");
}

TEST(BezierSpline, IgnoresPointsBeyondTheLastWholeCurve) {
  Runtime runtime;
  // Must exist before the spline does, because the warning is logged while the component is being
  // added.
  ScopedLogCapture capture;
  auto* spline = runtime.CreateObject("spline")->AddComponent<BezierSpline>(
      std::vector<Vec3>{{0, 0, 0}, {0, 1, 0}, {1, 1, 0}, {1, 0, 0}, {5, 5, 0}});
  // Four points make one whole curve. The fifth would begin a second one that lacks two points, so
  // it is dropped with a single warning.
  EXPECT_EQ(capture.Warnings(), 1);
  EXPECT_EQ(spline->ControlPoints().size(), 4u);
  ExpectNear(spline->PointAt(1.0f), {1, 0, 0}, 1e-5f, "ends at the last whole curve");
}

}  // namespace
}  // namespace engine
