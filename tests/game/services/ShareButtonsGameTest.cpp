// End-to-end tests of the extras and results buttons: each reaches the share service with what it says, and the analytics relay stays silent.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/platform/Harness.h"
#include "engine/platform/ScriptedShareService.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"
#include "game/flow/GameManagerScript.h"
#include "game/flow/PlayManagerScript.h"
#include "game/play/hero/HeroScript.h"
#include "game/services/AnalyticsHelper.h"
#include "game/services/AnalyticsManagerScript.h"
#include "game/services/ShareManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"
#include "game/ui/GuiManagerScript.h"
#include "game/ui/screens/ScreenAnimation.h"
#include "tests/game/PlaySceneFixture.h"

namespace game {
namespace {

using engine::GameObject;
using engine::ScriptedShareService;
using Kind = ScriptedShareService::Kind;
using GUIMenuState = GameMenuGUIStackManagerScript::GUIMenuState;
using C = MyConstants;

// Drives the play scene through a harness with scripted share and ads services. A launch helper
// runs to the ready screen, a press helper finds a button by name and taps its centre, and the
// tests read back the requests the scripted service recorded. Share() dereferences that service,
// so it can be used only after LaunchToTheReadyScreen has asked for it in the options. Clearing
// the request list before a press is what lets a count of one stand for that press alone. The last
// test needs no scene and calls an analytics helper directly.
class ShareButtonsGame : public PlaySceneFixture {
 protected:
  ShareButtonsGame() : PlaySceneFixture("driftwink-share-") {}

  // The predicate tests Play() first because the play manager may not exist yet while the launch
  // is still running. Drawing is off by default; only the picture test needs real pixels and asks
  // for a renderer.
  void LaunchToTheReadyScreen(engine::RendererKind renderer = engine::RendererKind::NONE) {
    engine::HarnessOptions options;
    options.scriptedShare = true;
    options.scriptedAds = true;
    options.renderer = renderer;
    LaunchPastTheStory([&] { return Play() && Play()->CurrentPlayState() == PLAY_STATE::READY_TO_START; }, 10.0,
                       options);
  }
  // Searched for on each call, so no pointer is kept from before a launch.
  GameManagerScript* GameManager() const { return Runtime().FindObjectOfType<GameManagerScript>(); }
  ScriptedShareService& Share() { return *harness->Services().ScriptedShare(); }

  // Waits for the screen to be fully open, then taps one of its buttons.
  void PressOn(GUIMenuState screen, const std::string& button) {
    // A failed ASSERT returns from this helper only, not from the calling test. No tap is sent
    // then, so the caller's own check for exactly one request is what ends the test.
    ASSERT_EQ(Top(), screen);
    GameObject* root = MenuStack()->GetScreen(screen);
    engine::Animator* animator = root->GetComponent<engine::Animator>();
    // Both states have to be over: a tap sent while the screen is still opening, or still idle and
    // hidden, would not test an open screen's button.
    ASSERT_TRUE(Until([&] {
      return !animator->IsInState(ScreenAnimation::kOpening) && !animator->IsInState(MyConstants::IDLE_AND_HIDDEN_STATE);
    }, 1.0));
    GameObject* object = root->FindInDescendants(button);
    ASSERT_NE(object, nullptr) << button;
    const engine::PixelRect r = object->GetComponent<engine::UIRect>()->ViewRect();
    const engine::Vec2 view = harness->GetInput().ViewSize();
    // Tap takes fractions of the view, not pixels. A button at x 200 and 100 wide in a view 500
    // wide gives (200 + 50) / 500 = 0.5.
    harness->Tap({(r.x + r.w * 0.5f) / view.x, (r.y + r.h * 0.5f) / view.y});
    // Callers read the request list as soon as this returns, so the frames that handle the tap
    // have to run here.
    harness->Step(2);
  }
};

TEST_F(ShareButtonsGame, EveryExtrasButtonAsksTheShareServiceForWhatItSays) {
  LaunchToTheReadyScreen();
  ASSERT_NE(GameManager()->CurrentShareManagerScript(), nullptr);
  // Under the game manager, so it lives as long as the game.
  EXPECT_EQ(GameManager()->CurrentShareManagerScript()->GetGameObject().Parent(), &GameManager()->GetGameObject());
  // Opens the extras screen through its handler instead of a tap. PressOn then checks before every
  // press that this screen is on top, which also shows that the previous button did not close it.
  GuiManagerScript::Current()->OnExtrasButtonPressed();
  harness->Step(1);

  struct Case {
    const char* button;
    Kind kind;
    std::string text, link, address;
  };
  // Each row expects an empty string for the fields its kind of request does not use, so an
  // address that strayed into a share, or a text into a page request, would fail.
  const Case cases[] = {
      {"ShareGameButton", Kind::SHARE, "Driftwink - Zadazir", "", ""},
      {"ShareCompanyButton", Kind::SHARE, C::NATIVE_SHARING_COMPANY_TITLE_TEXT_CONTENT,
       C::NATIVE_SHARING_COMPANY_WEBSITE_LINK, ""},
      {"FeedbackButton", Kind::MAIL, "", "", ""},
      {"RateButton", Kind::REVIEW, "", "", ""},
      {"FacebookButton", Kind::OPEN_ADDRESS, "", "", C::FACEBOOK_COMPANY_LINK_WEB},
      {"TwitterButton", Kind::OPEN_ADDRESS, "", "", C::TWITTER_COMPANY_LINK_WEB},
      {"InstagramButton", Kind::OPEN_ADDRESS, "", "", C::INSTAGRAM_COMPANY_LINK_WEB},
      {"WebsiteButton", Kind::OPEN_ADDRESS, "", "", C::QUORVANE_COMPANY_LINK_WEB},
  };
  for (const Case& c : cases) {
    Share().ClearRequests();
    PressOn(GUIMenuState::GAME_EXTRAS_GUI, c.button);
    // An ASSERT, because element 0 is read next and must exist.
    ASSERT_EQ(Share().Requests().size(), 1u) << c.button;
    const ScriptedShareService::Request& r = Share().Requests()[0];
    EXPECT_EQ(r.kind, c.kind) << c.button;
    // For the mail row this is empty as well: the words of a mail travel in r.mail, which is
    // checked separately below.
    EXPECT_EQ(r.content.text, c.text) << c.button;
    EXPECT_EQ(r.content.link, c.link) << c.button;
    EXPECT_EQ(r.address, c.address) << c.button;
    if (c.kind == Kind::MAIL) {
      EXPECT_EQ(r.mail.recipient, C::FEEDBACK_TO_ADDRESS);
      EXPECT_EQ(r.mail.subject, "Feedback");
      EXPECT_EQ(r.mail.body, "Hi,");
    }
  }
}

TEST_F(ShareButtonsGame, TheResultsScreensShareSendsAPictureOfTheResults) {
  // The share under test carries a picture, so this run has to draw its frames.
  LaunchToTheReadyScreen(engine::RendererKind::SOFTWARE);
  // Raising the event starts the run without a tap. The frames after it let the run get under way
  // before the hero is looked up and put to death.
  Play()->OnGameStarted.Raise();
  harness->Step(30);
  Play()->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD);
  // Offline with no ad ready (the scripted network and ads answer nothing), no second chance
  // is offered: the results come at once.
  ASSERT_TRUE(Until([&] { return Top() == GUIMenuState::GAME_GAME_OVER_GUI; }, 3.0));
  // Drops whatever was recorded during the launch and the run, so the count below belongs to the
  // button.
  Share().ClearRequests();
  PressOn(GUIMenuState::GAME_GAME_OVER_GUI, "ShareButton");
  // A screenshot is taken only once a frame has been drawn, so its request can trail the press by
  // a frame.
  harness->Step(1);
  ASSERT_EQ(Share().Requests().size(), 1u);
  const auto& r = Share().Requests()[0];
  EXPECT_EQ(r.kind, Kind::SHARE);
  EXPECT_EQ(r.content.text, "Driftwink - Zadazir");
  EXPECT_EQ(r.content.link, "");
  ASSERT_TRUE(r.content.picture);
  // For a picture of 540 by 960, the point (270, 480) compared below is the exact middle, and (5,
  // 5) lies in the top-left corner.
  EXPECT_EQ(r.content.picture->w, 540);
  EXPECT_EQ(r.content.picture->h, 960);
  // What was drawn, not a blank frame: the results card stands out from the backdrop.
  EXPECT_FALSE(r.content.picture->At(270, 480) == r.content.picture->At(5, 5));
  // Sharing leaves the results screen where it was.
  EXPECT_EQ(Top(), GUIMenuState::GAME_GAME_OVER_GUI);
}

TEST_F(ShareButtonsGame, TheAnalyticsRelayIsThereAndSendsNothing) {
  LaunchToTheReadyScreen();
  GameManagerScript* gm = GameManager();
  AnalyticsManagerScript* analytics = gm->CurrentAnalyticsManagerScript();
  ASSERT_NE(analytics, nullptr);
  ASSERT_NE(gm->AnalyticsTracker(), nullptr);
  // The manager attaches nothing to its own request events.
  EXPECT_FALSE(analytics->OnTriggerSendEvent.HasHandlers());
  EXPECT_FALSE(analytics->OnTriggerSendEventWithData.HasHandlers());
  EXPECT_FALSE(analytics->OnTriggerSetUserId.HasHandlers());
  EXPECT_FALSE(analytics->OnTriggerSetUserBirthYear.HasHandlers());
  EXPECT_FALSE(analytics->OnTriggerSetGender.HasHandlers());

  // A run from start to death: nothing gets past the helper's gate.
  Play()->OnGameStarted.Raise();
  // Lets the run go on for a while before the death, so both the start and the end of a run have
  // had time to send something.
  Seconds(3.0);
  Play()->CurrentHero()->GetComponent<HeroScript>()->ChangeState(HeroScript::HERO_STATE::DEAD);
  Seconds(2.0);
  ASSERT_NE(analytics->Helper(), nullptr);
  EXPECT_FALSE(analytics->Helper()->CanSendData());
  EXPECT_EQ(analytics->Helper()->CallsPastTheGate(), 0);

  // The tracker hands each of the game manager's events on, with its arguments.
  std::vector<std::string> seen;
  // Handlers are added only now, because the checks above need these events to have none.
  analytics->OnTriggerSendEvent.Add(this, [&](const std::string& name) { seen.push_back("event " + name); });
  analytics->OnTriggerSendEventWithData.Add(this, [&](const std::string& name, const std::map<std::string, std::string>& data) {
    // at() throws when the key is missing, so a lost argument fails the test instead of being
    // recorded as an empty value.
    seen.push_back("data " + name + " " + data.at("k"));
  });
  analytics->OnTriggerSetUserId.Add(this, [&](const std::string& id) { seen.push_back("id " + id); });
  analytics->OnTriggerSetUserBirthYear.Add(this, [&](int year) { seen.push_back("year " + std::to_string(year)); });
  analytics->OnTriggerSetGender.Add(this, [&](const std::string& g) { seen.push_back("gender " + g); });
  // Raised on the game manager while the handlers sit on the analytics manager, so each recorded
  // line has crossed from one to the other. Comparing the whole list also catches a doubled or
  // misplaced event.
  gm->OnSendEvent.Raise("a");
  gm->OnSendEventWithData.Raise("b", {{"k", "v"}});
  gm->OnSetUserId.Raise("u");
  gm->OnSetUserBirthYear.Raise(1990);
  gm->OnSetGender.Raise("Female");
  EXPECT_EQ(seen, (std::vector<std::string>{"event a", "data b v", "id u", "year 1990", "gender Female"}));
}

TEST(AnalyticsHelper, EveryGatedCallStopsWhileUninitialisedAndGendersMapByExactText) {
  AnalyticsHelper helper;
  helper.Initialize();  // there is no client: it stays off
  EXPECT_FALSE(helper.CanSendData());
  // Both forms of SendEvent are tried, with and without data, since each has to stop at the gate
  // by itself.
  helper.SendEvent("e");
  helper.SendEvent("e", {{"k", "v"}});
  helper.SetUserBirthYear(1990);
  helper.SetUserGender("Male");
  EXPECT_EQ(helper.CallsPastTheGate(), 0);

  using G = AnalyticsHelper::GENDER;
  // Case and spaces count: "male", "FEMALE" and "Male " with its trailing space end as UNKNOWN,
  // just like the empty text and a word that is no known name.
  const std::pair<std::string, G> cases[] = {{"Male", G::MALE},       {"Female", G::FEMALE}, {"Unknown", G::UNKNOWN},
                                             {"male", G::UNKNOWN},    {"FEMALE", G::UNKNOWN}, {"", G::UNKNOWN},
                                             {"Male ", G::UNKNOWN},   {"Other", G::UNKNOWN}};
  for (const auto& [text, gender] : cases) EXPECT_EQ(AnalyticsHelper::GenderFrom(text), gender) << text;
}

}  // namespace
}  // namespace game
