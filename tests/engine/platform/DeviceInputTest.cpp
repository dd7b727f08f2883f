// Tests of device input: one press per touch, pointer slots, bars, drags leaving the view, keys.
#include <gtest/gtest.h>

#include "engine/platform/DeviceInput.h"

namespace engine {
namespace {

using Type = InputEvent::Type;

SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0, Uint8 button = SDL_BUTTON_LEFT) {
  SDL_Event e{};
  e.type = type;
  if (type == SDL_MOUSEMOTION) {
    e.motion.which = which;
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

SDL_Event Finger(Uint32 type, SDL_FingerID finger, float x, float y, SDL_TouchID touch = 1) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.touchId = touch;
  e.tfinger.fingerId = finger;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}

SDL_Event Key(SDL_Keycode key, Uint16 mod = KMOD_NONE, Uint8 repeat = 0,
              SDL_Scancode scancode = SDL_SCANCODE_UNKNOWN) {
  SDL_Event e{};
  e.type = SDL_KEYDOWN;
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
  ASSERT_EQ(events.size(), 5u);
  EXPECT_EQ((std::pair{events[0].type, events[0].button}), (std::pair{Type::DOWN, 0}));
  EXPECT_EQ((std::pair{events[1].type, events[1].button}), (std::pair{Type::DOWN, 1}));
  EXPECT_EQ((std::pair{events[2].type, events[2].button}), (std::pair{Type::UP, 0}));
  EXPECT_EQ((std::pair{events[3].type, events[3].button}), (std::pair{Type::MOVE, 1}));
  EXPECT_NEAR(events[3].position.y, 0.5f, 1e-4f);
  EXPECT_EQ((std::pair{events[4].type, events[4].button}), (std::pair{Type::DOWN, 0}));
}

TEST_F(DeviceInputTest, PressesInTheBarsAreIgnoredWithTheirWholeGesture) {
  EXPECT_TRUE(Feed({
                       Mouse(SDL_MOUSEBUTTONDOWN, 100, 540),
                       Mouse(SDL_MOUSEMOTION, 960, 540),
                       Mouse(SDL_MOUSEBUTTONUP, 960, 540),
                       Finger(SDL_FINGERDOWN, 3, 0.95f, 0.5f),
                       Finger(SDL_FINGERMOTION, 3, 0.5f, 0.5f),
                       Finger(SDL_FINGERUP, 3, 0.5f, 0.5f),
                       Mouse(SDL_MOUSEMOTION, 960, 540),  // hovering is not reported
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
  EXPECT_EQ(events[1].position.x, 1.0f);
  EXPECT_NEAR(events[1].position.y, 300.0f / 1080.0f, 1e-4f);
  EXPECT_EQ(events[2].type, Type::UP);
  EXPECT_EQ(events[2].position, Vec2(1, 1));
}

TEST_F(DeviceInputTest, ReleaseAllEndsHeldPointersWhereTheyWere) {
  Feed({Mouse(SDL_MOUSEBUTTONDOWN, 960, 540), Finger(SDL_FINGERDOWN, 4, 0.5f, 0.25f)});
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
    const DeviceInput::Result r = input_.Handle(c.event);
    EXPECT_EQ(r.toggleFullscreen, c.toggles) << c.event.key.keysym.sym;
    if (c.key) {
      ASSERT_EQ(r.events.size(), 1u) << c.key;
      EXPECT_EQ(r.events[0].type, Type::KEY);
      EXPECT_EQ(r.events[0].key, c.key);
    } else {
      EXPECT_TRUE(r.events.empty()) << c.event.key.keysym.sym;
    }
  }
}

}  // namespace
}  // namespace engine
