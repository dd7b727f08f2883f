// HouseAdService: frame-counted start-up and loading, and the house card built from UI objects.
#include "engine/platform/HouseAdService.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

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

GameObject* Element(Runtime& runtime, const char* name, GameObject* parent) {
  GameObject* object = runtime.CreateObject(name, parent);
  object->AddComponent<UIRect>();
  return object;
}

// Pinned by its middle. It takes no raycasts, so a press on it falls through to the card's
// backdrop.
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

// Takes no raycasts either, so a press on the skip button's words goes to the button underneath.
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

// Rounds up, so 4.2 seconds left reads 5. The slack goes off first: 4.0000001 left, after a
// slightly short sum of frames, reads 4 and not 5.
std::string CountdownText(const std::string& lead, double secondsLeft) {
  return lead + std::to_string(static_cast<int>(std::ceil(std::max(0.0, secondsLeft - kClockSlack))));
}

}  // namespace

HouseAdService::HouseAdService(Runtime& runtime, HouseAdContent content, HouseAdSettings settings)
    : runtime_(runtime), content_(std::move(content)), settings_(settings) {
  runtime_.SetService<RewardedAdService>(this);
  runtime_.AddSubsystem(this);
}

HouseAdService::~HouseAdService() {
  // Whoever waits is told nothing more: the service is going with the app.
  if (GameObject* card = card_.Get()) runtime_.Destroy(card);
  runtime_.RemoveSubsystem(this);
  // Cleared only while the slot still points here, so a service registered later stays in place.
  if (runtime_.GetService<RewardedAdService>() == this) runtime_.SetService<RewardedAdService>(nullptr);
}

void HouseAdService::WriteAdSettings(std::string appId, std::string rewardedUnitId) {
  appId_ = std::move(appId);
  rewardedUnitId_ = std::move(rewardedUnitId);
}

// A set callback is what marks a request as pending. A second call while waiting swaps the
// callback but keeps the frames already counted, and the first callback is not called. At least
// one frame is counted, so the answer comes from OnFrameBegin and not from inside this call.
void HouseAdService::Initialize(std::function<void(bool ok)> done) {
  if (initialize_.done == nullptr) initialize_.framesLeft = std::max(1, settings_.initializeFrames);
  initialize_.done = std::move(done);
}

// Whether the client has started is checked when the frames run out, not here. Asked for together
// with 4 and 6 frames, the start succeeds on frame 4 and the load on frame 6.
void HouseAdService::LoadRewarded(std::function<void(bool ok)> done) {
  if (load_.done == nullptr) load_.framesLeft = std::max(1, settings_.loadFrames);
  load_.done = std::move(done);
}

void HouseAdService::ShowRewarded(std::function<void(AdShowResult)> done) {
  // Without a loaded ad, or during a show, the call does nothing and does not keep the callback;
  // IsRewardedReady is the check to make first.
  if (!ready_ || showing_) return;
  ready_ = false;
  showing_ = true;
  shownAt_ = runtime_.GetTime().UnscaledNow();
  showDone_ = std::move(done);
  BuildCard();
  // Counted after BuildCard, which picks the tip by this number, so the first card shows tip 0.
  ++shows_;
}

// Nothing is counted down here: a 5 second card shown 1.5 seconds ago has 3.5 left.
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

// The card ticks before the answer goes out, so a countdown that ends now is answered in this same
// call.
void HouseAdService::OnFrameBegin() {
  if (showing_) TickCard();
  if (showAnswer_) std::exchange(showAnswer_, nullptr)();
  // Goes before the load, so a load asked for in its callback already counts this frame: with 4
  // and 6 frames the ad is ready on frame 9, not 10.
  Advance(initialize_);
  Advance(load_);
}

void HouseAdService::Advance(Pending& pending) {
  if (pending.done == nullptr || --pending.framesLeft > 0) return;
  // Taken out before it is called, so a new request made by the callback is not wiped.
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
  // Called last, when the flags are set, so the callback can already rely on IsRewardedReady.
  done(ok);
}

void HouseAdService::TickCard() {
  if (!card_) {
    Close(AdShowResult::Failed);
    return;
  }
  const double left = SecondsLeft();
  // Without the slack a sum of frames that falls just short would keep the card up one frame
  // longer.
  if (left <= kClockSlack) {
    Close(AdShowResult::Finished);
    return;
  }
  if (UIText* countdown = countdown_.Get()) countdown->SetText(CountdownText(content_.countdownLead, left));
  // The hops run on the unscaled clock like everything on the card.
  const double t = runtime_.GetTime().UnscaledNow() - shownAt_;
  for (const Hop& hop : hops_) {
    if (GameObject* picture = hop.picture.Get()) {
      // Negative y is up. The absolute value keeps the picture from dipping below its place: at
      // height 40 a sine of -1 and a sine of 1 both give -40.
      const float lift = static_cast<float>(std::abs(std::sin(t * hop.rate)) * -hop.height);
      // This replaces the whole local position, so a hopping picture cannot carry its own place in
      // the panel; its pivot does.
      picture->GetTransform().SetLocalPosition({0.0f, lift, 0.0f});
    }
  }
}

void HouseAdService::Close(AdShowResult result) {
  showing_ = false;
  // The reference is already empty when something else destroyed the card, the case TickCard
  // reports as Failed.
  if (GameObject* card = card_.Get()) runtime_.Destroy(card);
  card_.Reset();
  hops_.clear();
  countdown_.Reset();
  // Answered at the start of a frame (the next one when the skip button closed it), never from
  // inside a button's click or the caller's own call.
  if (std::function<void(AdShowResult)> done = std::exchange(showDone_, nullptr)) {
    showAnswer_ = [done = std::move(done), result] { done(result); };
  }
}

void HouseAdService::BuildCard() {
  Runtime& rt = runtime_;
  const HouseAdContent& c = content_;

  // The root is the canvas and its full-view backdrop: every press on the view lands on the
  // card, and as the front-most element the backdrop shields whatever lies below.
  GameObject* root = rt.CreateObject(kCardName);
  root->AddComponent<UIRect>()->Stretch();
  root->AddComponent<UICanvas>()->SetSortOrder(settings_.sortOrder);
  root->AddComponent<UIRaycaster>();
  root->AddComponent<UIImage>()->SetColor(c.shade);
  rt.Scenes().DontDestroyOnLoad(root);
  card_ = root;

  Label(rt, "HouseAdBadge", root, c.badge, 36.0f, c.muted, {0.0f, 0.0f}, {120.0f, 60.0f}, {110.0f, 80.0f});

  GameObject* edge = Element(rt, "HouseAdPanelEdge", root);
  edge->GetComponent<UIRect>()->Pin({0.5f, 0.48f}, {900.0f, 1280.0f});
  auto* edgeImage = edge->AddComponent<UIImage>();
  edgeImage->SetColor(c.panelEdge);
  edgeImage->SetCornerRadius(72.0f);
  edgeImage->SetRaycastTarget(false);
  GameObject* panel = Element(rt, "HouseAdPanel", edge);
  panel->GetComponent<UIRect>()->Stretch(8.0f, 8.0f, 8.0f, 8.0f);
  auto* panelImage = panel->AddComponent<UIImage>();
  panelImage->SetColor(c.panel);
  // 72 less the 8 unit inset leaves 64, so the border keeps its width round the corners.
  panelImage->SetCornerRadius(64.0f);
  panelImage->SetRaycastTarget(false);

  if (c.pictures) {
    for (HouseAdPicture& picture : c.pictures(rt)) {
      if (picture.hopHeight == 0.0f) {
        Picture(rt, picture.name.c_str(), panel, std::move(picture.sprite), picture.anchor, picture.size,
                picture.position);
        continue;
      }
      // The pivot holds the place; the picture hops inside it.
      const std::string pivotName = picture.name + "Pivot";
      GameObject* pivot = Element(rt, pivotName.c_str(), panel);
      pivot->GetComponent<UIRect>()->Pin(picture.anchor, picture.size, picture.position, {0.5f, 0.5f});
      UIImage* image =
          Picture(rt, picture.name.c_str(), pivot, std::move(picture.sprite), {0.5f, 0.5f}, picture.size);
      hops_.push_back({&image->GetGameObject(), picture.hopHeight, picture.hopRate});
    }
  }

  // With 3 tips, shows 0 to 3 pick tips 0, 1, 2 and 0 again. The empty check also keeps the modulo
  // from dividing by zero.
  const std::string tip = c.tips.empty() ? std::string() : c.tips[shows_ % c.tips.size()];
  Label(rt, kTipName, panel, tip, 54.0f, c.text, {0.5f, 1.0f}, {780.0f, 180.0f}, {0.0f, -250.0f});
  countdown_ = Label(rt, kCountdownName, panel, CountdownText(c.countdownLead, settings_.showSeconds), 44.0f, c.accent,
                     {0.5f, 1.0f}, {600.0f, 80.0f}, {0.0f, -110.0f});

  GameObject* skip = Element(rt, kSkipButtonName, root);
  skip->GetComponent<UIRect>()->Pin({1.0f, 0.0f}, {260.0f, 110.0f}, {-170.0f, 90.0f}, {0.5f, 0.5f});
  auto* skipImage = skip->AddComponent<UIImage>();
  skipImage->SetColor(c.skipButton);
  skipImage->SetCornerRadius(55.0f);
  auto* button = skip->AddComponent<UIButton>();
  button->OnClick().Add(this, [this] { Skip(); }, button);
  Label(rt, "HouseAdSkipLabel", skip, c.skipLabel, 48.0f, c.text, {0.5f, 0.5f}, {240.0f, 90.0f});

  // The card's own event system hangs under the root, so it goes when the card is destroyed.
  if (!rt.FindObjectOfType<UIEventSystem>()) {
    rt.CreateObject("HouseAdEventSystem", root)->AddComponent<UIEventSystem>();
  }
}

}  // namespace engine
