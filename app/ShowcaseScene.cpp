// ShowcaseScene: builds the showcase's world, its UI and the few behaviours that bring it alive.
#include "app/ShowcaseScene.h"

#include <cmath>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/platform/EngineServices.h"
#include "engine/platform/Version.h"
#include "engine/render/ArtLibrary.h"
#include "engine/render/Camera.h"
#include "engine/render/PolylineRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UISlider.h"
#include "engine/ui/UIText.h"

namespace app {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// The camera shows 16 world units from top to bottom, 9 across.
constexpr float kHalfHeight = 8.0f;

/// Bounces its object: a ball's hop, |sin| so it snaps up off the line like a bounce.
class Bouncer : public engine::Component {
 public:
  // The period is the time from one landing to the next, not a full sine cycle, because the
  // absolute value folds the negative half up. It divides the time in Update, so it must not be
  // zero.
  Bouncer(float height, float period) : height_(height), period_(period) {}
  // Update reads the height each frame, so a new value shows at the next update. The timing of the
  // hop stays as it was, since that depends only on the clock and the period.
  void SetHeight(float height) { height_ = height; }
  // The resting place is taken once, here, so the object must be in position before it starts.
  // Update then rewrites the position every frame, and a move made by other code later would be
  // lost.
  void Start() override { base_ = GetTransform().LocalPosition(); }
  void Update() override {
    const auto t = static_cast<float>(GetTime().Now());
    // With the hero's height 2.2 and period 1.1, hop is 0 at t = 0, 2.2 at t = 0.55 and 0 again at
    // t = 1.1.
    const float hop = std::fabs(std::sin(t * 3.14159265f / period_)) * height_;
    // The offset is added to the stored base, not to the current position, so hops never pile up.
    GetTransform().SetLocalPosition(base_ + Vec3{0.0f, hop, 0.0f});
  }

 private:
  float height_;
  float period_;
  Vec3 base_;
};

/// Turns its object slowly about the view axis.
class Spinner : public engine::Component {
 public:
  explicit Spinner(float degreesPerSecond) : speed_(degreesPerSecond) {}
  void Update() override {
    // Scaling by the frame's time keeps the speed independent of the frame rate: at 40 degrees a
    // second a full turn takes 9 seconds.
    angle_ += speed_ * GetTime().DeltaTime();
    GetTransform().SetLocalRotation(engine::Quat::Euler(0.0f, 0.0f, angle_));
  }

 private:
  float speed_;
  float angle_ = 0.0f;
};

/// Draws a white line wherever the pointer is dragged; keeps the last few lines.
class Doodler : public engine::Component {
 public:
  void Update() override {
    auto* input = GetRuntime().GetService<engine::Input>();
    engine::Camera* camera = engine::Camera::Main();
    // Without an input service or a main camera the whole update is skipped, the Escape check
    // included.
    if (!input || !camera) return;
    if (input->GetKeyDown("Escape")) GetRuntime().NotifyQuit();
    const Vec3 at = camera->ScreenToWorldOnPlane(input->PointerPosition(0));
    // A press on the canvas controls must not start a line, so the pointer is tested against the
    // UI first.
    if (input->GetButtonDown(0) && !OverUi(input->PointerPosition(0))) {
      GameObject* line = GetRuntime().CreateObject("Doodle");
      auto* renderer = line->AddComponent<engine::PolylineRenderer>();
      renderer->SetWidth(0.18f);
      renderer->SetColor(Color::White());
      renderer->SetSortingOrder(5);
      lines_.emplace_back(renderer);
      // The seventh press destroys the first line's object and drops its entry. The entry is
      // erased even when its object is already gone, so the loop always ends.
      while (lines_.size() > kKeptLines) {
        if (engine::PolylineRenderer* old = lines_.front().Get()) GetRuntime().Destroy(&old->GetGameObject());
        lines_.erase(lines_.begin());
      }
    }
    // Whether a drag draws is settled at the press and holds until the next one. Without this, a
    // drag that began on the slider would go on extending the newest line.
    if (input->GetButtonDown(0)) drawing_ = !OverUi(input->PointerPosition(0));
    if (drawing_ && input->GetButton(0) && !lines_.empty()) {
      engine::PolylineRenderer* line = lines_.back().Get();
      if (!line) return;
      const int n = line->PositionCount();
      // A line with no points yet compares against a point very far away, so its first point
      // always passes the distance test below.
      const Vec3 last = n > 0 ? line->GetPosition(n - 1) : Vec3{1e9f, 0.0f, 0.0f};
      // Points closer than 0.05 units to the last one are dropped, so a pointer held still does
      // not grow the line.
      if ((at - last).Length() > 0.05f) {
        // The count grows first, so that index n exists when it is set.
        line->SetPositionCount(n + 1);
        line->SetPosition(n, {at.x, at.y, 0.0f});
      }
    }
  }

 private:
  bool OverUi(Vec2 pixel) const {
    // With no event system in the scene, nothing counts as UI and every press may draw.
    const auto* events = GetRuntime().FindObjectOfType<engine::UIEventSystem>();
    return events && events->IsOverUI(pixel);
  }

  static constexpr std::size_t kKeptLines = 6;
  std::vector<engine::Ref<engine::PolylineRenderer>> lines_;
  bool drawing_ = false;
};

// The name serves both as the key into the art and as the object's name, so an object that is
// looked up under another name has to be renamed by the caller.
GameObject* Sprite(const engine::ArtLibrary& art, const char* name, Vec3 at, float size, int order) {
  GameObject* object = engine::Runtime::Current().CreateObject(name);
  object->GetTransform().SetPosition(at);
  auto* renderer = object->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(art.Find(name));
  renderer->SetSize({size, 0.0f});
  renderer->SetSortingOrder(order);
  return object;
}

// Every UI element gets its UIRect here, which is why the callers below use GetComponent<UIRect>()
// without a null check.
GameObject* UiElement(GameObject* parent, const char* name) {
  GameObject* object = engine::Runtime::Current().CreateObject(name, parent);
  object->AddComponent<engine::UIRect>();
  return object;
}

engine::UIText* Label(GameObject* parent, const char* name, const std::string& text, float size) {
  GameObject* object = UiElement(parent, name);
  auto* label = object->AddComponent<engine::UIText>();
  label->SetText(text);
  label->SetFontSize(size);
  return label;
}

void BuildWorld(const engine::ArtLibrary& art) {
  engine::Runtime& runtime = engine::Runtime::Current();
  GameObject* cameraObject = runtime.CreateObject("Main Camera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  // Doodler finds its camera through Camera::Main() and does nothing without one.
  camera->SetMain(true);
  camera->SetOrthographicSize(kHalfHeight);

  // The width works out as 2 * 8 * 9 / 16 = 9 units, the full view of a 9:16 window. Order -10
  // keeps the backdrop behind the other sprites.
  GameObject* backdrop = Sprite(art, engine::ArtLibrary::kBackdrop, {0.0f, 0.0f, 5.0f}, 2.0f * kHalfHeight * 9.0f / 16.0f, -10);
  backdrop->GetComponent<engine::SpriteRenderer>()->SetSize({9.0f, 16.0f});

  // A drawn line for the hero to bounce on: a gentle curve across the middle.
  GameObject* lineObject = runtime.CreateObject("Line");
  auto* line = lineObject->AddComponent<engine::PolylineRenderer>();
  std::vector<Vec3> points;
  for (int i = 0; i <= 24; ++i) {
    const float x = -3.2f + 6.4f * static_cast<float>(i) / 24.0f;
    // The curve sags in the middle: y is -1.55 at x = 0 and about -0.86 at either end.
    points.push_back({x, -1.2f - 0.35f * std::cos(x * 0.9f), 0.0f});
  }
  line->SetPositions(std::move(points));
  line->SetWidth(0.22f);
  line->SetColor(Color::White());

  // At rest the ball's lower edge is at -0.8 - 0.65 = -1.45, which meets the top of the line at
  // -1.55 + 0.11 = -1.44.
  GameObject* hero = Sprite(art, engine::ArtLibrary::kHeroHappy, {0.0f, -0.8f, 0.0f}, 1.3f, 2);
  // The button and slider callbacks look the hero up by this name.
  hero->SetName("Hero");
  hero->AddComponent<Bouncer>(2.2f, 1.1f);

  Sprite(art, engine::ArtLibrary::kDiamond, {-2.4f, 4.0f, 0.0f}, 0.9f, 1)->AddComponent<Bouncer>(0.25f, 1.6f);
  Sprite(art, engine::ArtLibrary::kEnemy, {2.4f, 3.9f, 0.0f}, 1.4f, 1)->AddComponent<Spinner>(40.0f);

  const char* powerUps[] = {engine::ArtLibrary::kPowerUpShield, engine::ArtLibrary::kPowerUpMagnet,
                            engine::ArtLibrary::kPowerUpStar, engine::ArtLibrary::kPowerUpInk};
  // Either side of the hero's hop.
  const float powerUpX[] = {-3.3f, -1.95f, 1.95f, 3.3f};
  for (int i = 0; i < 4; ++i) Sprite(art, powerUps[i], {powerUpX[i], 1.6f, 0.0f}, 1.0f, 1);
  runtime.CreateObject("Doodler")->AddComponent<Doodler>();
}

void BuildUi(const engine::ArtLibrary& art) {
  engine::Runtime& runtime = engine::Runtime::Current();
  GameObject* canvasObject = runtime.CreateObject("Canvas");
  canvasObject->AddComponent<engine::UIRect>()->Stretch();
  canvasObject->AddComponent<engine::UICanvas>();

  // Reference pixels: 1080 x 1920, y down.
  engine::UIText* title = Label(canvasObject, "Title", "Driftwink", 120.0f);
  title->SetBold(true);
  // The title covers y 120 to 280 from the top, and the version line starts right at 280.
  title->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 0.0f}, {1000.0f, 160.0f}, {0.0f, 120.0f}, {0.5f, 0.0f});

  engine::UIText* version = Label(canvasObject, "Version", "v" + std::string(engine::Version::Text()), 40.0f);
  version->SetColor(Color::Hex(0xB8C4FF));
  version->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 0.0f}, {600.0f, 60.0f}, {0.0f, 280.0f}, {0.5f, 0.0f});

  // A button that changes the hero's face, and a slider for its hop.
  engine::UIText* status = Label(canvasObject, "Status", "Tap the button, slide the hop", 44.0f);
  status->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 1.0f}, {1000.0f, 70.0f}, {0.0f, -500.0f}, {0.5f, 1.0f});

  GameObject* button = UiElement(canvasObject, "FaceButton");
  // Offsets run up from the bottom edge: the button spans 330 to 480, below the status text that
  // starts at 500 and above the slider, whose handle reaches 290.
  button->GetComponent<engine::UIRect>()->Pin({0.5f, 1.0f}, {520.0f, 150.0f}, {0.0f, -330.0f}, {0.5f, 1.0f});
  auto* panel = button->AddComponent<engine::UIImage>();
  panel->SetColor(Color::Hex(0x38C172));
  panel->SetCornerRadius(40.0f);
  auto* faceButton = button->AddComponent<engine::UIButton>();
  engine::UIText* buttonLabel = Label(button, "Label", "Face", 72.0f);
  // The label covers the whole button, so it is taken out of raycasts and the panel beneath
  // receives the tap.
  buttonLabel->SetRaycastTarget(false);
  buttonLabel->GetGameObject().GetComponent<engine::UIRect>()->Stretch();

  GameObject* slider = UiElement(canvasObject, "HopSlider");
  slider->GetComponent<engine::UIRect>()->Pin({0.5f, 1.0f}, {700.0f, 40.0f}, {0.0f, -230.0f}, {0.5f, 1.0f});
  auto* track = slider->AddComponent<engine::UIImage>();
  track->SetColor(Color::Hex(0x2A3566));
  track->SetCornerRadius(20.0f);
  GameObject* fill = UiElement(slider, "Fill");
  fill->GetComponent<engine::UIRect>()->Stretch();
  auto* fillImage = fill->AddComponent<engine::UIImage>();
  fillImage->SetColor(Color::Hex(0x4FC3F7));
  fillImage->SetCornerRadius(20.0f);
  fillImage->SetRaycastTarget(false);
  GameObject* handle = UiElement(slider, "Handle");
  handle->GetComponent<engine::UIRect>()->SetSizeDelta({80.0f, 80.0f});
  auto* knob = handle->AddComponent<engine::UIImage>();
  knob->SetShape(engine::UIImage::Shape::ELLIPSE);
  knob->SetRaycastTarget(false);
  auto* hop = slider->AddComponent<engine::UISlider>();
  hop->SetFillRect(fill->GetComponent<engine::UIRect>());
  hop->SetHandleRect(handle->GetComponent<engine::UIRect>());
  hop->SetRange(0.5f, 3.5f);
  // This must match the height given to the hero's Bouncer in BuildWorld. Setting it without
  // notifying keeps the opening status text in place.
  hop->SetValueWithoutNotify(2.2f);

  canvasObject->AddComponent<engine::UIRaycaster>();
  runtime.CreateObject("EventSystem")->AddComponent<engine::UIEventSystem>();

  // What the controls drive.
  auto faces = std::make_shared<int>(0);
  // The counter is shared so that it outlives this function and keeps its value between taps. The
  // art is captured by reference, so the library must live as long as the button; Build keeps it
  // in a static.
  faceButton->OnClick().Add(faceButton, [&art, faces, status] {
    const engine::ArtLibrary::HeroExpression order[] = {
        engine::ArtLibrary::HeroExpression::NORMAL, engine::ArtLibrary::HeroExpression::SURPRISED,
        engine::ArtLibrary::HeroExpression::DEAD, engine::ArtLibrary::HeroExpression::HAPPY};
    *faces = (*faces + 1) % 4;
    // The hero is looked up at each tap instead of being captured, so a missing hero only skips
    // the sprite change. The first tap moves the counter from 0 to 1, giving SURPRISED and "Face 2
    // of 4"; the fourth wraps to 0.
    if (GameObject* hero = engine::Runtime::Current().FindObject("Hero")) {
      hero->GetComponent<engine::SpriteRenderer>()->SetSprite(art.Hero(order[*faces]));
    }
    status->SetText("Face " + std::to_string(*faces + 1) + " of 4");
  }, faceButton);
  hop->OnValueChanged().Add(hop, [status](float value) {
    if (GameObject* hero = engine::Runtime::Current().FindObject("Hero")) hero->GetComponent<Bouncer>()->SetHeight(value);
    char text[48];
    std::snprintf(text, sizeof text, "Hop %.1f units", static_cast<double>(value));
    status->SetText(text);
  }, hop);

  engine::UIText* hint = Label(canvasObject, "Hint", "Drag to draw \u201clines\u201d \u2022 F11 fullscreen", 40.0f);
  hint->SetColor(Color::Hex(0xDDE3FF));
  hint->GetGameObject().GetComponent<engine::UIRect>()->Pin({0.5f, 1.0f}, {1000.0f, 80.0f}, {0.0f, -110.0f}, {0.5f, 1.0f});

  // The ink gauge as it will sit in the HUD: a radial fill.
  GameObject* gauge = UiElement(canvasObject, "Gauge");
  gauge->GetComponent<engine::UIRect>()->Pin({1.0f, 0.0f}, {120.0f, 120.0f}, {-60.0f, 60.0f}, {1.0f, 0.0f});
  auto* ring = gauge->AddComponent<engine::UIImage>();
  ring->SetShape(engine::UIImage::Shape::RING);
  ring->SetRingWidth(18.0f);
  ring->SetColor(Color::Hex(0x4FC3F7));
  ring->SetFillMethod(engine::UIImage::FillMethod::RADIAL_360);
  ring->SetFillAmount(0.7f);
  GameObject* icon = UiElement(gauge, "Icon");
  // Insets of 25 leave the icon 70 pixels wide, inside the ring's inner diameter of 120 - 2 * 18 =
  // 84.
  icon->GetComponent<engine::UIRect>()->Stretch(25.0f, 25.0f, 25.0f, 25.0f);
  icon->AddComponent<engine::UIImage>()->SetSprite(art.Find(engine::ArtLibrary::kPowerUpInk));
}

}  // namespace

void ShowcaseScene::Start(engine::EngineServices& services) {
  engine::Runtime& runtime = services.GetRuntime();
  // The scene is registered before it is loaded, because LoadScene is given only the name.
  runtime.Scenes().Register(kName, &ShowcaseScene::Build);
  runtime.Scenes().LoadScene(kName);
}

void ShowcaseScene::Build(engine::Scene&) {
  // The art is drawn in code once; sprites share it by pointer.
  static const auto art = std::make_shared<engine::ArtLibrary>();
  // The static library is made at the first build and reused by later ones, so sprites and
  // callbacks from any build refer to the same art.
  BuildWorld(*art);
  BuildUi(*art);
}

}  // namespace app
