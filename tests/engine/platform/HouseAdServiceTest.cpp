// Tests of the desktop's house ads: frame-counted start and load, the card's countdown, its skip button and its place over the game.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/platform/Harness.h"
#include "engine/platform/HouseAdService.h"
#include "engine/render/VectorSprite.h"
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

// Takes a HouseAdService through start, load, show and end, stepping the frames by hand so that
// waits come out as exact counts of frames or seconds. Settings come first, then Initialize,
// LoadRewarded and ShowRewarded; a show uses the ad up, so another needs another load. Callbacks
// write into locals of the test, which lets the checks tell what was answered, how often and by
// which frame. The tests on a Harness add taps and a rendered picture, to see how the card stands
// over the game's own UI.
constexpr double kFrame = 1.0 / 60.0;

// Fixes how many frames the start and the load take, so that a test can check the frame before the
// answer as well as the frame of it.
HouseAdSettings Frames(int initialize, int load) {
  HouseAdSettings settings;
  settings.initializeFrames = initialize;
  settings.loadFrames = load;
  return settings;
}

// Ready to show: settings written, client started and an ad loaded, all while paused.
void MakeReady(Runtime& runtime, HouseAdService& ads) {
  // The ids have to be written before Initialize, which answers false when there is no app id.
  ads.WriteAdSettings("app", "unit");
  bool started = false;
  bool loaded = false;
  ads.Initialize([&](bool ok) { started = ok; });
  // Stops at the answer; the bound of 20 turns an answer that never comes into a failed assertion
  // below instead of an endless loop.
  for (int i = 0; i < 20 && !started; ++i) runtime.Frame(kFrame);
  ads.LoadRewarded([&](bool ok) { loaded = ok; });
  for (int i = 0; i < 20 && !loaded; ++i) runtime.Frame(kFrame);
  // ASSERT_TRUE returns from the function it stands in, so this helper has to stay void.
  ASSERT_TRUE(started && loaded && ads.IsRewardedReady());
}

TEST(HouseAdService, StartsAndLoadsOverAFewFramesEvenWhilePaused) {
  Runtime runtime;
  // With a scale of zero no game time passes, so an answer that waited on scaled time would never
  // come.
  runtime.GetTime().SetTimeScale(0.0f);
  HouseAdService ads(runtime, {}, Frames(3, 5));
  EXPECT_EQ(runtime.GetService<RewardedAdService>(), &ads);

  ads.WriteAdSettings("app", "unit");
  // A list instead of a flag, so that a second answer would show as a second element.
  std::vector<bool> started;
  ads.Initialize([&](bool ok) { started.push_back(ok); });
  EXPECT_TRUE(started.empty()) << "answered inside the call";
  runtime.Frame(kFrame);
  runtime.Frame(kFrame);
  EXPECT_TRUE(started.empty());
  runtime.Frame(kFrame);
  EXPECT_EQ(started, std::vector<bool>{true});

  std::vector<bool> loaded;
  ads.LoadRewarded([&](bool ok) { loaded.push_back(ok); });
  // Four of the five load frames: the answer may not be there yet, and the next frame must bring
  // it.
  for (int i = 0; i < 4; ++i) runtime.Frame(kFrame);
  EXPECT_TRUE(loaded.empty());
  EXPECT_FALSE(ads.IsRewardedReady());
  runtime.Frame(kFrame);
  EXPECT_EQ(loaded, std::vector<bool>{true});
  EXPECT_TRUE(ads.IsRewardedReady());
  for (int i = 0; i < 10; ++i) runtime.Frame(kFrame);
  EXPECT_EQ(loaded.size(), 1u) << "answered once";
}

TEST(HouseAdService, FailsToStartWithoutAnAppIdAndToLoadBeforeStarting) {
  ScopedLogCapture log;
  Runtime runtime;
  HouseAdService ads(runtime, {}, Frames(2, 2));
  std::optional<bool> loaded;
  std::optional<bool> started;
  // Asked before Initialize, so there is no started client to load with; the answer is still a
  // callback with false, not silence.
  ads.LoadRewarded([&](bool ok) { loaded = ok; });
  ads.Initialize([&](bool ok) { started = ok; });
  // One frame more than the two that start and load are set to take.
  for (int i = 0; i < 3; ++i) runtime.Frame(kFrame);
  EXPECT_EQ(started, std::optional<bool>(false));
  EXPECT_EQ(loaded, std::optional<bool>(false));
  EXPECT_FALSE(ads.IsRewardedReady());
  EXPECT_EQ(log.Warnings(), 2);
}

TEST(HouseAdService, CardCountsDownOnTheRealClockThenFinishesAndUsesTheAdUp) {
  Runtime runtime;
  // An empty scene is enough: it only gives LoadScene below somewhere to go.
  runtime.Scenes().Register("Other", [](Scene&) {});
  runtime.GetTime().SetTimeScale(0.0f);
  HouseAdService ads(runtime);
  MakeReady(runtime, ads);

  std::vector<AdShowResult> results;
  ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
  EXPECT_TRUE(ads.IsShowing());
  // The ad counts as used from the moment it is shown, not from when the card ends.
  EXPECT_FALSE(ads.IsRewardedReady());
  GameObject* card = runtime.FindObject(HouseAdService::kCardName);
  ASSERT_NE(card, nullptr);
  ASSERT_NE(ads.SkipButton(), nullptr);
  EXPECT_EQ(ads.SkipButton()->GetGameObject().Name(), HouseAdService::kSkipButtonName);
  EXPECT_DOUBLE_EQ(ads.SecondsLeft(), 5.0);

  // A scene change while it is up does not take it down.
  runtime.Scenes().LoadScene("Other");
  // 150 frames of 1/60 s are 2.5 s, which leaves 2.5 of the 5 seconds although game time stands
  // still.
  for (int i = 0; i < 150; ++i) runtime.Frame(kFrame);
  EXPECT_NE(runtime.FindObject(HouseAdService::kCardName), nullptr);
  EXPECT_NEAR(ads.SecondsLeft(), 2.5, 1e-6);
  EXPECT_TRUE(results.empty());

  // 150 + 149 = 299 frames, about 4.98 s; the 300th frame below completes the five seconds.
  for (int i = 0; i < 149; ++i) runtime.Frame(kFrame);
  EXPECT_TRUE(results.empty()) << "one frame short of five seconds";
  runtime.Frame(kFrame);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Finished});
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(runtime.FindObject(HouseAdService::kCardName), nullptr);

  // Used up: a show now does nothing until another load.
  ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
  // 400 frames are over 6 s, longer than a whole card, so a show that had started by mistake would
  // have added a second result by now.
  for (int i = 0; i < 400; ++i) runtime.Frame(kFrame);
  EXPECT_FALSE(ads.IsShowing());
  EXPECT_EQ(results.size(), 1u);
}

TEST(HouseAdService, CardDestroyedByOthersReportsFailedAndServiceGoingTakesItsCard) {
  Runtime runtime;
  {
    HouseAdService ads(runtime);
    MakeReady(runtime, ads);
    std::vector<AdShowResult> results;
    ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
    // Takes the card away behind the service's back; the waiting callback must still get exactly
    // one answer.
    runtime.Destroy(runtime.FindObject(HouseAdService::kCardName));
    runtime.Frame(kFrame);
    runtime.Frame(kFrame);
    EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});

    // A failed show leaves the client started, so a new load is enough and the settings need not
    // be written again.
    ads.LoadRewarded([](bool) {});
    for (int i = 0; i < 20 && !ads.IsRewardedReady(); ++i) runtime.Frame(kFrame);
    ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
    // The second card is still up when the block ends, so the service's destructor has to remove
    // it and withdraw the service from the runtime.
    ASSERT_NE(runtime.FindObject(HouseAdService::kCardName), nullptr);
  }
  runtime.Frame(kFrame);
  EXPECT_EQ(runtime.FindObject(HouseAdService::kCardName), nullptr);
  EXPECT_EQ(runtime.GetService<RewardedAdService>(), nullptr);
}

// A missing object gives a marker text instead of a null access, so the failed comparison names
// what was not found. An object that is found must have a UIText.
std::string TextOf(GameObject* card, const std::string& name) {
  GameObject* object = card->FindInDescendants(name);
  return object ? object->GetComponent<UIText>()->Text() : "<missing " + name + ">";
}

TEST(HouseAdService, CardShowsTheContentItIsGivenAndHopsOnlyWhatIsToldTo) {
  Runtime runtime;
  runtime.GetTime().SetTimeScale(0.0f);
  // Draws nothing: the test only compares the pointer, to see that the card uses the sprite it was
  // given.
  const SpritePtr square = std::make_shared<VectorSprite>("square", Vec2{10.0f, 10.0f}, [](Painter&) {});
  HouseAdContent content;
  content.shade = Color::Hex(0x123456);
  content.badge = "PROMO";
  content.skipLabel = "Close";
  content.countdownLead = "Back in ";
  content.tips = {"first tip", "second tip"};
  int asked = 0;
  content.pictures = [&](Runtime& asker) {
    EXPECT_EQ(&asker, &runtime);
    ++asked;
    HouseAdPicture bouncer{"Bouncer", square, {0.5f, 0.0f}, {80.0f, 80.0f}, {0.0f, 300.0f}};
    // Only this picture gets a hop; the other keeps the defaults and must not move.
    bouncer.hopHeight = 50.0f;
    bouncer.hopRate = 2.0f;
    return std::vector<HouseAdPicture>{{"Still", square, {0.5f, 0.0f}, {60.0f, 60.0f}, {0.0f, 100.0f}}, bouncer};
  };
  HouseAdService ads(runtime, std::move(content));

  // Each show builds its card afresh from the content; the tips take turns and wrap round.
  for (const char* tip : {"first tip", "second tip", "first tip"}) {
    // The previous round used its ad up, so each round has to load again before it can show.
    MakeReady(runtime, ads);
    ads.ShowRewarded([](AdShowResult) {});
    GameObject* card = ads.Card();
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(TextOf(card, HouseAdService::kTipName), tip);
    EXPECT_EQ(TextOf(card, "HouseAdBadge"), "PROMO");
    EXPECT_EQ(TextOf(card, "HouseAdSkipLabel"), "Close");
    EXPECT_EQ(TextOf(card, HouseAdService::kCountdownName), "Back in 5");
    EXPECT_EQ(card->GetComponent<UIImage>()->GetColor(), Color::Hex(0x123456));

    GameObject* still = card->FindInDescendants("Still");
    GameObject* bouncer = card->FindInDescendants("Bouncer");
    ASSERT_TRUE(still && bouncer);
    EXPECT_EQ(still->GetComponent<UIImage>()->GetSprite(), square);
    // The pivot stands between the picture and the card, so the picture's own local y holds the
    // hop alone, without its 300 offset.
    EXPECT_EQ(bouncer->Parent()->Name(), "BouncerPivot");
    // 45 frames are 0.75 s, leaving 4.25 s; the label rounds up and still says 5.
    for (int i = 0; i < 45; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(TextOf(card, HouseAdService::kCountdownName), "Back in 5");
    // At 0.75 s and rate 2 the hop is |sin(1.5)| * 50, about 49.9, and a hop is a negative y here.
    EXPECT_NEAR(bouncer->GetTransform().LocalPosition().y, -std::abs(std::sin(0.75 * 2.0)) * 50.0, 1e-3);
    EXPECT_EQ(still->GetTransform().LocalPosition().y, 0.0f);
    // 105 frames in all, 1.75 s, leave 3.25 s, which is shown as 4.
    for (int i = 0; i < 60; ++i) runtime.Frame(kFrame);
    EXPECT_EQ(TextOf(card, HouseAdService::kCountdownName), "Back in 4");
    ads.Skip();
    runtime.Frame(kFrame);
  }
  EXPECT_EQ(asked, 3);
}

// The game's UI below the card: a full-view button on a canvas of its own, in bright red.
struct GameUi {
  UIButton* button = nullptr;
  int clicks = 0;
};

void BuildGameUi(Runtime& runtime, GameUi& ui) {
  GameObject* canvas = runtime.CreateObject("GameCanvas");
  canvas->AddComponent<UIRect>()->Stretch();
  // A high order, so that the card has to win against a game canvas that is itself well in front.
  canvas->AddComponent<UICanvas>()->SetSortOrder(2000);
  canvas->AddComponent<UIRaycaster>();
  GameObject* under = runtime.CreateObject("UnderButton", canvas);
  under->AddComponent<UIRect>()->Stretch();
  under->AddComponent<UIImage>()->SetColor(Color{1.0f, 0.0f, 0.0f, 1.0f});
  ui.button = under->AddComponent<UIButton>();
  // The handler keeps a reference, so `ui` has to live for as long as taps can reach the button.
  ui.button->OnClick().Add(&ui, [&ui] { ++ui.clicks; });
  runtime.CreateObject("EventSystem")->AddComponent<UIEventSystem>();
}

TEST(HouseAdService, SkipTakesTheTapOverTheGameUiAndIsDrawnOverIt) {
  HarnessOptions options;
  options.renderer = RendererKind::SOFTWARE;
  Harness harness(options);
  Runtime& runtime = harness.GetRuntime();
  runtime.GetTime().SetTimeScale(0.0f);
  GameUi ui;
  BuildGameUi(runtime, ui);
  HouseAdService ads(runtime);
  MakeReady(runtime, ads);

  std::vector<AdShowResult> results;
  ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
  // The card has to go through a frame before it is in the picture.
  harness.Step(1);

  std::optional<RgbPicture> picture = harness.Capture();
  ASSERT_TRUE(picture.has_value());
  const RgbPicture::Pixel centre = picture->At(picture->w / 2, picture->h / 2);
  // The bare button would give a red of 255 here.
  EXPECT_LT(centre.r, 128) << "the game's red button shows through the card";

  // A tap beside the skip button lands on the card's backdrop: nothing happens.
  harness.Tap({0.5f, 0.95f});
  // A tap is pressed on one frame and released on the next, so three steps see it through.
  harness.Step(3);
  EXPECT_EQ(ui.clicks, 0);
  EXPECT_TRUE(ads.IsShowing());

  const PixelRect skip = ads.SkipButton()->GetComponent<UIRect>()->ViewRect();
  const Vec2 view = harness.GetInput().ViewSize();
  // ViewRect is in view pixels while Tap takes fractions of the view, hence the division of the
  // button's centre by the view size.
  harness.Tap({(skip.x + skip.w / 2) / view.x, (skip.y + skip.h / 2) / view.y});
  harness.Step(3);
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Skipped});
  EXPECT_EQ(ui.clicks, 0);
  EXPECT_EQ(runtime.FindObject(HouseAdService::kCardName), nullptr);

  // With the card gone the game's button takes taps again.
  harness.Tap({0.5f, 0.5f});
  harness.Step(3);
  EXPECT_EQ(ui.clicks, 1);
}

TEST(HouseAdService, CardBringsAnEventSystemWhenTheSceneHasNone) {
  Harness harness;
  Runtime& runtime = harness.GetRuntime();
  HouseAdService ads(runtime);
  MakeReady(runtime, ads);
  std::vector<AdShowResult> results;
  ads.ShowRewarded([&](AdShowResult r) { results.push_back(r); });
  // Lets the card be laid out before the button's rectangle is read.
  harness.Step(1);
  const PixelRect skip = ads.SkipButton()->GetComponent<UIRect>()->ViewRect();
  const Vec2 view = harness.GetInput().ViewSize();
  harness.Tap({(skip.x + skip.w / 2) / view.x, (skip.y + skip.h / 2) / view.y});
  harness.Step(3);
  // The scene has no event system of its own, so the tap can only have arrived through the one the
  // card brought.
  EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Skipped});
  EXPECT_EQ(runtime.FindObjectOfType<UIEventSystem>(), nullptr) << "left behind with the card";
}

}  // namespace
}  // namespace engine
