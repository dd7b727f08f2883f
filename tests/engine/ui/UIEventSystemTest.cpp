// Tests of UI hits and controls: tags front to back, clicks against play touches, looks, slider listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UICanvasGroup.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {

constexpr const char* kConsidered = "UITapConsidered";
constexpr const char* kIgnore = "UITapIgnore";
constexpr double kFrame = 1.0 / 60.0;

// Counts presses the way the game's touch input does: a press over an element tagged
// "UITapConsidered" belongs to the interface, any other is a play touch.
class PlayTouchCounter : public Component {
 public:
  UIEventSystem* ui = nullptr;
  int playTouches = 0;
  void Update() override {
    const Input* input = GetRuntime().GetService<Input>();
    if (input->GetButtonDown(0) && !ui->IsOverTagged(input->PointerPosition(0), kConsidered)) ++playTouches;
  }
};

// A canvas at the reference size (view 1080 x 1920, one pixel per reference pixel).
class UIScene : public ::testing::Test {
 protected:
  UIScene() : input(runtime) {
    input.SetViewSize({1080, 1920});
    canvasObject = runtime.CreateObject("canvas");
    canvas = canvasObject->AddComponent<UICanvas>();
    canvasObject->AddComponent<UIRaycaster>();
    GameObject* systemObject = runtime.CreateObject("events");
    events = systemObject->AddComponent<UIEventSystem>();
    counter = systemObject->AddComponent<PlayTouchCounter>();
    counter->ui = events;
  }

  GameObject* Element(const std::string& name, PixelRect r, const std::string& tag = "Untagged",
                      GameObject* parent = nullptr) {
    GameObject* o = runtime.CreateObject(name, parent ? parent : canvasObject);
    o->SetTag(tag);
    // Pinned top left so the rect reads as given (relative to the parent's top left).
    o->AddComponent<UIRect>()->Pin({0, 0}, {r.w, r.h}, {r.x, r.y}, {0, 0});
    o->AddComponent<UIImage>();
    return o;
  }

  void Press(float x, float y, InputEvent::Type type, int button = 0) {
    InputEvent e;
    e.type = type;
    e.button = button;
    e.position = {x / 1080.0f, y / 1920.0f};
    input.Push(e);
    runtime.Frame(kFrame);
  }
  void Tap(float x, float y) {
    Press(x, y, InputEvent::Type::DOWN);
    Press(x, y, InputEvent::Type::UP);
  }

  Runtime runtime;
  Input input;
  GameObject* canvasObject = nullptr;
  UICanvas* canvas = nullptr;
  UIEventSystem* events = nullptr;
  PlayTouchCounter* counter = nullptr;
};

std::vector<std::string> Tags(const std::vector<UIHit>& hits) {
  std::vector<std::string> tags;
  for (const UIHit& h : hits) tags.push_back(h.tag);
  return tags;
}

TEST_F(UIScene, TheRayCasterReportsEveryElementUnderAPointFrontToBackWithItsTag) {
  Element("panel", {0, 0, 1080, 1000}, "Panel");
  GameObject* button = Element("button", {100, 100, 400, 200}, kConsidered);
  GameObject* label = Element("label", {0, 0, 400, 200}, "Label", button);
  Element("spike", {300, 150, 100, 100}, kIgnore);
  GameObject* decoration = Element("decoration", {0, 0, 1080, 1920}, "Decoration");
  decoration->GetComponent<UIImage>()->SetRaycastTarget(false);
  // A second canvas sorted in front.
  GameObject* overlayCanvas = runtime.CreateObject("overlay canvas");
  overlayCanvas->AddComponent<UICanvas>()->SetSortOrder(5);
  overlayCanvas->AddComponent<UIRaycaster>();
  GameObject* overlay = runtime.CreateObject("overlay", overlayCanvas);
  overlay->SetTag("Overlay");
  overlay->AddComponent<UIRect>()->Stretch(0, 0, 0, 1700);  // the top 220 pixels
  overlay->AddComponent<UIImage>();

  const Vec2 at{350, 180};
  EXPECT_EQ(Tags(events->RaycastAll(at)),
            (std::vector<std::string>{"Overlay", kIgnore, "Label", kConsidered, "Panel"}));
  EXPECT_EQ(Tags(canvasObject->GetComponent<UIRaycaster>()->Raycast(at)),
            (std::vector<std::string>{kIgnore, "Label", kConsidered, "Panel"}));
  EXPECT_TRUE(events->IsOverTagged(at, kConsidered));
  EXPECT_EQ(Tags(events->RaycastAll({50, 1500})), std::vector<std::string>{});

  // What stops counting: a label that is no target, an inactive element, a group that lets
  // ray casts through, a switched-off ray caster (the whole canvas lets touches through).
  label->GetComponent<UIImage>()->SetRaycastTarget(false);
  EXPECT_EQ(Tags(events->RaycastAll(at)), (std::vector<std::string>{"Overlay", kIgnore, kConsidered, "Panel"}));
  overlay->SetActive(false);
  button->AddComponent<UICanvasGroup>()->SetBlocksRaycasts(false);
  EXPECT_EQ(Tags(events->RaycastAll(at)), (std::vector<std::string>{kIgnore, "Panel"}));
  canvasObject->GetComponent<UIRaycaster>()->SetEnabled(false);
  EXPECT_TRUE(events->RaycastAll(at).empty());
}

TEST_F(UIScene, ButtonsGetClicksWhilePressesElsewhereStayPlayTouches) {
  GameObject* pause = Element("pause", {900, 40, 140, 140}, kConsidered);
  auto* button = pause->AddComponent<UIButton>();
  int clicks = 0;
  button->OnClick().Add(this, [&] { ++clicks; });
  Element("spike", {0, 800, 60, 400}, kIgnore)->AddComponent<UIButton>();

  Tap(970, 110);
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->playTouches, 0);
  EXPECT_EQ(Tags(events->PressHits(0)), std::vector<std::string>{kConsidered});

  Tap(500, 1000);  // empty space
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(counter->playTouches, 1);
  EXPECT_TRUE(events->PressHits(0).empty());

  Tap(30, 1000);  // an element tagged to let touches through
  EXPECT_EQ(counter->playTouches, 2);

  // A click needs the press and the release on the same button.
  Press(970, 110, InputEvent::Type::DOWN);
  EXPECT_EQ(events->PressedControl(0), button);
  Press(600, 600, InputEvent::Type::MOVE);
  Press(600, 600, InputEvent::Type::UP);
  Press(600, 600, InputEvent::Type::DOWN);
  Press(970, 110, InputEvent::Type::MOVE);
  Press(970, 110, InputEvent::Type::UP);
  EXPECT_EQ(clicks, 1);

  // A press and release that arrive within one frame still click.
  InputEvent down;
  down.position = {970.0f / 1080.0f, 110.0f / 1920.0f};
  InputEvent up = down;
  up.type = InputEvent::Type::UP;
  input.Push(down);
  input.Push(up);
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_EQ(clicks, 2);

  // A button that is not interactable takes no clicks but still keeps the touch off the field.
  button->SetInteractable(false);
  Tap(970, 110);
  EXPECT_EQ(clicks, 2);
  EXPECT_EQ(counter->playTouches, 3);  // unchanged since the press on empty space above
  button->SetInteractable(true);
  pause->AddComponent<UICanvasGroup>()->SetInteractable(false);
  Tap(970, 110);
  EXPECT_EQ(clicks, 2);
}

TEST_F(UIScene, ButtonsShowPressedAndDisabledLooks) {
  GameObject* o = Element("play", {100, 100, 200, 200});
  auto* button = o->AddComponent<UIButton>();
  const Color pressed(0.5f, 0.5f, 0.5f, 1), disabled(1, 1, 1, 0.25f);
  button->SetLooks(Color::White(), pressed, disabled);
  auto* image = o->GetComponent<UIImage>();
  runtime.Frame(kFrame);
  EXPECT_EQ(image->StateTint(), Color::White());
  Press(150, 150, InputEvent::Type::DOWN);
  EXPECT_EQ(image->StateTint(), pressed);
  EXPECT_EQ(image->DrawColor(1.0f), pressed);  // the colour itself is left to animation
  EXPECT_EQ(image->GetColor(), Color::White());
  Press(150, 150, InputEvent::Type::UP);
  EXPECT_EQ(image->StateTint(), Color::White());
  button->SetInteractable(false);
  runtime.Frame(kFrame);
  EXPECT_EQ(image->StateTint(), disabled);
}

// A listener that, like the settings switches, takes every listener off, snaps the slider to
// an end without notifying, and puts itself back.
class SwitchListener : public Component {
 public:
  UISlider* slider = nullptr;
  std::vector<float> heard;
  void OnChanged(float value) {
    heard.push_back(value);
    slider->RemoveAllListeners();
    slider->SetValue(value > 0.5f ? slider->MinValue() : slider->MaxValue());
    slider->OnValueChanged().Add(this, &SwitchListener::OnChanged);
  }
  void Record(float value) { heard.push_back(value); }
};

TEST_F(UIScene, SliderListenersCanBeRemovedAndAddedAgain) {
  GameObject* o = Element("music", {100, 500, 400, 80});
  auto* slider = o->AddComponent<UISlider>();
  auto* listener = o->AddComponent<SwitchListener>();
  listener->slider = slider;
  std::vector<float> keyed;
  slider->OnValueChanged().Add(this, [&](float v) { keyed.push_back(v); });
  slider->OnValueChanged().Add(listener, &SwitchListener::Record);

  slider->SetValue(0.5f);
  slider->SetValue(0.5f);  // no change, no call
  EXPECT_EQ(keyed, std::vector<float>{0.5f});
  EXPECT_EQ(listener->heard, std::vector<float>{0.5f});

  slider->OnValueChanged().Remove(listener, &SwitchListener::Record);
  slider->SetValue(2.0f);  // clamped to the maximum
  EXPECT_EQ(slider->Value(), 1.0f);
  EXPECT_EQ(keyed, (std::vector<float>{0.5f, 1.0f}));
  EXPECT_EQ(listener->heard.size(), 1u);

  slider->RemoveAllListeners();
  slider->SetValue(0.0f);
  EXPECT_EQ(keyed.size(), 2u);
  slider->SetValueWithoutNotify(0.3f);
  EXPECT_EQ(slider->Value(), 0.3f);

  // Added again: a drag on the slider reaches it, and its own re-wiring inside the call
  // neither recurses nor loses it.
  listener->heard.clear();
  slider->OnValueChanged().Add(listener, &SwitchListener::OnChanged);
  Press(200, 540, InputEvent::Type::DOWN);  // a quarter along
  ASSERT_EQ(listener->heard.size(), 1u);
  EXPECT_FLOAT_EQ(listener->heard[0], 0.25f);
  EXPECT_EQ(slider->Value(), 1.0f);  // snapped to the far end by the listener
  EXPECT_EQ(slider->OnValueChanged().HandlerCount(), 1u);
  Press(400, 540, InputEvent::Type::MOVE);  // three quarters
  ASSERT_EQ(listener->heard.size(), 2u);
  EXPECT_FLOAT_EQ(listener->heard[1], 0.75f);
  EXPECT_EQ(slider->Value(), 0.0f);
  Press(400, 540, InputEvent::Type::UP);
  EXPECT_EQ(listener->heard.size(), 2u);
}

// The settings' way of using a switch: every change toggles a state, and the slider is set to
// show it with the listener off meanwhile.
class ToggleListener : public Component {
 public:
  UISlider* slider = nullptr;
  bool on = false;
  int toggles = 0;
  void OnChanged(float /*value*/) {
    on = !on;
    ++toggles;
    slider->RemoveAllListeners();
    slider->SetValue(on ? slider->MaxValue() : slider->MinValue());
    slider->OnValueChanged().Add(this, &ToggleListener::OnChanged);
  }
};

TEST_F(UIScene, ASwitchTogglesOnAClickAndOnceOnADragWhateverItsListenerDoes) {
  GameObject* o = Element("switch", {100, 500, 400, 80});
  auto* slider = o->AddComponent<UISlider>();
  slider->SetSwitchMode(true);
  auto* listener = o->AddComponent<ToggleListener>();
  listener->slider = slider;
  slider->OnValueChanged().Add(listener, &ToggleListener::OnChanged);

  // A press leaves the value where it is; a click flips it to the other end.
  Press(150, 540, InputEvent::Type::DOWN);
  EXPECT_EQ(slider->Value(), 0.0f);
  Press(152, 540, InputEvent::Type::UP);
  EXPECT_TRUE(listener->on);
  EXPECT_EQ(slider->Value(), 1.0f);

  // From the far end, a drag a quarter of the way back is a change: the state toggles and the
  // slider snaps to the other end; the rest of the drag does not drag it again.
  Press(450, 540, InputEvent::Type::DOWN);
  Press(350, 540, InputEvent::Type::MOVE);
  EXPECT_FALSE(listener->on);
  EXPECT_EQ(slider->Value(), 0.0f);
  Press(200, 540, InputEvent::Type::MOVE);
  Press(480, 540, InputEvent::Type::MOVE);
  Press(480, 540, InputEvent::Type::UP);
  EXPECT_EQ(listener->toggles, 2);
  EXPECT_EQ(slider->Value(), 0.0f);

  // Dragged the way it cannot go and let go far off: neither a change nor a click.
  Press(350, 540, InputEvent::Type::DOWN);
  Press(150, 540, InputEvent::Type::MOVE);
  Press(150, 540, InputEvent::Type::UP);
  EXPECT_EQ(listener->toggles, 2);

  // The keyboard's press flips it as a click does.
  slider->Submit();
  EXPECT_TRUE(listener->on);
  EXPECT_EQ(slider->Value(), 1.0f);
}

TEST_F(UIScene, KeyboardFocusWalksTheFrontCanvasInReadingOrderAndEnterPresses) {
  // Two rows on the front canvas, given out of order; a button on the canvas behind.
  GameObject* front = runtime.CreateObject("front");
  front->AddComponent<UICanvas>()->SetSortOrder(10);
  front->AddComponent<UIRaycaster>();
  std::vector<std::string> clicked;
  auto button = [&](const char* name, PixelRect r, GameObject* parent) {
    auto* b = Element(name, r, kConsidered, parent)->AddComponent<UIButton>();
    b->OnClick().Add(b, [&clicked, name] { clicked.push_back(name); });
    return b;
  };
  button("right", {600, 300, 300, 100}, front);
  button("bottom", {100, 600, 300, 100}, front);
  button("left", {100, 310, 300, 100}, front);
  auto* off = button("off", {100, 800, 300, 100}, front);
  off->SetInteractable(false);
  button("behind", {100, 100, 300, 100}, canvasObject);

  auto key = [&](const char* name) {
    InputEvent e;
    e.type = InputEvent::Type::KEY;
    e.key = name;
    input.Push(e);
    e.released = true;
    input.Push(e);
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
  };
  auto focused = [&]() -> std::string {
    return events->Focused() ? events->Focused()->GetGameObject().Name() : "";
  };
  std::vector<std::string> order;
  for (UIControl* c : events->FocusOrder()) order.push_back(c->GetGameObject().Name());
  EXPECT_EQ(order, (std::vector<std::string>{"left", "right", "bottom"}));

  EXPECT_EQ(focused(), "");
  key("Tab");
  EXPECT_EQ(focused(), "left");
  EXPECT_TRUE(events->Focused()->IsFocused());
  key("Down");
  key("Right");
  EXPECT_EQ(focused(), "bottom");
  key("Tab");  // wraps
  EXPECT_EQ(focused(), "left");
  key("Up");  // and back
  EXPECT_EQ(focused(), "bottom");
  key("Return");
  key("Space");
  EXPECT_EQ(clicked, (std::vector<std::string>{"bottom", "bottom"}));

  // A pointer press takes the focus away; a focused control that stops taking presses loses it.
  Tap(10, 1900);
  EXPECT_EQ(focused(), "");
  key("Tab");
  ASSERT_EQ(focused(), "left");
  events->Focused()->SetInteractable(false);
  runtime.Frame(kFrame);
  EXPECT_EQ(focused(), "");
}

TEST_F(UIScene, AButtonShowsItsHoverLookUnderAMouseAndItsFocusRimWhileFocused) {
  GameObject* o = Element("play", {100, 100, 200, 200});
  auto* button = o->AddComponent<UIButton>();
  const Color hover(1.2f, 1.2f, 1.2f, 1.0f);
  button->SetHoverLook(hover);
  GameObject* rimObject = Element("rim", {0, 0, 200, 200}, "Untagged", o);
  auto* rim = rimObject->GetComponent<UIImage>();
  rim->SetRaycastTarget(false);
  button->SetFocusGraphic(rim);
  auto* image = o->GetComponent<UIImage>();
  auto hoverAt = [&](float x, float y) {
    InputEvent e;
    e.type = InputEvent::Type::HOVER;
    e.position = {x / 1080.0f, y / 1920.0f};
    input.Push(e);
    runtime.Frame(kFrame);
  };
  runtime.Frame(kFrame);
  EXPECT_EQ(image->StateTint(), Color::White());
  EXPECT_EQ(rim->StateTint().a, 0.0f);
  hoverAt(150, 150);
  EXPECT_TRUE(button->IsHovered());
  EXPECT_EQ(image->StateTint(), hover);
  hoverAt(500, 500);
  EXPECT_EQ(image->StateTint(), Color::White());
  hoverAt(150, 150);
  InputEvent left;
  left.type = InputEvent::Type::HOVER;
  left.released = true;  // the mouse left the window
  input.Push(left);
  runtime.Frame(kFrame);
  EXPECT_FALSE(button->IsHovered());
  events->SetFocus(button);
  runtime.Frame(kFrame);
  EXPECT_EQ(rim->StateTint(), Color::White());
  EXPECT_EQ(image->StateTint(), hover);
}

}  // namespace
}  // namespace engine
