// Tests of the share manager: what each request hands the share service, the installed checks, the screenshot share and the log lines.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/platform/DesktopShareService.h"
#include "engine/platform/Harness.h"
#include "engine/platform/ScriptedShareService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UICanvas.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "game/core/MyConstants.h"
#include "game/core/MySingletonParent.h"
#include "game/services/CrossPlatformShareHelper.h"
#include "game/services/ShareManagerScript.h"
#include "game/services/ShareManagerTemplates.h"

namespace game {
namespace {

using engine::ScriptedShareService;
using Kind = ScriptedShareService::Kind;
using C = MyConstants;

// Builds a share manager from its template in a harness, raises its request events and checks what
// comes out: requests recorded by a scripted service, lines captured from the log or, over the
// desktop's own service, a saved image file. Start() has to come first in each fixture test,
// because the harness and the manager pointer exist only after it. Pictures are compared by exact
// pixels. One helper accepts only a 32 by 32 picture that is pure red throughout, and another
// draws a scene whose colours at two probe points are known.
bool IsPlaceholder(const std::optional<engine::RgbPicture>& picture) {
  // The missing picture is tested first, so the later dereferences are reached only with a value.
  // The size check, 32 * 32 * 3 = 3072 bytes, means three bytes per pixel and no padding between
  // rows.
  if (!picture || picture->w != 32 || picture->h != 32 || picture->bytes.size() != 32u * 32u * 3u) return false;
  for (int y = 0; y < 32; ++y) {
    for (int x = 0; x < 32; ++x) {
      if (!(picture->At(x, y) == engine::RgbPicture::Pixel{255, 0, 0})) return false;
    }
  }
  return true;
}

// A blue screen with an orange block in its top-left corner, so a flipped or shifted copy shows.
void DrawSomething(engine::Runtime& runtime) {
  engine::GameObject* root = runtime.CreateObject("Backdrop");
  root->AddComponent<engine::UIRect>()->Stretch();
  root->AddComponent<engine::UICanvas>();
  // The hex value holds red, green and blue from the high byte down: 0x2050C0 is read back from
  // the picture as {0x20, 0x50, 0xC0}.
  root->AddComponent<engine::UIImage>()->SetColor(engine::Color::Hex(0x2050C0));
  engine::GameObject* block = runtime.CreateObject("Block", root);
  // The tests probe (20, 20) for this block and (500, 900) for the backdrop behind it.
  block->AddComponent<engine::UIRect>()->Pin({0.0f, 0.0f}, {400.0f, 400.0f});
  block->AddComponent<engine::UIImage>()->SetColor(engine::Color::Hex(0xF08020));
}

// The share manager from its template in a harness, started, over a scripted or the desktop's share service.
class ShareManagerRun : public ::testing::Test {
 protected:
  void Start(bool scripted = true, engine::RendererKind renderer = engine::RendererKind::NONE) {
    // Reset before the harness is built, so the new manager does not meet a parent left over from
    // an earlier test.
    MySingletonParent::ResetForTests();
    engine::HarnessOptions options;
    options.scriptedShare = scripted;
    options.renderer = renderer;
    harness = std::make_unique<engine::Harness>(options);
    manager = harness->GetRuntime().Instantiate(MakeShareManagerTemplate())->GetComponent<ShareManagerScript>();
    // The first frame starts the manager; requests are raised only after it.
    harness->Step(1);
  }
  void TearDown() override {
    // The scene is torn down before the singleton parent is reset, so objects being destroyed do
    // not lose it halfway.
    harness.reset();
    MySingletonParent::ResetForTests();
  }
  // Usable only after Start() with scripted left true.
  ScriptedShareService& Service() { return *harness->Services().ScriptedShare(); }
  // An app share is refused unless the service counts the app as installed, so the tests that
  // expect real app shares call this first.
  void InstallAll() {
    for (const char* app : {C::FACEBOOK_ANDROID_PACKAGE_NAME, C::INSTAGRAM_ANDROID_PACKAGE_NAME,
                            C::TWITTER_ANDROID_PACKAGE_NAME, C::WHATSAPP_ANDROID_PACKAGE_NAME}) {
      Service().SetInstalled(app, true);
    }
  }

  // Owns the runtime that manager points into, so manager is valid only while this is set.
  std::unique_ptr<engine::Harness> harness;
  ShareManagerScript* manager = nullptr;
};

TEST_F(ShareManagerRun, EachRequestHandsTheServiceWhatTheButtonsPromise) {
  Start();
  InstallAll();
  struct Case {
    const char* what;
    // A function per row, because the events differ in their arguments: some take none, others a
    // text and a link.
    std::function<void(ShareManagerScript&)> raise;
    Kind kind;
    std::string app, text, link;
  };
  // The rows' lambdas capture this by reference, so it has to be declared before them and outlive
  // the loop.
  const std::string title = C::NATIVE_SHARING_GAME_TITLE_TEXT_CONTENT;
  const Case cases[] = {
      {"facebook", [](ShareManagerScript& m) { m.OnTriggerFacebookShare.Raise(); }, Kind::APP_SHARE,
       C::FACEBOOK_ANDROID_PACKAGE_NAME, "", ""},
      {"instagram", [](ShareManagerScript& m) { m.OnTriggerInstagramShare.Raise(); }, Kind::APP_SHARE,
       C::INSTAGRAM_ANDROID_PACKAGE_NAME, "", ""},
      {"twitter", [](ShareManagerScript& m) { m.OnTriggerTwitterShare.Raise("Quorvane", "https://quorvane.example/"); },
       Kind::APP_SHARE, C::TWITTER_ANDROID_PACKAGE_NAME, "Quorvane", "https://quorvane.example/"},
      {"whatsapp", [&](ShareManagerScript& m) { m.OnTriggerWhatsappShare.Raise(title, ""); }, Kind::APP_SHARE,
       C::WHATSAPP_ANDROID_PACKAGE_NAME, title, ""},
      {"native", [&](ShareManagerScript& m) { m.OnTriggerNativeShare.Raise(title, ""); }, Kind::SHARE, "", title, ""},
  };
  for (const Case& c : cases) {
    Service().ClearRequests();
    // No frame is stepped afterwards: these requests reach the service before Raise returns,
    // unlike the screenshot share, which waits for a drawn frame.
    c.raise(*manager);
    ASSERT_EQ(Service().Requests().size(), 1u) << c.what;
    const ScriptedShareService::Request& r = Service().Requests()[0];
    EXPECT_EQ(r.kind, c.kind) << c.what;
    EXPECT_EQ(r.app, c.app) << c.what;
    EXPECT_EQ(r.content.text, c.text) << c.what;
    EXPECT_EQ(r.content.link, c.link) << c.what;
    // None of the buttons' shares has a picture of its own: each carries the red placeholder.
    EXPECT_TRUE(IsPlaceholder(r.content.picture)) << c.what;
  }

  Service().ClearRequests();
  // The arguments are subject, content, link and recipient, in that order. Two of them being
  // swapped would show in the three comparisons below.
  manager->OnTriggerFeedbackShare.Raise(C::FEEDBACK_SUBJECT, C::FEEDBACK_CONTENT, C::FEEDBACK_LINK, C::FEEDBACK_TO_ADDRESS);
  ASSERT_EQ(Service().Requests().size(), 1u);
  const auto& mail = Service().Requests()[0];
  EXPECT_EQ(mail.kind, Kind::MAIL);
  EXPECT_EQ(mail.mail.subject, "Feedback");
  EXPECT_EQ(mail.mail.body, "Hi,");
  EXPECT_EQ(mail.mail.recipient, C::FEEDBACK_TO_ADDRESS);
  // The link goes into the event but must not come out. Each text field is searched for it as a
  // substring, so a link appended to the body would be found too.
  for (const std::string& field : {mail.mail.subject, mail.mail.body, mail.mail.recipient, mail.content.text,
                                   mail.content.link, mail.address}) {
    EXPECT_EQ(field.find(C::FEEDBACK_LINK), std::string::npos) << field;
  }

  // Cleared once for the whole group: six events are raised below and five requests are expected,
  // in the order of the calls.
  Service().ClearRequests();
  manager->OnTriggerRateUsDialog.Raise();
  manager->OnTriggerOpenGameFacebookPage.Raise(C::FACEBOOK_COMPANY_LINK_WEB);
  manager->OnTriggerOpenGameInstagramPage.Raise(C::INSTAGRAM_COMPANY_LINK_WEB);
  manager->OnTriggerOpenGameTwitterPage.Raise(C::TWITTER_COMPANY_LINK_WEB);
  manager->OnTriggerOpenGameWhatsappPage.Raise("https://quorvane.example/whatsapp");
  manager->OnTriggerOpenGameWebPage.Raise(C::QUORVANE_COMPANY_LINK_WEB);
  std::vector<std::pair<Kind, std::string>> seen;
  for (const auto& r : Service().Requests()) seen.emplace_back(r.kind, r.address);
  // The WhatsApp page does nothing.
  const std::vector<std::pair<Kind, std::string>> expected{{Kind::REVIEW, ""},
                                                           {Kind::OPEN_ADDRESS, C::FACEBOOK_COMPANY_LINK_WEB},
                                                           {Kind::OPEN_ADDRESS, C::INSTAGRAM_COMPANY_LINK_WEB},
                                                           {Kind::OPEN_ADDRESS, C::TWITTER_COMPANY_LINK_WEB},
                                                           {Kind::OPEN_ADDRESS, C::QUORVANE_COMPANY_LINK_WEB}};
  EXPECT_EQ(seen, expected);
}

TEST_F(ShareManagerRun, AnAppThatIsNotInstalledGetsNoShareAndThePlatformIsTold) {
  Start();
  engine::ScopedLogCapture log;
  manager->OnTriggerFacebookShare.Raise();
  manager->OnTriggerTwitterShare.Raise("t", "l");
  // A refusal is recorded as a request of its own kind, so the two entries here are two refusals
  // and not two shares.
  ASSERT_EQ(Service().Requests().size(), 2u);
  EXPECT_EQ(Service().Requests()[0].kind, Kind::APP_NOT_INSTALLED);
  EXPECT_EQ(Service().Requests()[0].app, C::FACEBOOK_ANDROID_PACKAGE_NAME);
  EXPECT_EQ(Service().Requests()[1].app, C::TWITTER_ANDROID_PACKAGE_NAME);
  // This line belongs to a share that went through, so a refused one must not write it.
  EXPECT_FALSE(log.Contains("Sharing started "));

  Service().SetInstalled(C::TWITTER_ANDROID_PACKAGE_NAME, true);
  // Raise hands the handler's answer back to the caller, so the event works as a question.
  EXPECT_TRUE(manager->OnRequestIsNativeAppInstalled.Raise(C::TWITTER_ANDROID_PACKAGE_NAME));
  EXPECT_TRUE(log.Contains("com.twitter.android installed"));
  // This is the fourth check in the list below. The two refused shares made one each, for Facebook
  // and Twitter, and the two direct questions add Twitter again and then WhatsApp.
  EXPECT_FALSE(manager->OnRequestIsNativeAppInstalled.Raise(C::WHATSAPP_ANDROID_PACKAGE_NAME));
  // Installed and not: the manager asked by package name each time.
  EXPECT_EQ(Service().InstallChecks(),
            (std::vector<std::string>{"com.facebook.katana", "com.twitter.android", "com.twitter.android", "com.whatsapp"}));
}

TEST_F(ShareManagerRun, ResultsGoToTheLogOnly) {
  Start();
  {
    // The inner block ends this capture before the next one begins. Otherwise the success line
    // written here would break the check further down that no such line appears.
    engine::ScopedLogCapture log;
    manager->OnTriggerNativeShare.Raise("t", "");
    EXPECT_TRUE(log.Contains("Sharing started "));
  }
  // Set once, the result holds for each later request in this test, the review and the page
  // included.
  Service().SetResult(engine::ShareResult::Failed("no share sheet"));
  engine::ScopedLogCapture log;
  manager->OnTriggerNativeShare.Raise("t", "");
  manager->OnTriggerFeedbackShare.Raise("s", "c", "l", "r@q.example");
  // One line from the native share and one from the feedback mail.
  EXPECT_EQ(log.Count("Failed to share: no share sheet"), 2);
  EXPECT_FALSE(log.Contains("Sharing started "));
  // A failed review or page is a logged line too, never a crash.
  manager->OnTriggerRateUsDialog.Raise();
  manager->OnTriggerOpenGameWebPage.Raise(C::QUORVANE_COMPANY_LINK_WEB);
  // Two failed shares, the failed review and the failed page make at least four warnings; further
  // ones are allowed.
  EXPECT_GE(log.Warnings(), 4);
}

TEST_F(ShareManagerRun, TheWrapperWritesTheDesktopsAddressesFromTheConfiguration) {
  Start();
  // The settings were written exactly once, during the start, before any request was raised. It is
  // an ASSERT because the rest reads what was written.
  ASSERT_EQ(Service().SettingsWrites(), 1);
  const engine::ShareSettings& s = Service().Settings();
  EXPECT_EQ(s.storePageAddress, C::GAME_STORE_PAGE_LINK);
  std::vector<std::string> apps;
  for (const auto& a : s.apps) {
    apps.push_back(a.app);
    EXPECT_EQ(a.address.rfind("https://", 0), 0u) << a.app;
  }
  // Spelled out instead of taken from the constants, so both the package names and their order are
  // pinned here.
  EXPECT_EQ(apps, (std::vector<std::string>{"com.facebook.katana", "com.twitter.android", "com.whatsapp",
                                            "com.instagram.android"}));
}

TEST_F(ShareManagerRun, TheScreenshotShareSendsTheDrawnScreenWithTheGamesTitle) {
  Start(true, engine::RendererKind::SOFTWARE);
  DrawSomething(harness->GetRuntime());
  // Draws the new scene once before the share is asked for.
  harness->Step(1);
  manager->OnTriggerScreenshotShare.Raise();
  EXPECT_TRUE(Service().Requests().empty());  // taken once the frame is drawn
  harness->Step(1);
  ASSERT_EQ(Service().Requests().size(), 1u);
  const auto& r = Service().Requests()[0];
  EXPECT_EQ(r.kind, Kind::SHARE);
  EXPECT_EQ(r.content.text, "Driftwink - Zadazir");
  EXPECT_EQ(r.content.link, "");
  ASSERT_TRUE(r.content.picture);
  // Nothing in the scene moves, so a capture taken now must equal the shared picture byte for
  // byte.
  const auto drawn = harness->Capture();
  ASSERT_TRUE(drawn);
  EXPECT_EQ(r.content.picture->w, 540);
  EXPECT_EQ(r.content.picture->h, 960);
  EXPECT_EQ(r.content.picture->bytes, drawn->bytes);
  // In a copy flipped top to bottom, (20, 20) would show what was drawn in row 959 - 20 = 939,
  // which is backdrop blue and not the block's orange.
  EXPECT_EQ(r.content.picture->At(20, 20), (engine::RgbPicture::Pixel{0xF0, 0x80, 0x20}));
  EXPECT_EQ(r.content.picture->At(500, 900), (engine::RgbPicture::Pixel{0x20, 0x50, 0xC0}));
}

TEST_F(ShareManagerRun, WithNothingDrawnTheScreenshotShareIsALoggedFailure) {
  Start(true, engine::RendererKind::NONE);
  engine::ScopedLogCapture log;
  manager->OnTriggerScreenshotShare.Raise();
  // The drawn case needs one frame; three leave room for a late request to show itself.
  harness->Step(3);
  EXPECT_TRUE(Service().Requests().empty());
  // Exactly one, so the failure is not logged again with each further frame.
  EXPECT_EQ(log.Warnings(), 1);
}

TEST_F(ShareManagerRun, OnTheDesktopTheScreenshotIsSavedAsAPngOfTheScreen) {
  // With scripted false the harness runs the desktop's share service, so Service() is not used in
  // this test.
  Start(false, engine::RendererKind::SOFTWARE);
  DrawSomething(harness->GetRuntime());
  harness->Step(1);
  manager->OnTriggerScreenshotShare.Raise();
  harness->Step(1);
  // A cast to a reference throws when the type is wrong, so another kind of service ends the test
  // here.
  const auto& desktop = dynamic_cast<engine::DesktopShareService&>(harness->Services().Share());
  std::vector<std::filesystem::path> saved;
  for (const auto& e : std::filesystem::directory_iterator(desktop.ScreenshotFolder())) saved.push_back(e.path());
  // Exactly one file means one save per request, and makes saved[0] valid below.
  ASSERT_EQ(saved.size(), 1u);
  // Reading the file back shows that it decodes. PNG is lossless, so the drawn colours can still
  // be compared exactly.
  const auto png = engine::Screenshot::LoadImage(saved[0].string());
  ASSERT_TRUE(png);
  EXPECT_EQ(png->w, 540);
  EXPECT_EQ(png->h, 960);
  EXPECT_EQ(png->At(20, 20), (engine::RgbPicture::Pixel{0xF0, 0x80, 0x20}));
  EXPECT_EQ(png->At(500, 900), (engine::RgbPicture::Pixel{0x20, 0x50, 0xC0}));
  // Only the file's name is looked for, so the message may hold other words or the full path
  // around it.
  EXPECT_NE(desktop.ToastText().find(saved[0].filename().string()), std::string::npos);
}

TEST(CrossPlatformShareHelper, ThePlaceholderIsA32By32RedSquare) {
  // Calls the static function directly, so neither a harness nor a share manager is needed.
  EXPECT_TRUE(IsPlaceholder(CrossPlatformShareHelper::PlaceholderPicture()));
}

}  // namespace
}  // namespace game
