// Tests of the headless harness: input, physics, drawing and teardown of a small scene, offscreen.
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/ShapeRenderer.h"

namespace engine {
namespace {

// Writes down, each frame, what the input says about pointer 0.
class PointerSpy : public Component {
 public:
  struct Seen {
    std::uint64_t frame;
    bool down, up;
    Vec2 pixels;
  };
  void Update() override {
    const Input& input = *GetRuntime().GetService<Input>();
    if (input.GetButtonDown(0) || input.GetButtonUp(0)) {
      seen.push_back({GetTime().FrameCount(), input.GetButtonDown(0), input.GetButtonUp(0), input.PointerPosition(0)});
    }
    if (input.GetKeyDown("Escape")) ++escapes;
  }
  std::vector<Seen> seen;
  int escapes = 0;
};

// Checks in its last callback that the services it used are still there.
class ServiceUser : public Component {
 public:
  explicit ServiceUser(bool* servicesAtDestroy) : servicesAtDestroy_(servicesAtDestroy) {}
  void OnDestroy() override {
    Runtime& r = GetRuntime();
    *servicesAtDestroy_ = r.GetService<RenderSystem>() && r.GetService<Input>() && r.GetService<PhysicsWorld>() &&
                          r.GetService<AudioSystem>() && r.GetService<SettingsStore>();
  }

 private:
  bool* servicesAtDestroy_;
};

TEST(Harness, InjectedTapArrivesOnConsecutiveFramesAtViewPixels) {
  Harness h;  // 540 x 960, nothing drawn
  auto* spy = h.GetRuntime().CreateObject("Spy")->AddComponent<PointerSpy>();
  h.Tap({0.25f, 0.5f});
  h.Key("Escape");
  h.Step(3);
  ASSERT_EQ(spy->seen.size(), 2u);
  EXPECT_TRUE(spy->seen[0].down);
  EXPECT_TRUE(spy->seen[1].up);
  EXPECT_EQ(spy->seen[1].frame, spy->seen[0].frame + 1);
  EXPECT_NEAR(spy->seen[0].pixels.x, 135.0f, 1e-3f);
  EXPECT_NEAR(spy->seen[0].pixels.y, 480.0f, 1e-3f);
  EXPECT_EQ(spy->escapes, 1);
  EXPECT_EQ(h.Frames(), 3);
  EXPECT_FALSE(h.Capture());  // nothing is drawn without a renderer
}

TEST(Harness, StepsPhysicsOnTheFixedStep) {
  Harness h;
  GameObject* ball = h.GetRuntime().CreateObject("Ball");
  ball->AddComponent<CircleCollider>()->SetRadius(0.5f);
  ball->AddComponent<RigidBody>();
  h.Step(60);  // one second of 1/60 s frames
  // Free fall from rest: about g / 2 metres in a second.
  EXPECT_NEAR(ball->GetTransform().Position().y, -9.81f / 2.0f, 0.3f);
  EXPECT_NEAR(h.GetRuntime().GetTime().Now(), 1.0, 1e-6);
}

TEST(Harness, CapturesTheLetterboxedViewOfASoftwareFrame) {
  HarnessOptions options;
  options.renderer = RendererKind::SOFTWARE;
  options.width = 400;  // wider than 9:16: the view is 270 x 480 in the middle
  options.height = 480;
  Harness h(options);
  Runtime& runtime = h.GetRuntime();
  GameObject* cameraObject = runtime.CreateObject("Camera");
  cameraObject->GetTransform().SetPosition({0, 0, -10});
  auto* camera = cameraObject->AddComponent<Camera>();
  camera->SetMain(true);
  camera->SetClearColor(Color::Black());
  GameObject* disc = runtime.CreateObject("Disc");
  disc->GetTransform().SetPosition({2.0f, 0.0f, 0.0f});  // right of centre, in world units
  auto* shape = disc->AddComponent<ShapeRenderer>();
  shape->SetCircle(0.5f);
  shape->SetColor(Color(1, 0, 0));
  h.Step(1);

  const std::optional<RgbPicture> picture = h.Capture();
  ASSERT_TRUE(picture);
  EXPECT_EQ(picture->w, 270);
  EXPECT_EQ(picture->h, 480);
  // Orthographic size 5: 48 pixels a unit, so the disc sits 96 pixels right of the centre.
  EXPECT_EQ(picture->At(135 + 96, 240), (RgbPicture::Pixel{255, 0, 0}));
  EXPECT_EQ(picture->At(135 - 96, 240), (RgbPicture::Pixel{0, 0, 0}));
}

TEST(Harness, ObjectsAreDestroyedWhileTheServicesStillStand) {
  bool servicesAtDestroy = false;
  {
    Harness h;
    h.GetRuntime().CreateObject("User")->AddComponent<ServiceUser>(&servicesAtDestroy);
    h.Step(1);
  }
  EXPECT_TRUE(servicesAtDestroy);
}

TEST(Harness, OpenedAddressesAreKeptNotOpened) {
  Harness h;
  h.GetRuntime().GetService<UrlOpener>()->Open("https://quorvane.example/privacy");
  EXPECT_EQ(h.OpenedAddresses(), std::vector<std::string>{"https://quorvane.example/privacy"});
}

}  // namespace
}  // namespace engine
