// SplashScene: the splash scene's objects, drawn in code, and the manager that runs them.
#include "game/flow/SplashScene.h"

#include <memory>

#include "engine/render/Camera.h"
#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/SceneManager.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/art/ArtLibrary.h"
#include "game/core/GameTuning.h"
#include "game/flow/CompanySplash.h"
#include "game/flow/QuorvaneTitleScreenManagerScript.h"

namespace game {
namespace {

using engine::Color;
using engine::GameObject;

// The video is a paint layer at its player's default order (1000); the canvas goes above it
// so that the copyright line can join the running video.
constexpr int kCanvasOrder = 1100;

// The bottom colour of the company video, so banner and video sit on the same night.
const Color kBackdrop = Color::Hex(0x05070F);
const Color kCard = Color::Hex(0x151B33);
const Color kCardEdge = Color::Hex(0x24305C);
const Color kCopyright = Color::Hex(0x9AA6C8);

GameObject* UiElement(GameObject* parent, const char* name) {
  GameObject* object = engine::Runtime::Current().CreateObject(name, parent);
  object->AddComponent<engine::UIRect>();
  return object;
}

GameObject* BuildBanner(GameObject* canvas, const ArtLibrary& art) {
  GameObject* banner = UiElement(canvas, "QuorvaneTitleBanner");
  banner->GetComponent<engine::UIRect>()->Stretch();
  banner->AddComponent<engine::UIImage>()->SetColor(kBackdrop);

  // Reference pixels (1080 x 1920): a card a little above the middle, the logo inside it.
  GameObject* edge = UiElement(banner, "CardEdge");
  edge->GetComponent<engine::UIRect>()->Pin({0.5f, 0.45f}, {820.0f, 520.0f});
  auto* edgeImage = edge->AddComponent<engine::UIImage>();
  edgeImage->SetColor(kCardEdge);
  edgeImage->SetCornerRadius(64.0f);
  GameObject* card = UiElement(edge, "Card");
  card->GetComponent<engine::UIRect>()->Stretch(6.0f, 6.0f, 6.0f, 6.0f);
  auto* cardImage = card->AddComponent<engine::UIImage>();
  cardImage->SetColor(kCard);
  cardImage->SetCornerRadius(58.0f);

  GameObject* logo = UiElement(card, "CompanyLogo");
  logo->GetComponent<engine::UIRect>()->Stretch(60.0f, 50.0f, 60.0f, 50.0f);
  auto* logoImage = logo->AddComponent<engine::UIImage>();
  logoImage->SetSprite(art.Find(ArtLibrary::kCompanyLogo));
  logoImage->SetPreserveAspect(true);

  banner->SetActive(false);
  return banner;
}

GameObject* BuildCopyright(GameObject* canvas) {
  GameObject* line = UiElement(canvas, "CopyrightText");
  line->GetComponent<engine::UIRect>()->Pin({0.5f, 1.0f}, {1000.0f, 80.0f}, {0.0f, -90.0f}, {0.5f, 1.0f});
  auto* text = line->AddComponent<engine::UIText>();
  text->SetText("© 2026 Quorvane");
  text->SetFontSize(40.0f);
  text->SetColor(kCopyright);
  text->SetRaycastTarget(false);
  line->SetActive(false);
  return line;
}

void BuildSplash(const ArtLibrary& art) {
  engine::Runtime& runtime = engine::Runtime::Current();
  const GameTuning::Splash& tuning = GameTuning::Current().splash;

  GameObject* cameraObject = runtime.CreateObject("SplashCamera");
  cameraObject->GetTransform().SetPosition({0.0f, 0.0f, -10.0f});
  auto* camera = cameraObject->AddComponent<engine::Camera>();
  camera->SetMain(true);
  camera->SetClearColor(kBackdrop);

  GameObject* video = runtime.CreateObject("QuorvaneVideo");
  video->SetActive(false);
  auto* player = video->AddComponent<engine::VideoPlayer>();
  player->SetClip(CompanySplash::Clip());
  player->SetPlayOnEnable(true);
  // The clip ends on black; holding it covers the frames until the play scene is in.
  player->SetHoldLastFrame(true);

  GameObject* canvasObject = runtime.CreateObject("SplashCanvas");
  canvasObject->AddComponent<engine::UIRect>()->Stretch();
  canvasObject->AddComponent<engine::UICanvas>()->SetSortOrder(kCanvasOrder);
  GameObject* banner = BuildBanner(canvasObject, art);
  GameObject* copyright = BuildCopyright(canvasObject);

  GameObject* managerObject = runtime.CreateObject("QuorvaneTitleScreenManager");
  auto* manager = managerObject->AddComponent<QuorvaneTitleScreenManagerScript>();
  manager->SetPersistent(false);
  manager->quorvaneTitleImage = banner;
  manager->quorvaneVideo = video;
  manager->copyrightText = copyright;
  manager->splashBannerDuration = tuning.bannerDurationSeconds;
  manager->thresholdTimeToShowCopyrightTextDuringAnimation = tuning.copyrightThresholdSeconds;
}

}  // namespace

void RegisterSplashScene(engine::SceneManager& scenes) {
  // Drawn in code and cheap to make; shared by every load of the scene.
  auto art = std::make_shared<ArtLibrary>();
  scenes.Register(GameTuning::Current().game.splashSceneName, [art](engine::Scene&) {
    const ArtLibrary* shared = engine::Runtime::Current().GetService<ArtLibrary>();
    BuildSplash(shared ? *shared : *art);
  });
}

}  // namespace game
