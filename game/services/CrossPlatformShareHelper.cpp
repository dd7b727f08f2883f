// CrossPlatformShareHelper: share requests built for the engine's share service, their results logged.
#include "game/services/CrossPlatformShareHelper.h"

#include <exception>
#include <utility>

#include "engine/platform/ShareService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/GameTuning.h"
#include "game/core/MyConstants.h"

namespace game {

// Turns the game's share, mail and store-review requests into calls on the runtime's
// engine::ShareService. The app shares meet in AppShare, which like NativeShare builds a
// ShareContent with a picture in it; a mail builds a MailContent instead. These requests then run
// through Ask, which looks after a missing or throwing client, and share and mail results end in
// LogResult. No request leaves state behind in this class, so calls may come in any order.
CrossPlatformShareHelper::CrossPlatformShareHelper(ShareManagerInterface* manager) : manager(manager) {}

// The service is found afresh at each call and null is a normal answer: no runtime, or no service
// from it. Callers either test the pointer or hand it to Ask, which does.
engine::ShareService* CrossPlatformShareHelper::Client() {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->GetService<engine::ShareService>() : nullptr;
}

engine::ShareSettings CrossPlatformShareHelper::DesktopShareSettings() {
  using C = MyConstants;
  engine::ShareSettings settings;
  // The five values of an entry go by position, so an app without a constant for a slot gets an
  // empty literal there. WhatsApp, for example, has a text parameter in third place and nothing
  // after it, while Instagram has only its package name and page.
  settings.apps = {
      {C::FACEBOOK_ANDROID_PACKAGE_NAME, C::FACEBOOK_WEB_SHARE_LINK, C::FACEBOOK_WEB_SHARE_TEXT_PARAMETER,
       C::FACEBOOK_WEB_SHARE_LINK_PARAMETER, C::FACEBOOK_WEB_PICTURE_LINK},
      {C::TWITTER_ANDROID_PACKAGE_NAME, C::TWITTER_WEB_SHARE_LINK, C::TWITTER_WEB_SHARE_TEXT_PARAMETER,
       C::TWITTER_WEB_SHARE_LINK_PARAMETER, ""},
      {C::WHATSAPP_ANDROID_PACKAGE_NAME, C::WHATSAPP_WEB_SHARE_LINK, C::WHATSAPP_WEB_SHARE_TEXT_PARAMETER, "", ""},
      {C::INSTAGRAM_ANDROID_PACKAGE_NAME, C::INSTAGRAM_WEB_SHARE_LINK, "", "", ""},
  };
  settings.storePageAddress = C::GAME_STORE_PAGE_LINK;
  // Read from the current tuning on each call, so a change of tuning needs another WriteSettings()
  // to reach the client.
  settings.toastSeconds = GameTuning::Current().screens.shareToastSeconds;
  return settings;
}

void CrossPlatformShareHelper::WriteSettings() {
  // Does not go through Ask: without a client the settings are skipped with no log line, and an
  // exception from the client would reach the caller.
  if (engine::ShareService* client = Client()) client->WriteShareSettings(DesktopShareSettings());
}

engine::RgbPicture CrossPlatformShareHelper::PlaceholderPicture() {
  constexpr int kSide = 32;
  engine::RgbPicture picture;
  picture.w = kSide;
  picture.h = kSide;
  // Three bytes a pixel: 32 * 32 * 3 = 3072, reserved at once so that the 1024 insertions below
  // don't reallocate.
  picture.bytes.reserve(kSide * kSide * 3);
  // One red, green, blue triple per pass. The count of passes has to stay w * h, or the bytes no
  // longer match the size given above.
  for (int i = 0; i < kSide * kSide; ++i) picture.bytes.insert(picture.bytes.end(), {255, 0, 0});
  return picture;
}

void CrossPlatformShareHelper::LogResult(const engine::ShareResult& result) {
  if (result.ok) {
    engine::Log::Info("Sharing started ");
  } else {
    engine::Log::Warning("Failed to share: " + result.error);
  }
}

namespace {

/// Runs one request on the client; no client or a throwing one is a failure like any other.
template <class Request>
engine::ShareResult Ask(engine::ShareService* client, Request&& request) {
  // Checked before the request runs, so the lambdas can take the service by reference without a
  // test of their own.
  if (!client) return engine::ShareResult::Failed("no share service");
  try {
    return request(*client);
  } catch (const std::exception& e) {
    // The exception's text becomes the reason that callers log. Only types derived from
    // std::exception are turned into a result; anything else thrown passes through to the caller.
    return engine::ShareResult::Failed(e.what());
  }
}

}  // namespace

void CrossPlatformShareHelper::NativeShare(const std::string& title, const std::string& link,
                                           std::optional<engine::RgbPicture> picture) {
  // The test is whether a picture was given, not what is in it: a given picture without bytes is
  // sent as it is. The parameter is this method's own copy, so it can be moved from.
  engine::ShareContent content{title, link, picture ? std::move(picture) : PlaceholderPicture()};
  // The lambda captures by reference, which holds because Ask runs it before returning and content
  // lives until the end of this method.
  LogResult(Ask(Client(), [&](engine::ShareService& s) { return s.Share(content); }));
}

// Shared by the four app shares. The app is named by the same package-name constant that begins
// its entry in DesktopShareSettings(), so the two have to change together.
void CrossPlatformShareHelper::AppShare(const char* app, const std::string& title, const std::string& link,
                                        std::optional<engine::RgbPicture> picture) {
  engine::ShareContent content{title, link, picture ? std::move(picture) : PlaceholderPicture()};
  LogResult(Ask(Client(), [&](engine::ShareService& s) { return s.ShareToApp(app, content); }));
}

// Title and link go out as empty strings; only the picture differs from call to call.
void CrossPlatformShareHelper::FacbookShare(std::optional<engine::RgbPicture> picture) {
  AppShare(MyConstants::FACEBOOK_ANDROID_PACKAGE_NAME, "", "", std::move(picture));
}

void CrossPlatformShareHelper::InstagramShare(std::optional<engine::RgbPicture> picture) {
  AppShare(MyConstants::INSTAGRAM_ANDROID_PACKAGE_NAME, "", "", std::move(picture));
}

void CrossPlatformShareHelper::TwitterShare(const std::string& title, const std::string& link,
                                            std::optional<engine::RgbPicture> picture) {
  AppShare(MyConstants::TWITTER_ANDROID_PACKAGE_NAME, title, link, std::move(picture));
}

void CrossPlatformShareHelper::WhatsappShare(const std::string& title, const std::string& link,
                                             std::optional<engine::RgbPicture> picture) {
  AppShare(MyConstants::WHATSAPP_ANDROID_PACKAGE_NAME, title, link, std::move(picture));
}

void CrossPlatformShareHelper::FeedbackShare(const std::string& subject, const std::string& content,
                                             const std::string& /*link*/, const std::string& recipient,
                                             std::optional<engine::RgbPicture> /*picture*/) {
  // A mail carries no picture, and the link is not part of it: the body is the content alone.
  const engine::MailContent mail{recipient, subject, content};
  // The mail above is filled by position, recipient first, although the parameters here begin with
  // the subject. All three are strings, so a mix-up of their order is easily missed.
  LogResult(Ask(Client(), [&](engine::ShareService& s) { return s.ComposeMail(mail); }));
}

// The client's call gives no result to pass on, so the lambda returns Ok() to fit Ask. What Ask
// returns is dropped: a missing client or a caught exception leaves no trace in the log.
void CrossPlatformShareHelper::AppNotInstalled(const std::string& packageName) {
  Ask(Client(), [&](engine::ShareService& s) {
    s.AppNotInstalled(packageName);
    return engine::ShareResult::Ok();
  });
}

void CrossPlatformShareHelper::RequestReview() {
  // Keeps the result instead of using LogResult, because the failure has its own wording and a
  // success is not logged.
  const engine::ShareResult result = Ask(Client(), [](engine::ShareService& s) { return s.RequestReview(); });
  if (!result.ok) engine::Log::Warning("Review request failed: " + result.error);
}

}  // namespace game
