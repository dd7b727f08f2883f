// Tests of the simulatable touch manager: the scripted tap and drag timing, and live fingers.
#include "game/play/input/InputManagerScript.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"

namespace game {
namespace {

using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;
using engine::Vec2;
using engine::Vec3;

constexpr double kDt = 1.0 / 64.0;
constexpr float kDtF = static_cast<float>(kDt);

class TouchSlot : public ::testing::Test {
 protected:
  void TearDown() override { runtime.SetService<FingerEvents>(nullptr); }

  // Made after any FingerEvents service, since a live manager joins it when it wakes.
  InputManagerScript* MakeManager(bool simulated) {
    engine::GameObject* object = runtime.CreateObject("InputManager");
    object->SetActive(false);
    InputManagerScript* m = object->AddComponent<InputManagerScript>();
    m->isSimulated = simulated;
    m->maxDragToleranceViewHeights = 0.03125f;  // 60 of the 1920 pixels
    m->distanceFromCamera = 10.0f;
    m->tapTimeMaxThreshold = 0.25f;
    m->considerOverGUI = true;
    object->SetActive(true);
    m->OnTouchEvent.Add(this, [this](const MyTouchEventInfo& info) { events.push_back(info); });
    return m;
  }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }

  engine::Runtime runtime;
  FingerEvents fingers;
  std::vector<MyTouchEventInfo> events;
};

TEST_F(TouchSlot, ASimulatedTapStartAloneTapsOnTheThirdFrameWithTheFullHoldTime) {
  InputManagerScript* m = MakeManager(true);
  const Vec3 point{3.0f, -3.0f, 2.5f};
  m->OnSimulatedTapStart.Raise(point);
  Frames(2);
  EXPECT_TRUE(events.empty());
  Frames();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].TouchType(), TOUCH_TYPE::TAP);
  EXPECT_EQ(events[0].TouchPosition(), point) << "reported as given, z included";
  EXPECT_FLOAT_EQ(events[0].TappedTime(), 0.25f);
  EXPECT_FALSE(m->simulatingTap);
  Frames(3);
  EXPECT_EQ(events.size(), 1u);

  // The finger is lifted after the tap was already reported: a second tap on the next frame.
  const Vec3 lifted{1.0f, 1.0f, 0.0f};
  m->OnSimulatedTapStop.Raise(lifted);
  Frames();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[1].TouchType(), TOUCH_TYPE::TAP);
  EXPECT_EQ(events[1].TouchPosition(), lifted);
  EXPECT_EQ(m->CurrentTouchType(), TOUCH_TYPE::NONE);
}

TEST_F(TouchSlot, ASimulatedDragReportsTheLatestPointEachFrameAndEndsOnce) {
  InputManagerScript* m = MakeManager(true);
  const Vec3 p0{0.0f, 0.0f, 0.0f};
  const Vec3 p1{1.0f, 2.0f, 0.0f};
  const Vec3 p2{2.0f, 3.0f, 0.0f};
  m->OnSimulatedDragStart.Raise(p0);
  Frames(2);  // DOWN -> SET -> DRAG
  EXPECT_TRUE(events.empty());
  Frames();
  m->OnSimulatedDrag.Raise(p1);
  Frames();
  m->OnSimulatedDragEnd.Raise(p2);
  Frames(3);

  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].TouchType(), TOUCH_TYPE::DRAG);
  EXPECT_EQ(events[0].TouchPosition(), p0);
  EXPECT_EQ(events[1].TouchType(), TOUCH_TYPE::DRAG);
  EXPECT_EQ(events[1].TouchPosition(), p1);
  EXPECT_EQ(events[2].TouchType(), TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(events[2].TouchPosition(), p2);
  for (const MyTouchEventInfo& e : events) EXPECT_FLOAT_EQ(e.TappedTime(), kDtF);
  EXPECT_EQ(m->CurrentTouchType(), TOUCH_TYPE::NONE);
  EXPECT_FALSE(m->simulatingDrag);
}

TEST_F(TouchSlot, LiveFingersTapDragOnlyTowardsPositiveAxesAndSkipTheInterface) {
  runtime.SetService<FingerEvents>(&fingers);
  engine::GameObject* cameraObject = runtime.CreateObject("Camera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetMain(true);
  camera->SetOrthographicSize(8.0f);  // 1080 x 1920 pixels show 9 x 16 world units
  InputManagerScript* m = MakeManager(false);

  const auto finger = [](Vec2 now, Vec2 before, bool overGui = false) {
    TrackedFinger f;
    f.screenPosition = now;
    f.lastScreenPosition = before;
    f.isOverGui = overGui;
    f.startedOverGui = overGui;
    return f;
  };
  const Vec2 centre{540.0f, 960.0f};

  // Down over the interface: ignored.
  fingers.OnFingerDown.Raise(finger(centre, centre, true));
  Frames();
  EXPECT_EQ(m->CurrentTouchType(), TOUCH_TYPE::NONE);

  // A still finger taps where it is, on the plane distanceFromCamera in front of the camera.
  fingers.OnFingerDown.Raise(finger(centre, centre));
  Frames(3);
  fingers.OnFingerUp.Raise(finger(centre, centre));
  Frames();
  ASSERT_EQ(events.size(), 1u);
  EXPECT_EQ(events[0].TouchType(), TOUCH_TYPE::TAP);
  EXPECT_EQ(events[0].TouchPosition(), (Vec3{0.0f, 0.0f, 0.0f}));
  EXPECT_FLOAT_EQ(events[0].TappedTime(), 2 * kDtF);
  events.clear();

  // 60 pixels to the left in a frame is no drag; 120 to the right is.
  fingers.OnFingerDown.Raise(finger(centre, centre));
  Frames();
  fingers.OnFingerHeld.Raise(finger({480.0f, 960.0f}, centre));
  Frames();
  fingers.OnFingerHeld.Raise(finger({420.0f, 960.0f}, {480.0f, 960.0f}));
  Frames();
  EXPECT_EQ(m->CurrentTouchType(), TOUCH_TYPE::SET);
  fingers.OnFingerHeld.Raise(finger({540.0f, 960.0f}, {420.0f, 960.0f}));
  Frames(2);
  fingers.OnFingerUp.Raise(finger({540.0f, 960.0f}, {540.0f, 960.0f}));
  Frames();
  ASSERT_EQ(events.size(), 2u);
  EXPECT_EQ(events[0].TouchType(), TOUCH_TYPE::DRAG);
  EXPECT_EQ(events[1].TouchType(), TOUCH_TYPE::DONE_DRAG);
  EXPECT_EQ(m->CurrentTouchType(), TOUCH_TYPE::NONE);
}

}  // namespace
}  // namespace game
