// PlaceholderScenes: the builder of the card standing in for the tutorial.
#include "game/flow/PlaceholderScenes.h"

#include <functional>
#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/flow/PlayManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenStyle.h"

namespace game {
namespace {

using engine::GameObject;

// Above the play scene's cameras and canvases, which are put away only once this scene is in.
constexpr float kCameraDepth = 10.0f;
constexpr int kCanvasOrder = 1000;

// What differs from card to card. The strings are plain pointers that are kept until the scene is
// loaded, so they must be literals or live as long as the registration. The back action is a
// function pointer, so a lambda given for it cannot capture anything.
struct Placeholder {
  const char* prefix;
  const char* heading;
  const char* note;
  const char* backLabel;
  void (*back)(GuiManagerScript&);
};

// Runs afresh for every load. Top-level objects are named from the prefix, so "HowToPlay" gives
// "HowToPlayCamera", "HowToPlayBackdrop" and "HowToPlayCanvas".
void BuildPlaceholder(const ArtLibrary& art, const Placeholder& placeholder) {
  engine::Runtime& runtime = engine::Runtime::Current();
  // Made a std::string so that the names below can be joined with +, which two plain character
  // pointers do not allow.
  const std::string prefix = placeholder.prefix;

  GameObject* cameraObject = runtime.CreateObject(prefix + "Camera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetOrthographicSize(kCameraHalfHeight);
  camera->SetDepth(kCameraDepth);
  camera->SetCullingMask(LayerBit(kOverlaySceneLayer));
  camera->SetClearColor(ScreenStyle::kNight);
  camera->SetMain(true);

  GameObject* backdrop = runtime.CreateObject(prefix + "Backdrop");
  backdrop->GetTransform().SetPosition({0.0f, 0.0f, 5.0f});
  auto* sky = backdrop->AddComponent<engine::SpriteRenderer>();
  sky->SetSprite(art.Find(ArtLibrary::kBackdrop));
  // Fills a 9:16 portrait view: the full height, and 9/16 of it as the width.
  sky->SetSize({2.0f * kCameraHalfHeight * 9.0f / 16.0f, 2.0f * kCameraHalfHeight});
  sky->SetLayer(kOverlaySceneLayer);

  GameObject* canvas = runtime.CreateObject(prefix + "Canvas");
  canvas->AddComponent<engine::UIRect>()->Stretch();
  canvas->AddComponent<engine::UICanvas>()->SetSortOrder(kCanvasOrder);
  canvas->AddComponent<engine::UIRaycaster>();
  GameObject* card = ScreenStyle::Card(canvas, {900.0f, 900.0f});
  ScreenStyle::Place(ScreenStyle::Label(card, "Heading", placeholder.heading, ScreenStyle::kTitleSize, ScreenStyle::kText, true),
                     {0.5f, 0.0f}, {820.0f, 120.0f}, {0.0f, 120.0f});
  engine::UIText* note = ScreenStyle::Label(card, "Note", placeholder.note, ScreenStyle::kBodySize, ScreenStyle::kMutedText);
  note->SetWrap(true);
  ScreenStyle::Place(note, {0.5f, 0.0f}, {760.0f, 300.0f}, {0.0f, 390.0f});

  engine::UIButton* back = ScreenStyle::Button(card, "BackButton", placeholder.backLabel, ScreenStyle::ButtonKind::PRIMARY,
                                               {420.0f, ScreenStyle::kButtonHeight});
  ScreenStyle::Place(back, {0.5f, 1.0f}, {420.0f, ScreenStyle::kButtonHeight}, {0.0f, -130.0f});
  // Copied out so that the button's handler holds only the function pointer and nothing of the
  // placeholder, which is passed in by reference.
  void (*action)(GuiManagerScript&) = placeholder.back;
  // The GUI manager is looked up at the press: this scene is built before it knows of it.
  back->OnClick().Add(back, [action] {
    PlayManagerScript* play = PlayManagerScript::Instance();
    // With no play manager, or one without a GUI manager, the press does nothing.
    if (GuiManagerScript* gui = play ? play->CurrentGuiManagerScript() : nullptr) action(*gui);
  }, back);

  // Over the play scene the existing event system is found and shared, so a new one is made only
  // when there is none.
  if (!runtime.FindObjectOfType<engine::UIEventSystem>()) {
    runtime.CreateObject(prefix + "EventSystem")->AddComponent<engine::UIEventSystem>();
  }
}

// The builder takes copies of the art pointer and the placeholder, because the caller's
// placeholder is a temporary that is gone long before the scene is loaded.
void Register(engine::SceneManager& scenes, const std::shared_ptr<ArtLibrary>& art, const char* name,
              const Placeholder& placeholder) {
  scenes.Register(name, [art, placeholder](engine::Scene&) {
    // Asked for at load time, so a library registered as a service later on still takes precedence
    // over the spare one.
    const ArtLibrary* shared = engine::Runtime::Current().GetService<ArtLibrary>();
    BuildPlaceholder(shared ? *shared : *art, placeholder);
  });
}

}  // namespace

// The spare art library is shared with the builder, which keeps it alive after this function
// returns.
void RegisterPlaceholderScenes(engine::SceneManager& scenes) {
  auto art = std::make_shared<ArtLibrary>();
  Register(scenes, art, PlayManagerScript::kHowToPlaySceneName,
           {"HowToPlay", "How to play",
            "Drag to draw lines for the ball to bounce on, tap empty space to make it hop, and catch every "
            "diamond you can.",
            "Back",
            [](GuiManagerScript& gui) { gui.OnHelpSceneBackPressed(); }});
}

}  // namespace game
