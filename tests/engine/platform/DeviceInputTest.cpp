// Tests of device input: one press per touch, pointer slots, bars, drags leaving the view, keys
// pressed and released, and real SDL events through the harness's device path into the input.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/DeviceInput.h"
#include "engine/platform/Harness.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

// `held`: the buttons down during a motion (SDL's state mask).
SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT, Uint32 held = 0) {
  // An SDL event is a union, and motions and buttons lay out their fields differently, so only the
  // part that belongs to the type is filled in. The position is in window pixels. `button` plays
  // no part in a motion, nor `held` in a press or release.
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
    e.motion.state = held;
    e.motion.x = x;
    e.motion.y = y;
  } else {
    e.button.which = which;
    e.button.button = button;
    e.button.x = x;
    e.button.y = y;
  }
  return e;
}

// A finger's position is a fraction of the window, not pixels as for the mouse: in a window 1920
// wide, 0.5 is the mouse's 960. The default touch device is an ordinary one; passing
// SDL_MOUSE_TOUCHID makes it a touch that SDL derived from the mouse.
SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

// `key` is the code the keyboard layout gives, `scancode` the physical key. Modifiers travel
// inside the event itself, so Alt+Enter needs no separate Alt press before it.
SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
              SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN, Uint32 type = SDL_KEYDOWN) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = key;
  e.key.keysym.scancode = scancode;
  e.key.keysym.mod = mod;
  e.key.repeat = repeat;
  return e;
}

class DeviceInputTest : public ::testing::Test {
 protected:
  // A wide 1920x1080 window: the view spans x 656..1264.
  void SetUp() override { input_.SetLetterbox(Letterbox(1920, 1080)); }

  // Runs the events through the one shared input in order and joins what comes out. What is held
  // carries over from one call to the next, so a test can press in one Feed and release in a later
  // one. Fullscreen toggles are not collected here.
  std::vector<InputEvent> Feed(std::initializer_list<SDL_Event> events) {
    std::vector<InputEvent> out;
    for (const SDL_Event& e : events) {
      auto r = input_.Handle(e);
      out.insert(out.end(), r.events.begin(), r.events.end());
    }
    return out;
  }

  DeviceInput input_;
};

// SDL can report a touch a second time as a mouse, marked SDL_TOUCH_MOUSEID, and a mouse as a
// touch, marked SDL_MOUSE_TOUCHID. The marked copies are dropped, so of these nine events four are
// left: a press and a release for each real gesture.
TEST_F(DeviceInputTest, ATapIsCountedOnceThoughSdlReportsItAsTouchAndMouse) {
  const auto events = Feed({
      Finger(SDL_FINGERDOWN, 7, 0.5f, 0.5f),
      Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, SDL_TOUCH_MOUSEID),
      Mouse(SDL_MOUSEMOTION, 970, 540, SDL_TOUCH_MOUSEID),
      Finger(SDL_FINGERUP, 7, 0.5f, 0.5f),
      Mouse(SDL_MOUSEBUTTONUP, 960, 540, SDL_TOUCH_MOUSEID),
      // And the mouse reported as a touch.
      Mouse(SDL_MOUSEBUTTONDOWN, 960, 540),
      Finger(SDL_FINGERDOWN, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
      Mouse(SDL_MOUSEBUTTONUP, 960, 540),
      Finger(SDL_FINGERUP, 0, 0.5f, 0.5f, SDL_MOUSE_TOUCHID),
  });
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ(events[0].type, Type::DOWN);
  EXPECT_EQ(events[1].type, Type::UP);
  EXPECT_EQ(events[2].type, Type::DOWN);
  EXPECT_EQ(events[3].type, Type::UP);
  for (const InputEvent& e : events) {
    EXPECT_EQ(e.button, 0);
    // Positions come out as fractions of the view, not of the window. The view is centred, so the
    // middle of one is the middle of the other.
    EXPECT_NEAR(e.position.x, 0.5f, 1e-4f);
  }
}

TEST_F(DeviceInputTest, FingersTakeTheFirstFreePointerAndAThirdIsIgnored) {
  const auto events = Feed({
      Finger(SDL_FINGERDOWN, 10, 0.5f, 0.2f),
      Finger(SDL_FINGERDOWN, 11, 0.5f, 0.4f),
      Finger(SDL_FINGERDOWN, 12, 0.5f, 0.6f),  // third finger
      Finger(SDL_FINGERMOTION, 12, 0.5f, 0.7f),
      Finger(SDL_FINGERUP, 10, 0.5f, 0.2f),
      Finger(SDL_FINGERMOTION, 11, 0.5f, 0.5f),
      Finger(SDL_FINGERDOWN, 13, 0.5f, 0.9f),  // takes pointer 0 again
  });
  // Two pointers exist, 0 and 1, carried in `button`. Finger 12 finds both taken and stays
  // ignored, its motion included. When finger 10 lifts, finger 11 keeps pointer 1 and the next
  // finger down gets the free 0, so a pointer does not change its number in the middle of a
  // gesture.
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ((std::pair{events[0].type, events[0].button}), (std::pair{Type::DOWN, 0}));
  EXPECT_EQ((std::pair{events[1].type, events[1].button}), (std::pair{Type::DOWN, 1}));
  EXPECT_EQ((std::pair{events[2].type, events[2].button}), (std::pair{Type::UP, 0}));
  EXPECT_EQ((std::pair{events[3].type, events[3].button}), (std::pair{Type::MOVE, 1}));
  EXPECT_NEAR(events[3].position.y, 0.5f, 1e-4f);
  EXPECT_EQ((std::pair{events[4].type, events[4].button}), (std::pair{Type::DOWN, 0}));
}

TEST_F(DeviceInputTest, PressesInTheBarsAreIgnoredWithTheirWholeGesture) {
  // A gesture is judged by where it starts. Pixel 100 lies left of the view and the finger's 0.95
  // is pixel 1824, right of it, so neither becomes a press even after moving to the middle. The
  // motion carries the left button in its mask because without it a mouse over the view would be a
  // hover. The right button is ignored even inside the view.
  EXPECT_TRUE(Feed({
                       Mouse(SDL_MOUSEBUTTONDOWN, 100, 540),
                       Mouse(SDL_MOUSEMOTION, 960, 540, 0, SDL_BUTTON_LEFT, SDL_BUTTON_LMASK),
                       Mouse(SDL_MOUSEBUTTONUP, 960, 540),
                       Finger(SDL_FINGERDOWN, 3, 0.95f, 0.5f),
                       Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
                       Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
                       Mouse(SDL_MOUSEMOTION, 100, 540),  // hovering over the bars is not reported
                       Mouse(SDL_MOUSEBUTTONDOWN, 960, 540, 0, SDL_BUTTON_RIGHT),
                   })
                  .empty());
}

TEST_F(DeviceInputTest, ADragThatLeavesTheViewFollowsAlongTheEdgeAndEnds) {
  const auto events = Feed({
      Mouse(SDL_MOUSEBUTTONDOWN, 960, 540),
      Mouse(SDL_MOUSEMOTION, 1800, 300),
      Mouse(SDL_MOUSEBUTTONUP, 1900, 1200),
  });
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[1].type, Type::MOVE);
  // Pixel 1800 is beyond the view's right edge at 1264, so x is held at exactly 1 while y goes on
  // following the mouse: 300 of 1080. The release lies below the window as well, at 1200, and ends
  // in the corner (1, 1). A drag that began in the view thus gets its UP wherever it ends.
  EXPECT_EQ(events[1].position.x, 1.0f);
  EXPECT_NEAR(events[1].position.y, 300.0f / 1080.0f, 1e-4f);
  EXPECT_EQ(events[2].type, Type::UP);
  EXPECT_EQ(events[2].position, Vec2(1, 1));
}

TEST_F(DeviceInputTest, AMouseWithNoButtonHeldHoversOverTheViewOnly) {
  // A hover's end is a HOVER event with `released` set, sent once: the second motion in the bars
  // adds nothing, so five events in give four out. After the press the same kind of motion is a
  // MOVE, as the button is now held.
  const auto events = Feed({
      Mouse(SDL_MOUSEMOTION, 960, 270),
      Mouse(SDL_MOUSEMOTION, 100, 540),  // into the bars: the hover ends
      Mouse(SDL_MOUSEMOTION, 90, 540),   // and stays ended
      Mouse(SDL_MOUSEBUTTONDOWN, 960, 540),
      Mouse(SDL_MOUSEMOTION, 960, 600),  // held: a move, not a hover
  });
  ASSERT_EQ(events.size(), 4u);
  EXPECT_EQ((std::pair{events[0].type, events[0].button}), (std::pair{Type::HOVER, 0}));
  EXPECT_NEAR(events[0].position.y, 0.25f, 1e-4f);
  EXPECT_FALSE(events[0].released);
  EXPECT_EQ(events[1].type, Type::HOVER);
  EXPECT_TRUE(events[1].released);
  EXPECT_EQ(events[2].type, Type::DOWN);
  EXPECT_EQ(events[3].type, Type::MOVE);
  // Leaving the window ends a hover once.
  Feed({Mouse(SDL_MOUSEBUTTONUP, 960, 600), Mouse(SDL_MOUSEMOTION, 960, 270)});
  // The release and the motion before this started a new hover, so there is one to end. The second
  // call finds none and returns nothing.
  const std::optional<InputEvent> left = input_.MouseLeft();
  ASSERT_TRUE(left.has_value());
  EXPECT_TRUE(left->released);
  EXPECT_FALSE(input_.MouseLeft().has_value());
}

TEST_F(DeviceInputTest, ReleaseAllEndsHeldPointersWhereTheyWere) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 960, 540), Finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f)});
  // Each held pointer gets an UP at its last known place: the mouse, pressed first, is pointer 0
  // and the finger pointer 1. Afterwards nothing is held, so calling it again gives nothing.
  const auto released = input_.ReleaseAll();
  ASSERT_EQ(released.size(), 2u);
  EXPECT_EQ((std::pair{released[0].type, released[0].button}), (std::pair{Type::UP, 0}));
  EXPECT_EQ((std::pair{released[1].type, released[1].button}), (std::pair{Type::UP, 1}));
  EXPECT_NEAR(released[1].position.y, 0.25f, 1e-4f);
  EXPECT_TRUE(input_.ReleaseAll().empty());
  // The late release from the device is not a second UP.
  EXPECT_TRUE(Feed({Mouse(SDL_MOUSEBUTTONUP, 960, 540)}).empty());
}

TEST_F(DeviceInputTest, KeysByNameAndTheFullscreenShortcutsNeverReachTheGame) {
  struct Case {
    SDL_Event event;
    const char* key;  // nullptr: no key event
    bool toggles;
  };
  // Several keys share a name: the Android back key reads as Escape and the keypad's Enter as
  // Return. Alt is taken from the modifiers of the Enter event, left or right alike, and turns it
  // from a key into the fullscreen shortcut, so such a case expects a toggle and no key event.
  const Case cases[] = {
      {Key(SDLK_ESCAPE), "Escape", false},
      {Key(SDLK_AC_BACK, KMOD_NONE, 0, SDL_SCANCODE_AC_BACK), "Escape", false},
      {Key(SDLK_LEFT), "Left", false},
      {Key(SDLK_DOWN), "Down", false},
      {Key(SDLK_SPACE), "Space", false},
      {Key(SDLK_RETURN), "Return", false},
      {Key(SDLK_KP_ENTER), "Return", false},
      {Key(SDLK_a), "A", false},
      {Key(SDLK_LEFT, KMOD_NONE, 1), nullptr, false},  // auto-repeat
      {Key(SDLK_F11), nullptr, true},
      {Key(SDLK_RETURN, KMOD_LALT), nullptr, true},
      {Key(SDLK_KP_ENTER, KMOD_RALT), nullptr, true},
  };
  for (const Case& c : cases) {
    DeviceInput input;  // nothing held from the case before
    const DeviceInput::Result r = input.Handle(c.event);
    EXPECT_EQ(r.toggleFullscreen, c.toggles) << c.event.key.keysym.sym;
    if (c.key) {
      ASSERT_EQ(r.events.size(), 1u) << c.key;
      EXPECT_EQ(r.events[0].type, Type::KEY);
      EXPECT_EQ(r.events[0].key, c.key);
    } else {
      // There is no name to print in these cases, so the key code stands in for it.
      EXPECT_TRUE(r.events.empty()) << c.event.key.keysym.sym;
    }
  }
}

// A key's press and release as SDL reports them, by key code and the physical key.
SDL_Event Down(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE, Uint8 repeat = 0) {
  return Key(key, mod, repeat, scancode, SDL_KEYDOWN);
}
SDL_Event Up(SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
  return Key(key, mod, 0, scancode, SDL_KEYUP);
}

// "Escape" down / "Escape" up, in order.
std::vector<std::string> KeyTrace(const std::vector<InputEvent>& events) {
  std::vector<std::string> out;
  for (const InputEvent& e : events) {
    // A pointer event would show up as "pointer" and spoil the comparison, so a trace also proves
    // that the keys made nothing else.
    out.push_back(e.type == Type::KEY ? e.key + (e.released ? " up" : " down") : "pointer");
  }
  return out;
}

using Trace = std::vector<std::string>;

TEST_F(DeviceInputTest, AKeyIsReleasedWhenItComesUpAndRepeatsAreNothingNew) {
  // Seven events give four. The third is not flagged as a repeat and is dropped only because the
  // key is already held, and the second release because it no longer is. Each reported press is
  // thus followed by exactly one release.
  EXPECT_EQ(KeyTrace(Feed({
                Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
                Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE, KMOD_NONE, 1),  // auto-repeat
                Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),                // down again without a release
                Up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
                Up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),                  // a second release
                Down(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
                Up(SDLK_ESCAPE, SDL_SCANCODE_ESCAPE),
            })),
            (Trace{"Escape down", "Escape up", "Escape down", "Escape up"}));
  // A release whose press came before the game looked (or was never a key it names).
  EXPECT_TRUE(Feed({Up(SDLK_LEFT, SDL_SCANCODE_LEFT), Up(SDLK_UNKNOWN, SDL_SCANCODE_UNKNOWN)}).empty());
}

TEST_F(DeviceInputTest, KeysAreHeldIndependentlyAndTwoKeysOfOneNameReadAsOne) {
  // What is held is tracked by physical key, but reported by name. With both Enters down, the
  // second press adds nothing and the first release is kept back, since the other key still holds
  // "Return"; only the last one up gives "Return up". Left and Space have names of their own and
  // overlap without affecting each other.
  EXPECT_EQ(KeyTrace(Feed({
                Down(SDLK_LEFT, SDL_SCANCODE_LEFT),
                Down(SDLK_SPACE, SDL_SCANCODE_SPACE),
                Up(SDLK_LEFT, SDL_SCANCODE_LEFT),
                Up(SDLK_SPACE, SDL_SCANCODE_SPACE),
                // The main Enter and the keypad's are both "Return": held while either is down.
                Down(SDLK_RETURN, SDL_SCANCODE_RETURN),
                Down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER),
                Up(SDLK_RETURN, SDL_SCANCODE_RETURN),
                Up(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER),
                // Escape and the Android back key likewise.
                Down(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
                Up(SDLK_AC_BACK, SDL_SCANCODE_AC_BACK),
            })),
            (Trace{"Left down", "Space down", "Left up", "Space up", "Return down", "Return up", "Escape down",
                   "Escape up"}));
}

TEST_F(DeviceInputTest, TheFullscreenShortcutsToggleOnTheirPressAndTheirReleasesNeverReachTheGame) {
  int toggles = 0;
  std::vector<InputEvent> events;
  for (const SDL_Event& e : {
           Down(SDLK_F11, SDL_SCANCODE_F11), Down(SDLK_F11, SDL_SCANCODE_F11, KMOD_NONE, 1),
           Up(SDLK_F11, SDL_SCANCODE_F11),
           // Alt+Enter, with Alt let go before Enter: the Enter coming up is no "Return".
           Down(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT), Down(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT, 1),
           Up(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_NONE),
           // A Return already held when Alt goes down stays a key: its release is reported.
           Down(SDLK_RETURN, SDL_SCANCODE_RETURN), Up(SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT),
       }) {
    // Whether a release is reported depends on what its press was, not on the modifiers when the
    // key comes up. An Enter that toggled fullscreen stays silent even with Alt already up, while
    // one that was pressed as a key is released even with Alt down.
    const DeviceInput::Result r = input_.Handle(e);
    toggles += r.toggleFullscreen ? 1 : 0;
    events.insert(events.end(), r.events.begin(), r.events.end());
  }
  // One toggle from F11 and one from Alt+Enter; the auto-repeats of both add none.
  EXPECT_EQ(toggles, 2);
  EXPECT_EQ(KeyTrace(events), (Trace{"Return down", "Return up"}));
}

TEST_F(DeviceInputTest, ReleaseAllLetsGoOfHeldKeysOnceAndTheirLateReleasesAreDropped) {
  Feed({Down(SDLK_LEFT, SDL_SCANCODE_LEFT), Down(SDLK_RETURN, SDL_SCANCODE_RETURN),
        Down(SDLK_KP_ENTER, SDL_SCANCODE_KP_ENTER), Down(SDLK_F11, SDL_SCANCODE_F11)});
  // Four keys are down but two releases come out: the two Enters share one name, and F11 was never
  // reported to the game, so there is nothing to take back.
  EXPECT_EQ(KeyTrace(input_.ReleaseAll()), (Trace{"Left up", "Return up"}));
  EXPECT_TRUE(input_.ReleaseAll().empty());
  EXPECT_TRUE(Feed({Up(SDLK_LEFT, SDL_SCANCODE_LEFT), Up(SDLK_RETURN, SDL_SCANCODE_RETURN),
                    Up(SDLK_F11, SDL_SCANCODE_F11)})
                  .empty());
  // After the forced release the key counts as up, so its next press is a new one and not taken
  // for a repeat.
  EXPECT_EQ(KeyTrace(Feed({Down(SDLK_LEFT, SDL_SCANCODE_LEFT)})), (Trace{"Left down"}));
}

// Real SDL events: pushed onto SDL's queue, read by the harness before each frame and handed to
// the device layer, as a windowed run does, then read back through the input frame by frame.
class KeySpy : public Component {
 public:
  // What the input said during one Update, kept so that a test can check afterwards in which frame
  // something happened and not only that it did.
  struct Frame {
    std::uint64_t frame;
    bool escapeDown, escapeUp, escapeHeld, buttonDown, buttonUp;
  };
  void Update() override {
    const Input& input = *GetRuntime().GetService<Input>();
    // The values fill Frame by position, so they have to stay in the order of its fields.
    frames.push_back({GetTime().FrameCount(), input.GetKeyDown("Escape"), input.GetKeyUp("Escape"),
                      input.GetKey("Escape"), input.GetButtonDown(0), input.GetButtonUp(0)});
    for (const char* key : {"Return", "F11"}) {
      // Only presses are noted, so one press leaves one entry however long the key stays down.
      if (input.GetKeyDown(key)) keysSeen.emplace_back(key);
    }
  }
  // Takes a pointer to one of Frame's flags and counts the frames in which it was set:
  // Count(&Frame::escapeDown) is the number of frames that saw Escape go down.
  int Count(bool Frame::*what) const {
    int n = 0;
    for (const Frame& f : frames) n += f.*what ? 1 : 0;
    return n;
  }
  std::vector<Frame> frames;
  std::vector<std::string> keysSeen;
};

class SdlDeviceEvents : public ::testing::Test {
 protected:
  void SetUp() override {
    HarnessOptions options;
    options.deviceEvents = true;  // the harness starts SDL's events (SDL_VIDEODRIVER=dummy in every test binary)
    harness_ = std::make_unique<Harness>(options);
    // The spy lives in the harness's runtime, so the raw pointer kept here is good only as long as
    // harness_ is.
    spy_ = harness_->GetRuntime().CreateObject("Spy")->AddComponent<KeySpy>();
  }
  // SDL copies the event into its queue, so the parameter may go away at once. It returns 1 when
  // the event was queued and 0 when a filter dropped it. A failed ASSERT leaves only this helper;
  // the test itself goes on.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void PushKey(Uint32 type, SDL_Keycode key, SDL_Scancode scancode, Uint16 mod = KMOD_NONE) {
    Push(Key(key, mod, 0, scancode, type));
  }
  std::unique_ptr<Harness> harness_;
  KeySpy* spy_ = nullptr;
};

TEST_F(SdlDeviceEvents, EscapeDownAndUpTwiceInARowReadsAsTwoSeparatePresses) {
  for (int i = 0; i < 2; ++i) {
    // Press and release are both queued before a single frame runs, as with a very quick tap. The
    // input has to spread them over two frames, or the game would miss one of them; the third
    // frame of each round is quiet.
    PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    PushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
    harness_->Step(3);
  }
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::escapeDown), 2);
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::escapeUp), 2);
  ASSERT_FALSE(spy_->frames.empty());
  EXPECT_FALSE(spy_->frames.back().escapeHeld);
  // Down in one frame, up in the next, then nothing until the second press.
  std::vector<int> downs, ups;
  for (const KeySpy::Frame& f : spy_->frames) {
    if (f.escapeDown) downs.push_back(static_cast<int>(f.frame));
    if (f.escapeUp) ups.push_back(static_cast<int>(f.frame));
  }
  ASSERT_EQ(downs.size(), 2u);
  ASSERT_EQ(ups.size(), 2u);
  EXPECT_EQ(ups[0], downs[0] + 1);
  EXPECT_EQ(ups[1], downs[1] + 1);
  // The second press starts after the first release, so the two never melt into one long press.
  EXPECT_GT(downs[1], ups[0]);
}

TEST_F(SdlDeviceEvents, EscapeAutoRepeatIsOnePressAndAPressAcrossFramesIsHeldUntilItsRelease) {
  PushKey(SDL_KEYDOWN, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  harness_->Step(2);
  // PushKey always sends a repeat count of 0, so the auto-repeat is built by hand.
  SDL_Event repeat = Key(SDLK_ESCAPE, KMOD_NONE, 1, SDL_SCANCODE_ESCAPE, SDL_KEYDOWN);
  Push(repeat);
  Push(repeat);
  harness_->Step(3);
  // Held for five frames by now, though no new press was reported: the state lasts until a release
  // arrives, not just for the frame of an event.
  EXPECT_TRUE(spy_->frames.back().escapeHeld);
  PushKey(SDL_KEYUP, SDLK_ESCAPE, SDL_SCANCODE_ESCAPE);
  harness_->Step(1);
  EXPECT_FALSE(spy_->frames.back().escapeHeld);
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::escapeDown), 1);
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::escapeUp), 1);
}

TEST_F(SdlDeviceEvents, TheLeftMouseButtonClickedTwiceReadsAsTwoPressesAndOtherButtonsNotAtAll) {
  for (int i = 0; i < 2; ++i) {
    // (270, 480) is the middle of the 540x960 view, hence the fraction of 0.5 at the end. Were the
    // right button's click counted as well, the totals below would be above 2.
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
    Push(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
    Push(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, 0, SDL_BUTTON_RIGHT));
    Push(Mouse(SDL_MOUSEBUTTONUP, 270, 480, 0, SDL_BUTTON_RIGHT));
    harness_->Step(3);
  }
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::buttonDown), 2);
  EXPECT_EQ(spy_->Count(&KeySpy::Frame::buttonUp), 2);
  EXPECT_FALSE(harness_->GetInput().GetButton(0));
  // The pointer's place can still be read after the button has come up.
  EXPECT_NEAR(harness_->GetInput().PointerFraction(0).x, 0.5f, 1e-4f);
}

TEST_F(SdlDeviceEvents, EveryMouseAndFingerMotionOfAFrameReachesTheGameInOrder) {
  // The harness's 540x960 view fills its window: window pixels are view pixels.
  Input& input = harness_->GetInput();
  // Compares the points a pointer went through in the last frame, in view pixels. The 0.6 leaves
  // room for the way through fractions and back. The ASSERT on the size keeps the loop from
  // reading past a shorter path; it ends this lambda, not the test.
  const auto expectPath = [&](int button, const std::vector<Vec2>& want) {
    const std::vector<Vec2> got = input.PointerPath(button);
    ASSERT_EQ(got.size(), want.size());
    for (std::size_t i = 0; i < want.size(); ++i) {
      EXPECT_NEAR(got[i].x, want[i].x, 0.6f) << i;
      EXPECT_NEAR(got[i].y, want[i].y, 0.6f) << i;
    }
  };
  // A mouse flick: the press and three motions in one frame, three motions and the release
  // in the next.
  Push(Mouse(SDL_MOUSEBUTTONDOWN, 100, 500));
  for (int x : {140, 180, 220}) Push(Mouse(SDL_MOUSEMOTION, x, 500));
  harness_->Step(1);
  // The press is itself the first point, followed by each motion in the order it came, so a fast
  // flick keeps its shape and not just its end.
  expectPath(0, {{100, 500}, {140, 500}, {180, 500}, {220, 500}});
  for (int x : {260, 300, 340}) Push(Mouse(SDL_MOUSEMOTION, x, 500));
  Push(Mouse(SDL_MOUSEBUTTONUP, 340, 500));
  harness_->Step(1);
  // The path starts afresh each frame, so the points up to 220 are gone. The last point stands
  // twice because the final motion and the release each add one, here at the same place.
  expectPath(0, {{260, 500}, {300, 500}, {340, 500}, {340, 500}});
  EXPECT_TRUE(input.GetButtonUp(0));

  // A finger the same way, its several motions of one frame all kept.
  Push(Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f));
  harness_->Step(1);
  for (float x : {0.4f, 0.3f, 0.2f, 0.1f}) Push(Finger(SDL_FINGERMOTION, 7, x, 0.25f));
  harness_->Step(1);
  // Fractions times the view's size: 0.4 of 540 is 216 and 0.25 of 960 is 240. The finger uses
  // pointer 0, which the mouse let go of, and its press belongs to the frame before and so is not
  // in this path.
  expectPath(0, {{216, 240}, {162, 240}, {108, 240}, {54, 240}});
  Push(Finger(SDL_FINGERUP, 7, 0.1f, 0.25f));
  harness_->Step(1);
  EXPECT_TRUE(input.GetButtonUp(0));
}

TEST_F(SdlDeviceEvents, F11AndAltEnterToggleFullscreenOncePerPressAndNeverReachTheGame) {
  for (int i = 0; i < 2; ++i) {
    PushKey(SDL_KEYDOWN, SDLK_F11, SDL_SCANCODE_F11);
    PushKey(SDL_KEYUP, SDLK_F11, SDL_SCANCODE_F11);
    PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN, KMOD_LALT);
    PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);  // Alt already let go
    harness_->Step(3);
  }
  // Two rounds with two shortcuts each. The Enter released without Alt must not count as a toggle
  // or as a key.
  EXPECT_EQ(harness_->FullscreenToggles(), 4);
  EXPECT_TRUE(spy_->keysSeen.empty());
  // Nothing of the shortcuts is left waiting in the input either, where it could still reach the
  // game in a later frame.
  EXPECT_EQ(harness_->GetInput().PendingCount(), 0u);
  // A plain Enter afterwards is a key again.
  PushKey(SDL_KEYDOWN, SDLK_RETURN, SDL_SCANCODE_RETURN);
  PushKey(SDL_KEYUP, SDLK_RETURN, SDL_SCANCODE_RETURN);
  harness_->Step(2);
  EXPECT_EQ(spy_->keysSeen, std::vector<std::string>{"Return"});
  EXPECT_EQ(harness_->FullscreenToggles(), 4);
}

}  // namespace
}  // namespace engine
