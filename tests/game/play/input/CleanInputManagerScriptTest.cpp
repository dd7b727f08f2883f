// Tests of the play scene's touch manager: tap timing, drag tolerance, the two slots, UI gating, the tap ray, disabling.
#include "game/play/input/CleanInputManagerScript.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"

namespace game {
namespace {

using TOUCH_TYPE = CleanInputManagerScript::TOUCH_TYPE;
using engine::Vec2;
using engine::Vec3;

// A power of two, so summed frame times are exact.
constexpr double kDt = 1.0 / 64.0;
constexpr float kDtF = static_cast<float>(kDt);
// The z that each reported touch position carries, whatever the depth of the objects under the
// finger.
constexpr float kPlaneZ = 3.5f;

// An orthographic main camera showing 9 x 16 world units in the 1080 x 1920 view, centred on
// the origin. Pointer positions are view fractions; the dyadic ones used here convert exactly:
// world = ((fx * 2 - 1) * 4.5, (1 - fy * 2) * 8).
Vec3 World(Vec2 f) { return {(f.x * 2.0f - 1.0f) * 4.5f, (1.0f - f.y * 2.0f) * 8.0f, kPlaneZ}; }

class TouchField : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::GameObject* cameraObject = runtime.CreateObject("Camera");
    cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
    auto* camera = cameraObject->AddComponent<engine::Camera>();
    camera->SetMain(true);
    // The size is half the view height, so 16 units cover 1920 pixels, or 120 pixels per unit. The
    // half width of 4.5 used by World follows from the 9:16 view.
    camera->SetOrthographicSize(8.0f);

    managerObject = runtime.CreateObject("InputManager");
    manager = managerObject->AddComponent<CleanInputManagerScript>();
    manager->maxDragToleranceViewHeights = 0.0625f;  // 120 pixels, one world unit
    manager->distanceFromCamera = kPlaneZ;
    manager->tapRaycastDistance = 20.0f;
    manager->tapTimeMaxThreshold = 0.25f;
    manager->considerOverGUI = true;
    // Events are kept in the order they were raised, and several tests clear the list between
    // cases because all cases share one manager.
    manager->OnTouchEvent.Add(this, [this](const MyTouchEventInfo& info) { events.push_back(info); });
  }

  // Queues a pointer event; the manager reacts to it in the next Frames call. Events pushed
  // without a frame between them are therefore handled in the same frame, which the release tests
  // rely on.
  void Push(engine::InputEvent::Type type, Vec2 at, int button) {
    engine::InputEvent e;
    e.type = type;
    e.button = button;
    e.position = at;
    input.Push(e);
  }
  // The button number plays the part of the finger. There is only one pointer position, so two
  // held buttons still share the place of the latest event.
  void Down(Vec2 at, int button = 0) { Push(engine::InputEvent::Type::DOWN, at, button); }
  void Move(Vec2 at, int button = 0) { Push(engine::InputEvent::Type::MOVE, at, button); }
  void Up(Vec2 at, int button = 0) { Push(engine::InputEvent::Type::UP, at, button); }
  void Frames(int n = 1) {
    for (int i = 0; i < n; ++i) runtime.Frame(kDt);
  }

  std::vector<TOUCH_TYPE> Types() const {
    std::vector<TOUCH_TYPE> types;
    for (const MyTouchEventInfo& e : events) types.push_back(e.TouchType());
    return types;
  }

  // Declared before the input and the physics world because both are built on it. Members are
  // destroyed in reverse order, so it also outlives them.
  engine::Runtime runtime;
  engine::Input input{runtime};
  engine::PhysicsWorld physics{runtime};
  engine::GameObject* managerObject = nullptr;
  CleanInputManagerScript* manager = nullptr;
  std::vector<MyTouchEventInfo> events;
};

const Vec2 kCentre{0.5f, 0.5f};

// ---------------------------------------------------------------------------------------------
// Taps

struct TapCase {
  int heldFrames;  // frames between the down frame and the release frame
  float expectedTime;
};

TEST_F(TouchField, AStillTouchIsOneTapInTheReleaseFrameTimedByTheFramesBetweenCapped) {
  const TapCase cases[] = {
      {3, 3 * kDtF},      // the frames in between
      {0, 0.0f},          // released in the frame after it went down
      {40, 0.25f},        // 40/64 s held, capped at tapTimeMaxThreshold
  };
  for (const TapCase& c : cases) {
    SCOPED_TRACE(c.heldFrames);
    events.clear();
    const Vec2 at{0.625f, 0.25f};
    Down(at);
    // The extra frame is the one that delivers the press, and it adds nothing to the timer. Three
    // held frames thus give 3/64 s, and none gives 0.
    Frames(1 + c.heldFrames);
    EXPECT_TRUE(events.empty()) << "nothing before the release";
    EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::SET);
    Up(at);
    Frames(1);
    ASSERT_EQ(Types(), std::vector<TOUCH_TYPE>{TOUCH_TYPE::TAP});
    EXPECT_FLOAT_EQ(events[0].TappedTime(), c.expectedTime);
    // For (0.625, 0.25) this is x = 0.25 * 4.5 = 1.125 and y = 0.5 * 8 = 4.
    EXPECT_EQ(events[0].TouchPosition(), World(at)) << "z is the drawing plane's";
    EXPECT_TRUE(events[0].TappedTags().empty());
    EXPECT_TRUE(events[0].TappedObjects().empty());
    // Two idle frames show that the tap is not raised again and that the slot is free for the next
    // case.
    Frames(2);
    EXPECT_EQ(events.size(), 1u);
    EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::NONE);
  }
}

// ---------------------------------------------------------------------------------------------
// Drags

struct ToleranceCase {
  Vec2 movedTo;
  bool drags;
};

TEST_F(TouchField, OnlyMovingStrictlyBeyondTheToleranceFromTheTouchDownPointMakesADrag) {
  // Chosen so that a sideways move of 0.125 of the 1080 pixel width, which is 135 pixels, lands
  // exactly on the limit. Both fractions are exact in binary, so the two boundary rows test the
  // strict comparison and not rounding.
  manager->maxDragToleranceViewHeights = 0.0703125f;  // 135 of the 1920 pixels
  const ToleranceCase cases[] = {
      {{0.625f, 0.5f}, false},      // exactly 135 pixels to the right
      {{0.375f, 0.5f}, false},      // exactly 135 to the left
      {{0.6875f, 0.5f}, true},      // 202.5 to the right
      {{0.5625f, 0.4375f}, true},   // (67.5, 120): 137.7 on the diagonal
      {{0.5f, 0.53125f}, false},    // 60 down
  };
  for (const ToleranceCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.movedTo.x << ", " << c.movedTo.y);
    events.clear();
    Down(kCentre);
    Frames();
    Move(c.movedTo);
    Frames();
    // The state changes in the frame that sees the move, before any event has been raised for it.
    EXPECT_EQ(manager->CurrentTouchTypeFinger1(), c.drags ? TOUCH_TYPE::DRAG : TOUCH_TYPE::SET);
    Up(c.movedTo);
    Frames();
    // The release comes in the very next frame, which is why a drag shows up here as a lone
    // DONE_DRAG with no DRAG before it.
    EXPECT_EQ(Types(), std::vector<TOUCH_TYPE>{c.drags ? TOUCH_TYPE::DONE_DRAG : TOUCH_TYPE::TAP});
  }
}

TEST_F(TouchField, AFingerStillOnTheGlassStaysATapWhileTheCameraMovesTheWorldUnderIt) {
  engine::Camera* camera = engine::Camera::Main();
  const Vec2 at{0.75f, 0.25f};
  Down(at);
  Frames();
  // The tolerance equals one world unit and the camera moves half a unit per frame. A distance
  // measured in world space would pass the limit in the third frame, at 1.5 units, so this holds
  // only if the finger's movement is measured on the screen.
  for (int i = 1; i <= 6; ++i) {
    camera->GetTransform().SetPosition({0.0f, -0.5f * static_cast<float>(i), -10.0f});  // 3 units in all
    Frames();
    EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::SET) << "frame " << i;
  }
  Up(at);
  Frames();
  ASSERT_EQ(Types(), std::vector<TOUCH_TYPE>{TOUCH_TYPE::TAP});
  // The finger's place is converted with the camera as it stands at release: (2.25, 4) in the
  // unmoved view becomes (2.25, 1).
  EXPECT_EQ(events[0].TouchPosition(), (World(at) + Vec3{0.0f, -3.0f, 0.0f})) << "where the finger is now";
}

TEST_F(TouchField, ADragReportsTheThenCurrentPointerEveryFrameAndItsReleaseOnce) {
  const Vec2 down{0.5f, 0.5f};
  const Vec2 farAway{0.75f, 0.5f};  // 2.25 to the right: the movement test passes here
  const Vec2 next{0.75f, 0.25f};
  const Vec2 release{0.25f, 0.75f};
  Down(down);
  Frames();
  Move(farAway);
  Frames();
  EXPECT_TRUE(events.empty()) << "the first drag event comes in the frame after the test passes";
  Move(next);
  Frames();
  // No new pointer event arrives in this second frame, but a drag in progress still reports, at
  // the same place.
  Frames();
  // The last move and the lift fall in one frame, so only the DONE_DRAG may carry this position.
  Move(release);
  Up(release);
  Frames();
  Frames(2);

  ASSERT_EQ(Types(), (std::vector<TOUCH_TYPE>{TOUCH_TYPE::DRAG, TOUCH_TYPE::DRAG, TOUCH_TYPE::DONE_DRAG}));
  EXPECT_EQ(events[0].TouchPosition(), World(next));
  EXPECT_EQ(events[1].TouchPosition(), World(next));
  EXPECT_EQ(events[2].TouchPosition(), World(release)) << "no drag event in the release frame";
  for (const MyTouchEventInfo& e : events) {
    // One frame held before it moved; the timer stops once the touch drags.
    EXPECT_FLOAT_EQ(e.TappedTime(), kDtF);
    EXPECT_TRUE(e.TappedTags().empty());
    EXPECT_NE(e.TouchPosition(), World(down)) << "the touch-down point is never reported";
  }
}

TEST_F(TouchField, ASecondTouchIsDroppedWhenItMovesWhileTheFirstDragsAndUnseenWhileTheFirstButtonIsHeld) {
  // The second button takes slot 1 (the first is not held), so the first button's press that
  // follows lands in slot 2.
  Down(kCentre, 1);
  Frames();
  // 0.375 of the width is 405 pixels, well past the limit of 120, so slot 1 is now dragging.
  Move({0.875f, 0.5f}, 1);
  Frames();
  ASSERT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::DRAG);

  const Vec2 second{0.25f, 0.25f};
  Down(second, 0);
  Frames();
  EXPECT_EQ(manager->CurrentTouchTypeFinger2(), TOUCH_TYPE::SET);
  // Only x and y are compared, so the test makes no claim about the z of a stored touch-down
  // point.
  EXPECT_EQ(manager->TouchDownPointFinger2().XY(), World(second).XY());
  Move({0.25f, 0.75f}, 0);
  Frames();
  // The second touch moved 960 pixels, which would have made a first touch a drag. With slot 1
  // already dragging it is forgotten instead, and the first drag goes on.
  EXPECT_EQ(manager->CurrentTouchTypeFinger2(), TOUCH_TYPE::NONE);
  EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::DRAG);

  Up({0.25f, 0.75f}, 0);  // any lift ends every touch in progress
  Frames(2);
  const std::vector<TOUCH_TYPE> types = Types();
  ASSERT_FALSE(types.empty());
  EXPECT_EQ(types.back(), TOUCH_TYPE::DONE_DRAG);
  // The number of DRAG events depends on how many frames ran, so the test checks the last event
  // and the counts of the other types instead of the whole list.
  EXPECT_EQ(std::count(types.begin(), types.end(), TOUCH_TYPE::DONE_DRAG), 1);
  EXPECT_EQ(std::count(types.begin(), types.end(), TOUCH_TYPE::TAP), 0);
  EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::NONE);

  // While the first button is held, the second one's press is not looked at.
  Up(kCentre, 1);
  // The second button was still down after the first one's lift. Its own lift gets a frame here,
  // so the next part starts with no button held.
  Frames();
  Down(kCentre, 0);
  Frames();
  Down(kCentre, 1);  // at the same spot: the pointer position is whichever moved last
  Frames();
  EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::SET);
  EXPECT_EQ(manager->CurrentTouchTypeFinger2(), TOUCH_TYPE::NONE);
}

// ---------------------------------------------------------------------------------------------
// The user interface

// A screen's own canvas under the play canvas, as in the play scene, with one element in the
// top left 200 x 200 reference pixels (view 1080 x 1920, one pixel each).
class TouchFieldWithScreen : public TouchField {
 protected:
  void SetUp() override {
    // The base set-up must run first, because it creates the manager that receives the play canvas
    // below.
    TouchField::SetUp();
    // Fixes the view at the reference size, so that pixel positions such as (100, 100) and view
    // fractions such as 100/1080 name the same point.
    input.SetViewSize({1080.0f, 1920.0f});
    engine::GameObject* playCanvas = runtime.CreateObject("Canvas");
    playCanvas->AddComponent<engine::UICanvas>();
    playCanvas->AddComponent<engine::UIRaycaster>();
    engine::GameObject* screen = runtime.CreateObject("Screen", playCanvas);
    // The element sits on this nested canvas, not directly on the play canvas, so the manager's
    // check has to find elements on canvases below the one it is given.
    screen->AddComponent<engine::UICanvas>()->SetSortOrder(10);
    screen->AddComponent<engine::UIRaycaster>();
    element = runtime.CreateObject("Element", screen);
    element->AddComponent<engine::UIRect>()->Pin({0, 0}, {200, 200}, {0, 0}, {0, 0});
    element->AddComponent<engine::UIImage>();
    manager->playCanvas = playCanvas;
  }

  engine::GameObject* element = nullptr;
};

struct GuiCase {
  const char* tag;
  bool considerOverGUI;
  // Whether the touch reaches the field as a drag. Of the four cases, only the considered tag
  // together with the flag keeps it away.
  bool reported;
};

TEST_F(TouchFieldWithScreen, ATouchBegunOnAConsideredElementIsIgnoredEvenWhenDraggedOff) {
  const GuiCase cases[] = {
      {MyConstants::TAG_UI_TAP_CONSIDERED, true, false},
      {MyConstants::TAG_UI_TAP_IGNORE, true, true},
      {"Untagged", true, true},
      {MyConstants::TAG_UI_TAP_CONSIDERED, false, true},
  };
  const Vec2 onElement{100.0f / 1080.0f, 100.0f / 1920.0f};
  for (const GuiCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tag << " considerOverGUI " << c.considerOverGUI);
    events.clear();
    element->SetTag(c.tag);
    manager->considerOverGUI = c.considerOverGUI;
    // This query takes pixels and looks at the tag alone. In the last case it must still answer
    // true, although considerOverGUI is off and the touch is reported.
    EXPECT_EQ(manager->IsFingerOverGui({100.0f, 100.0f}),
              std::string(c.tag) == MyConstants::TAG_UI_TAP_CONSIDERED);
    Down(onElement);
    Frames();
    Move(kCentre);
    // The first frame turns the touch into a drag and the second raises its one DRAG event. The
    // centre is clear of the element, so an ignored touch shows that the place where it began
    // decides.
    Frames(2);
    Up(kCentre);
    Frames();
    if (c.reported) {
      EXPECT_EQ(Types(), (std::vector<TOUCH_TYPE>{TOUCH_TYPE::DRAG, TOUCH_TYPE::DONE_DRAG}));
    } else {
      EXPECT_TRUE(events.empty());
    }
  }
}

TEST_F(TouchFieldWithScreen, APressOnAMarkedButtonClicksItAndNeverDrawsOnTheField) {
  element->SetTag(MyConstants::TAG_UI_TAP_CONSIDERED);
  auto* button = element->AddComponent<engine::UIButton>();
  int clicks = 0;
  button->OnClick().Add(this, [&clicks] { ++clicks; });
  engine::GameObject* systemObject = runtime.CreateObject("EventSystem");
  systemObject->AddComponent<engine::UIEventSystem>();

  const Vec2 onButton{100.0f / 1080.0f, 100.0f / 1920.0f};
  const Vec2 slidOff{0.5f, 0.5f};
  Down(onButton);
  Frames();
  Move(slidOff);
  // The finger rests on the open field for three frames while the button is held. A touch judged
  // by its current place would start dragging here.
  Frames(3);
  // Coming back before the release is what makes it a click; the field must stay silent through
  // the whole trip.
  Move(onButton);
  Up(onButton);
  Frames(2);
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(events.empty());
  EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::NONE);

  // Without the play canvas the event system answers instead.
  manager->playCanvas.Reset();
  manager->uiEventSystem = systemObject->GetComponent<engine::UIEventSystem>();
  // The first point lies inside the 200 x 200 element and the second well outside it, so the event
  // system is shown to tell them apart.
  EXPECT_TRUE(manager->IsFingerStartedOverGui({100.0f, 100.0f}));
  EXPECT_FALSE(manager->IsFingerStartedOverGui({500.0f, 900.0f}));
}

// ---------------------------------------------------------------------------------------------
// Event building

TEST_F(TouchField, ATapListsEveryColliderUnderItAndOtherTouchesListNone) {
  // Puts a tagged disc of radius 1 at depth 0. A tap finds it by its collider, so it needs no
  // image or script.
  const auto addDisc = [this](const char* name, const char* tag, Vec2 at) {
    engine::GameObject* o = runtime.CreateObject(name);
    o->SetTag(tag);
    o->GetTransform().SetPosition({at.x, at.y, 0.0f});
    o->AddComponent<engine::CircleCollider>()->SetRadius(1.0f);
    return o;
  };
  engine::GameObject* enemy = addDisc("enemy", MyConstants::TAG_ENEMY, {2.0f, 2.0f});
  engine::GameObject* diamond = addDisc("diamond", MyConstants::TAG_DIAMOND, {2.5f, 2.0f});
  // A frame runs before the taps so that the new colliders are in the physics world when the ray
  // is cast.
  Frames();

  // The injection hook builds events exactly as touches do.
  manager->OnSimulatedConstantDrag.Raise({2.25f, 2.0f, -40.0f}, TOUCH_TYPE::TAP, 7.0f);
  // Same place as the tap before it, so the missing tags can only be due to the touch type.
  manager->OnSimulatedConstantDrag.Raise({2.25f, 2.0f, 0.0f}, TOUCH_TYPE::DRAG, 0.125f);
  manager->OnSimulatedConstantDrag.Raise({-3.0f, -3.0f, 0.0f}, TOUCH_TYPE::TAP, 0.0f);
  ASSERT_EQ(events.size(), 3u);

  // The discs at x = 2 and x = 2.5 overlap, and the tap at 2.25 is 0.25 from both centres, so a
  // ray that stopped at its first hit would list just one. The expected order is that of creation.
  EXPECT_EQ(events[0].TappedTags(), (std::vector<std::string>{MyConstants::TAG_ENEMY, MyConstants::TAG_DIAMOND}));
  ASSERT_EQ(events[0].TappedObjects().size(), 2u);
  EXPECT_EQ(events[0].TappedObjects()[0].Get(), enemy);
  EXPECT_EQ(events[0].TappedObjects()[1].Get(), diamond);
  // The raised z of -40 is replaced by the drawing plane's, just as for a real touch.
  EXPECT_EQ(events[0].TouchPosition(), (Vec3{2.25f, 2.0f, kPlaneZ}));
  // The raised 7 s is capped at tapTimeMaxThreshold; the 0.125 s of the next event lies below the
  // cap and passes unchanged.
  EXPECT_FLOAT_EQ(events[0].TappedTime(), 0.25f);

  EXPECT_TRUE(events[1].TappedTags().empty()) << "only taps cast the ray";
  EXPECT_TRUE(events[1].TappedObjects().empty());
  EXPECT_FLOAT_EQ(events[1].TappedTime(), 0.125f);

  EXPECT_TRUE(events[2].TappedTags().empty()) << "a tap on empty space";

  manager->tapRaycastDistance = 0.0f;
  // The same spot that hit both discs before, so only the ray length can make the difference.
  manager->OnSimulatedConstantDrag.Raise({2.25f, 2.0f, 0.0f}, TOUCH_TYPE::TAP, 0.0f);
  ASSERT_EQ(events.size(), 4u);
  EXPECT_TRUE(events[3].TappedTags().empty()) << "a ray of no length";
}

// ---------------------------------------------------------------------------------------------
// Disabling

TEST_F(TouchField, DeactivatingForgetsAHeldTouchButKeepsItsTimerAndTouchDownPoint) {
  const Vec2 down{0.25f, 0.25f};
  Down(down);
  Frames(3);
  Move({0.875f, 0.25f});
  Frames();
  ASSERT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::DRAG);
  // Read before deactivating, because the test is about the value surviving and not about how
  // large it is.
  const float timer = manager->TapTimerFinger1();

  managerObject->SetActive(false);
  // Both slots are empty at once, without waiting for a frame.
  EXPECT_EQ(manager->CurrentTouchTypeFinger1(), TOUCH_TYPE::NONE);
  EXPECT_EQ(manager->CurrentTouchTypeFinger2(), TOUCH_TYPE::NONE);
  EXPECT_FLOAT_EQ(manager->TapTimerFinger1(), timer);
  EXPECT_EQ(manager->TouchDownPointFinger1().XY(), World(down).XY());
  Frames(2);
  // Counted after the inactive frames, so the check further down covers only what happens once the
  // manager is active again.
  const std::size_t before = events.size();

  managerObject->SetActive(true);  // back while the finger is still down
  // The button was never lifted, so no new press arrives. A move alone must not start a touch
  // again.
  Move({0.75f, 0.75f});
  Frames(2);
  Up({0.75f, 0.75f});
  Frames(2);
  EXPECT_EQ(events.size(), before) << "the forgotten touch's moves and release produce nothing";

  // A new press after the release works as usual: one tap, with nothing left of the forgotten
  // drag.
  Down(down);
  Frames();
  Up(down);
  Frames();
  ASSERT_EQ(events.size(), before + 1);
  EXPECT_EQ(events.back().TouchType(), TOUCH_TYPE::TAP);
}

}  // namespace
}  // namespace game
