// Camera tests: screen and world mapping, letterboxed views, main-camera choice.
#include "engine/render/Camera.h"

#include <gtest/gtest.h>

#include "engine/render/ShapeRenderer.h"
#include "RenderFixture.h"

namespace engine {
namespace {

using testing::Near;
using testing::RenderFixture;

// Checks the camera's mapping between view pixels and world points in both directions, then what a
// letterboxed frame shows and which camera counts as main. The mapping tests move the fixture's
// shared camera and compare points through this helper, one component at a time. In a screen point
// x and y are pixels, with y growing downwards, and z is the distance from the camera. A matrix
// test at the end needs no fixture.
void ExpectVecNear(Vec3 a, Vec3 b, float tolerance = 1e-3f) {
  EXPECT_NEAR(a.x, b.x, tolerance);
  EXPECT_NEAR(a.y, b.y, tolerance);
  EXPECT_NEAR(a.z, b.z, tolerance);
}

class CameraTest : public RenderFixture {};

TEST_F(CameraTest, OrthographicMapsTheViewEdgesToTheVisibleExtent) {
  // 270 x 480 with half height 5: half width 5 * 270 / 480.
  const float halfW = 5.0f * kWidth / kHeight;
  EXPECT_NEAR(camera->Aspect(), static_cast<float>(kWidth) / kHeight, 1e-6f);
  ExpectVecNear(camera->ScreenToWorldOnPlane({0, 0}), {-halfW, 5, 0});
  ExpectVecNear(camera->ScreenToWorldOnPlane({kWidth, kHeight}), {halfW, -5, 0});
  ExpectVecNear(camera->ScreenToWorldOnPlane({135, 240}), {0, 0, 0});
  // The view is 10 units high over 480 pixels, so one unit is 48 pixels. World y points up, hence
  // the minus, and the last value is the distance to the camera.
  ExpectVecNear(camera->WorldToScreen({1, 1, 0}), {135 + 48, 240 - 48, 10});
  EXPECT_NEAR(camera->OrthographicHalfExtent().x, halfW, 1e-5f);
}

TEST_F(CameraTest, ScreenToWorldAndBackRoundTrips) {
  struct Case {
    const char* name;
    Camera::Projection projection;
    Vec3 position;
    Quat rotation;
  };
  const Case cases[] = {
      {"orthographic", Camera::Projection::ORTHOGRAPHIC, {0, 0, -10}, {}},
      {"orthographic moved and rolled", Camera::Projection::ORTHOGRAPHIC, {3, -7, -20}, Quat::Euler(0, 0, 30)},
      {"perspective", Camera::Projection::PERSPECTIVE, {0, 2, -12}, {}},
      {"perspective turned", Camera::Projection::PERSPECTIVE, {1, 0, -8}, Quat::Euler(15, -25, 5)},
  };
  const Vec2 pixels[] = {{0, 0}, {135, 240}, {10, 470}, {269, 3}};
  // The same camera serves each case, so projection, position and rotation are all set anew and
  // nothing carries over from the case before.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    camera->SetProjection(c.projection);
    cameraObject->GetTransform().SetPosition(c.position);
    cameraObject->GetTransform().SetRotation(c.rotation);
    for (Vec2 pixel : pixels) {
      for (float distance : {1.0f, 10.0f, 55.0f}) {
        const Vec3 world = camera->ScreenToWorld(pixel, distance);
        // Screen z must return the distance that was put in, so this checks depth as well as the
        // pixel. The tolerance is wider than the default, as errors of both conversions add up.
        ExpectVecNear(camera->WorldToScreen(world), {pixel.x, pixel.y, distance}, 2e-2f);
      }
      // Here the distance is not given but follows from where the pixel's ray meets the plane z =
      // 0, also for the turned cameras.
      const Vec3 onPlane = camera->ScreenToWorldOnPlane(pixel, 0.0f);
      EXPECT_NEAR(onPlane.z, 0.0f, 1e-3f);
      const Vec3 back = camera->WorldToScreen(onPlane);
      EXPECT_NEAR(back.x, pixel.x, 2e-2f);
      EXPECT_NEAR(back.y, pixel.y, 2e-2f);
    }
  }
}

TEST_F(CameraTest, LetterboxedViewMapsAndDrawsInsideTheViewOnly) {
  // A square output with a 9:16 view centred in it: black bars left and right.
  ASSERT_TRUE(render->Target().Resize(400, 400));
  // 400 * 9 / 16 gives a width of 225; the 175 pixels left over make bars of 87 and 88.
  const ViewRect view{87, 0, 225, 400};
  render->SetView(view);
  EXPECT_NEAR(camera->Aspect(), 225.0f / 400.0f, 1e-6f);
  // Pixels count from the view's own corner, not the output's: {225, 400} is the far corner of the
  // view although the output is 400 wide.
  for (Vec2 pixel : {Vec2{0, 0}, Vec2{112.5f, 200}, Vec2{225, 400}, Vec2{30, 333}}) {
    const Vec3 world = camera->ScreenToWorldOnPlane(pixel);
    const Vec3 back = camera->WorldToScreen(world);
    EXPECT_NEAR(back.x, pixel.x, 1e-2f);
    EXPECT_NEAR(back.y, pixel.y, 1e-2f);
  }
  ExpectVecNear(camera->ScreenToWorldOnPlane({225, 0}), {5.0f * 225.0f / 400.0f, 5, 0});

  auto* dot = runtime.CreateObject("Dot")->AddComponent<ShapeRenderer>();
  dot->SetCircle(0.5f);
  dot->SetColor(Color::Hex(0xFF0000));
  render->DrawFrame();
  // Read the whole output, bars included.
  render->Target().ResetView();
  const auto output = Screenshot::CaptureView(render->Target());
  ASSERT_TRUE(output);
  // 87 + 112 = 199 is the middle column of the view. At 40 pixels a unit the dot has a radius of
  // 20, so the sample lies well inside it.
  EXPECT_TRUE(Near(output->At(87 + 112, 200), {255, 0, 0}));  // the world origin, mid-view
  EXPECT_TRUE(Near(output->At(87 + 5, 5), Rgb(kClear)));        // camera clear inside the view
  EXPECT_TRUE(Near(output->At(40, 200), {0, 0, 0}));             // left bar
  EXPECT_TRUE(Near(output->At(360, 200), {0, 0, 0}));            // right bar
}

TEST_F(CameraTest, MainIsTheFirstActiveCameraMarkedMain) {
  EXPECT_EQ(Camera::Main(), camera);
  auto* second = runtime.CreateObject("Second")->AddComponent<Camera>();
  // Marking a second camera does not take the role from the first while that one is active.
  second->SetMain(true);
  EXPECT_EQ(Camera::Main(), camera);
  cameraObject->SetActive(false);
  EXPECT_EQ(Camera::Main(), second);
  // Disabling the component alone is enough to drop out, and with no candidate left the result is
  // null.
  second->SetEnabled(false);
  EXPECT_EQ(Camera::Main(), nullptr);
}

TEST(Mat4Test, InverseUndoesAPoseAndProjection) {
  // The uneven scale and the perspective make this a real inversion: transposing the rotation and
  // negating the offset would not give the identity.
  const Mat4 m = Mat4::Perspective(50, 0.6f, 0.3f, 100) * Mat4::TRS({1, -2, 3}, Quat::Euler(10, 20, 30), {2, 2, 1});
  const Mat4 identity = m * m.Inverse();
  for (int r = 0; r < 4; ++r) {
    for (int c = 0; c < 4; ++c) EXPECT_NEAR(identity.At(r, c), r == c ? 1.0f : 0.0f, 1e-4f);
  }
}

}  // namespace
}  // namespace engine
