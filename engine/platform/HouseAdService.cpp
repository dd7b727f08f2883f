// HouseAdService: frame-counted start-up and loading, and the house card built from UI objects.
#include "engine/platform/HouseAdService.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <utility>

#include "engine/render/ArtLibrary.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIButton.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIEventSystem.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRaycaster.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"

namespace engine {
namespace {

// Summed frame times fall a hair short of round numbers (300 frames of 1/60 s).
constexpr double kClockSlack = 1e-6;

constexpr Color kShade = Color::Hex(0x05070F);
constexpr Color kPanel = Color::Hex(0x151B33);
constexpr Color kPanelEdge = Color::Hex(0x3A4A8C);
constexpr Color kText = Color::Hex(0xF2F4FF);
constexpr Color kMuted = Color::Hex(0x9AA6C8);
constexpr Color kAccent = Color::Hex(0xFFC83D);
constexpr Color kSkip = Color::Hex(0x2A3566);

// One is shown per card, in turn.
constexpr std::array<const char*, 8> kTips = {
    "Draw lines for the ball to bounce on",
    "Tap empty space to jump",
    "Catch the diamonds before they fade away",
    "A shield saves you from one spiky enemy",
    "Tap a spiky enemy three times to burst it",
    "The star multiplies your time score while it lasts",
    "The magnet pulls nearby diamonds to you",
    "Ink refills while you are not drawing",
};

GameObject* Element(Runtime& runtime, const char* name, GameObject* parent) {
  GameObject* object = runtime.CreateObject(name, parent);
  object->AddComponent<UIRect>();
  return object;
}

UIImage* Picture(Runtime& runtime, const char* name, GameObject* parent, SpritePtr sprite, Vec2 anchor, Vec2 size,
                 Vec2 position = {}) {
  GameObject* object = Element(runtime, name, parent);
  object->GetComponent<UIRect>()->Pin(anchor, size, position, {0.5f, 0.5f});
  auto* image = object->AddComponent<UIImage>();
  image->SetSprite(std::move(sprite));
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  return image;
}

UIText* Label(Runtime& runtime, const char* name, GameObject* parent, const std::string& text, float size, Color color,
              Vec2 anchor, Vec2 box, Vec2 position = {}) {
  GameObject* object = Element(runtime, name, parent);
  object->GetComponent<UIRect>()->Pin(anchor, box, position, {0.5f, 0.5f});
  auto* label = object->AddComponent<UIText>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(color);
  label->SetWrap(true);
  label->SetRaycastTarget(false);
  return label;
}

std::string CountdownText(double secondsLeft) {
  return "Reward in " + std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft - kClockSlack))));
}

}  // namespace

HouseAdService::HouseAdService(Runtime& runtime, HouseAdSettings settings)
    : runtime_(runtime), settings_(settings) {
  runtime_.SetService<RewardedAdService>(this);
  runtime_.AddSubsystem(this);
}

HouseAdService::~HouseAdService() {
  // Whoever waits is told nothing more: the service is going with the app.
  if (GameObject* card = card_.Get()) runtime_.Destroy(card);
  runtime_.RemoveSubsystem(this);
  if (runtime_.GetService<RewardedAdService>() == this) runtime_.SetService<RewardedAdService>(nullptr);
}

void HouseAdService::WriteAdSettings(std::string appId, std::string rewardedUnitId) {
  appId_ = std::move(appId);
  rewardedUnitId_ = std::move(rewardedUnitId);
}

void HouseAdService::Initialize(std::function<void(bool ok)> done) {
  if (initialize_.done == nullptr) initialize_.framesLeft = std::max(1, settings_.initializeFrames);
  initialize_.done = std::move(done);
}

void HouseAdService::LoadRewarded(std::function<void(bool ok)> done) {
  if (load_.done == nullptr) load_.framesLeft = std::max(1, settings_.loadFrames);
  load_.done = std::move(done);
}

void HouseAdService::ShowRewarded(std::function<void(AdShowResult)> done) {
  if (!ready_ || showing_) return;
  ready_ = false;
  showing_ = true;
  shownAt_ = runtime_.GetTime().UnscaledNow();
  showDone_ = std::move(done);
  BuildCard();
  ++shows_;
}

double HouseAdService::SecondsLeft() const {
  if (!showing_) return 0.0;
  return std::max(0.0, settings_.showSeconds - (runtime_.GetTime().UnscaledNow() - shownAt_));
}

UIButton* HouseAdService::SkipButton() const {
  GameObject* card = card_.Get();
  GameObject* button = card ? card->FindInDescendants(kSkipButtonName) : nullptr;
  return button ? button->GetComponent<UIButton>() : nullptr;
}

void HouseAdService::Skip() {
  if (showing_) Close(AdShowResult::Skipped);
}

void HouseAdService::OnFrameBegin() {
  if (showing_) TickCard();
  if (showAnswer_) std::exchange(showAnswer_, nullptr)();
  Advance(initialize_);
  Advance(load_);
}

void HouseAdService::Advance(Pending& pending) {
  if (pending.done == nullptr || --pending.framesLeft > 0) return;
  std::function<void(bool)> done = std::exchange(pending.done, nullptr);
  bool ok = true;
  if (&pending == &initialize_) {
    ok = !appId_.empty();
    if (!ok) Log::Warning("House ads: no app ID was written before initializing");
    initialized_ = initialized_ || ok;
  } else {
    ok = initialized_;
    if (!ok) Log::Warning("House ads: a rewarded ad was asked for before the client initialized");
    ready_ = ready_ || ok;
  }
  done(ok);
}

void HouseAdService::TickCard() {
  if (!card_) {
    Close(AdShowResult::Failed);
    return;
  }
  const double left = SecondsLeft();
  if (left <= kClockSlack) {
    Close(AdShowResult::Finished);
    return;
  }
  if (UIText* countdown = countdown_.Get()) countdown->SetText(CountdownText(left));
  if (GameObject* hero = hero_.Get()) {
    // A little bounce, on the unscaled clock like everything on the card.
    const double t = runtime_.GetTime().UnscaledNow() - shownAt_;
    const float lift = static_cast<float>(std::abs(std::sin(t * 3.5)) * -70.0);
    hero->GetTransform().SetLocalPosition({0.0f, lift, 0.0f});
  }
}

void HouseAdService::Close(AdShowResult result) {
  showing_ = false;
  if (GameObject* card = card_.Get()) runtime_.Destroy(card);
  card_.Reset();
  hero_.Reset();
  countdown_.Reset();
  // Answered at the start of a frame (the next one when the skip button closed it), never from
  // inside a button's click or the caller's own call.
  if (std::function<void(AdShowResult)> done = std::exchange(showDone_, nullptr)) {
    showAnswer_ = [done = std::move(done), result] { done(result); };
  }
}

const ArtLibrary& HouseAdService::Art() {
  if (const ArtLibrary* shared = runtime_.GetService<ArtLibrary>()) return *shared;
  if (!ownArt_) ownArt_ = std::make_unique<ArtLibrary>();
  return *ownArt_;
}

void HouseAdService::BuildCard() {
  Runtime& rt = runtime_;
  const ArtLibrary& art = Art();

  // The root is the canvas and its full-view backdrop: every press on the view lands on the
  // card, and as the front-most element the backdrop shields whatever lies below.
  GameObject* root = rt.CreateObject(kCardName);
  root->AddComponent<UIRect>()->Stretch();
  root->AddComponent<UICanvas>()->SetSortOrder(settings_.sortOrder);
  root->AddComponent<UIRaycaster>();
  root->AddComponent<UIImage>()->SetColor(kShade);
  rt.Scenes().DontDestroyOnLoad(root);
  card_ = root;

  Label(rt, "HouseAdBadge", root, "AD", 36.0f, kMuted, {0.0f, 0.0f}, {120.0f, 60.0f}, {110.0f, 80.0f});

  GameObject* edge = Element(rt, "HouseAdPanelEdge", root);
  edge->GetComponent<UIRect>()->Pin({0.5f, 0.48f}, {900.0f, 1280.0f});
  auto* edgeImage = edge->AddComponent<UIImage>();
  edgeImage->SetColor(kPanelEdge);
  edgeImage->SetCornerRadius(72.0f);
  edgeImage->SetRaycastTarget(false);
  GameObject* panel = Element(rt, "HouseAdPanel", edge);
  panel->GetComponent<UIRect>()->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
  auto* panelImage = panel->AddComponent<UIImage>();
  panelImage->SetColor(kPanel);
  panelImage->SetCornerRadius(64.0f);
  panelImage->SetRaycastTarget(false);

  Picture(rt, "HouseAdTitle", panel, art.Find(ArtLibrary::kTitleLogo), {0.5f, 0.0f}, {720.0f, 240.0f}, {0.0f, 170.0f});

  // The hero among a ring of diamonds, the four tokens beneath.
  GameObject* stage = Element(rt, "HouseAdStage", panel);
  stage->GetComponent<UIRect>()->Pin({0.5f, 0.0f}, {700.0f, 460.0f}, {0.0f, 560.0f}, {0.5f, 0.5f});
  const std::array<Vec2, 5> diamondSpots = {Vec2{-280.0f, -120.0f}, Vec2{280.0f, -140.0f}, Vec2{-230.0f, 150.0f},
                                            Vec2{250.0f, 130.0f}, Vec2{0.0f, -200.0f}};
  for (const Vec2& spot : diamondSpots) {
    Picture(rt, "HouseAdDiamond", stage, art.Find(ArtLibrary::kDiamond), {0.5f, 0.5f}, {90.0f, 90.0f}, spot);
  }
  GameObject* heroPivot = Element(rt, "HouseAdHeroPivot", stage);
  heroPivot->GetComponent<UIRect>()->Pin({0.5f, 0.5f}, {240.0f, 240.0f}, {0.0f, 40.0f});
  hero_ = &Picture(rt, "HouseAdHero", heroPivot, art.Hero(ArtLibrary::HeroExpression::HAPPY), {0.5f, 0.5f},
                   {240.0f, 240.0f})
                ->GetGameObject();

  const std::array<const char*, 4> tokens = {ArtLibrary::kPowerUpShield, ArtLibrary::kPowerUpMagnet,
                                             ArtLibrary::kPowerUpStar, ArtLibrary::kPowerUpInk};
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const float x = (static_cast<float>(i) - 1.5f) * 150.0f;
    Picture(rt, "HouseAdToken", panel, art.Find(tokens[i]), {0.5f, 0.0f}, {110.0f, 110.0f}, {x, 870.0f});
  }

  Label(rt, kTipName, panel, kTips[shows_ % kTips.size()], 54.0f, kText, {0.5f, 1.0f}, {780.0f, 180.0f},
        {0.0f, -250.0f});
  countdown_ = Label(rt, kCountdownName, panel, CountdownText(settings_.showSeconds), 44.0f, kAccent, {0.5f, 1.0f},
                     {600.0f, 80.0f}, {0.0f, -110.0f});

  GameObject* skip = Element(rt, kSkipButtonName, root);
  skip->GetComponent<UIRect>()->Pin({1.0f, 0.0f}, {260.0f, 110.0f}, {-170.0f, 90.0f}, {0.5f, 0.5f});
  auto* skipImage = skip->AddComponent<UIImage>();
  skipImage->SetColor(kSkip);
  skipImage->SetCornerRadius(55.0f);
  auto* button = skip->AddComponent<UIButton>();
  button->OnClick().Add(this, [this] { Skip(); }, button);
  Label(rt, "HouseAdSkipLabel", skip, "Skip", 48.0f, kText, {0.5f, 0.5f}, {240.0f, 90.0f});

  if (!rt.FindObjectOfType<UIEventSystem>()) {
    rt.CreateObject("HouseAdEventSystem", root)->AddComponent<UIEventSystem>();
  }
}

}  // namespace engine
