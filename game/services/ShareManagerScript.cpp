// ShareManagerScript: the event bindings, the installed checks and the screenshot routine.
#include "game/services/ShareManagerScript.h"

#include <exception>
#include <memory>
#include <optional>

#include "engine/platform/ShareService.h"
#include "engine/render/RenderSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/services/AndroidPlatformShareHelper.h"
#include "game/services/CrossPlatformShareHelper.h"

namespace game {

// Turns share, page and rating requests, which arrive as events, into calls on the platform side.
// Start creates two helpers and then binds the events. Shares and the rating request go through
// the common helper, the installed check through the Android helper, and page addresses straight
// to the runtime's ShareService. A screenshot share runs as a routine, since the picture arrives
// only once a frame has been drawn. Requests that find no helper are dropped, or answered with
// false.
ShareManagerScript::ShareManagerScript() = default;
// Defaulted here rather than in the header, because the unique_ptr members need the complete
// helper types to delete them, and the header only forward-declares both.
ShareManagerScript::~ShareManagerScript() = default;

void ShareManagerScript::Start() {
  commonShareHelper = std::make_unique<CrossPlatformShareHelper>(this);
  androidShareHelper = std::make_unique<AndroidPlatformShareHelper>(this);
  commonShareHelper->WriteSettings();
  // Binding comes last, so that the first event already finds both helpers created and the
  // settings written.
  Bind();
}

// Only the events are released here; the helpers live on until the component itself is destroyed.
void ShareManagerScript::OnDestroy() { Unbind(); }

void ShareManagerScript::Bind() {
  // The flag keeps a second call from adding each handler twice, which would make one button press
  // share twice.
  if (bound) return;
  bound = true;
  OnTriggerNativeShare.Add(this, &ShareManagerScript::TriggerNativeShare);
  OnTriggerFacebookShare.Add(this, &ShareManagerScript::TriggerFacebookShare);
  OnTriggerInstagramShare.Add(this, &ShareManagerScript::TriggerInstagramShare);
  OnTriggerWhatsappShare.Add(this, &ShareManagerScript::TriggerWhatsappShare);
  OnTriggerTwitterShare.Add(this, &ShareManagerScript::TriggerTwitterShare);
  OnTriggerFeedbackShare.Add(this, &ShareManagerScript::TriggerFeedbackShare);
  OnRequestIsNativeAppInstalled.Add(this, &ShareManagerScript::RequestIsNativeAppInstalled);
  OnTriggerScreenshotShare.Add(this, &ShareManagerScript::TriggerScreenshotShare);
  OnTriggerOpenGameFacebookPage.Add(this, &ShareManagerScript::TriggerOpenGameFacebookPage);
  OnTriggerOpenGameInstagramPage.Add(this, &ShareManagerScript::TriggerOpenGameInstagramPage);
  OnTriggerOpenGameTwitterPage.Add(this, &ShareManagerScript::TriggerOpenGameTwitterPage);
  OnTriggerOpenGameWhatsappPage.Add(this, &ShareManagerScript::TriggerOpenGameWhatsappPage);
  OnTriggerOpenGameWebPage.Add(this, &ShareManagerScript::TriggerOpenGameWebPage);
  OnTriggerRateUsDialog.Add(this, &ShareManagerScript::TriggerRateUsDialog);
}

void ShareManagerScript::Unbind() {
  // Mirrors Bind: an event added there needs its Remove here, or it would keep a handler pointing
  // at a destroyed component. Without an earlier Bind there is nothing to remove.
  if (!bound) return;
  bound = false;
  OnTriggerNativeShare.Remove(this, &ShareManagerScript::TriggerNativeShare);
  OnTriggerFacebookShare.Remove(this, &ShareManagerScript::TriggerFacebookShare);
  OnTriggerInstagramShare.Remove(this, &ShareManagerScript::TriggerInstagramShare);
  OnTriggerWhatsappShare.Remove(this, &ShareManagerScript::TriggerWhatsappShare);
  OnTriggerTwitterShare.Remove(this, &ShareManagerScript::TriggerTwitterShare);
  OnTriggerFeedbackShare.Remove(this, &ShareManagerScript::TriggerFeedbackShare);
  OnRequestIsNativeAppInstalled.Remove(this, &ShareManagerScript::RequestIsNativeAppInstalled);
  OnTriggerScreenshotShare.Remove(this, &ShareManagerScript::TriggerScreenshotShare);
  OnTriggerOpenGameFacebookPage.Remove(this, &ShareManagerScript::TriggerOpenGameFacebookPage);
  OnTriggerOpenGameInstagramPage.Remove(this, &ShareManagerScript::TriggerOpenGameInstagramPage);
  OnTriggerOpenGameTwitterPage.Remove(this, &ShareManagerScript::TriggerOpenGameTwitterPage);
  OnTriggerOpenGameWhatsappPage.Remove(this, &ShareManagerScript::TriggerOpenGameWhatsappPage);
  OnTriggerOpenGameWebPage.Remove(this, &ShareManagerScript::TriggerOpenGameWebPage);
  OnTriggerRateUsDialog.Remove(this, &ShareManagerScript::TriggerRateUsDialog);
}

// ---------------------------------------------------------------------------------------------
// Shares

void ShareManagerScript::TriggerNativeShare(const std::string& title, const std::string& link) {
  // The empty optional means no picture; the screenshot routine uses the same call with one.
  if (commonShareHelper) commonShareHelper->NativeShare(title, link, std::nullopt);
}

bool ShareManagerScript::AppIsThere(const char* packageName) {
  // This test also covers the callers: a true answer implies that commonShareHelper exists, so the
  // four app shares use it without checking again.
  if (!commonShareHelper) return false;
  if (RequestIsNativeAppInstalled(packageName)) return true;
  // Reached only when the app was not found, so the helper reports the missing app once per
  // refused request.
  commonShareHelper->AppNotInstalled(packageName);
  return false;
}

void ShareManagerScript::TriggerFacebookShare() {
  if (AppIsThere(MyConstants::FACEBOOK_ANDROID_PACKAGE_NAME)) commonShareHelper->FacbookShare(std::nullopt);
}

void ShareManagerScript::TriggerInstagramShare() {
  if (AppIsThere(MyConstants::INSTAGRAM_ANDROID_PACKAGE_NAME)) commonShareHelper->InstagramShare(std::nullopt);
}

void ShareManagerScript::TriggerWhatsappShare(const std::string& title, const std::string& link) {
  // The installed check runs on each press, so an app installed or removed in the meantime is
  // noticed on the next request.
  if (AppIsThere(MyConstants::WHATSAPP_ANDROID_PACKAGE_NAME)) commonShareHelper->WhatsappShare(title, link, std::nullopt);
}

void ShareManagerScript::TriggerTwitterShare(const std::string& title, const std::string& link) {
  if (AppIsThere(MyConstants::TWITTER_ANDROID_PACKAGE_NAME)) commonShareHelper->TwitterShare(title, link, std::nullopt);
}

void ShareManagerScript::TriggerFeedbackShare(const std::string& subject, const std::string& content,
                                              const std::string& link, const std::string& recipient) {
  if (commonShareHelper) commonShareHelper->FeedbackShare(subject, content, link, recipient, std::nullopt);
}

bool ShareManagerScript::RequestIsNativeAppInstalled(const std::string& packageName) {
  // Before Start there is no Android helper, and the answer is then false, the same as for an app
  // that is not installed.
  return androidShareHelper && androidShareHelper->IsNativeAppInstalled(packageName);
}

void ShareManagerScript::TriggerScreenshotShare() { StartRoutine(PostScreenshot()); }

engine::Routine ShareManagerScript::PostScreenshot() {
  // The renderer hands over the drawn frame between drawing and presenting; a request made
  // after this frame's drawing is served by the next one.
  auto shot = std::make_shared<std::optional<engine::RgbPicture>>();
  if (engine::RenderSystem* render = GetRuntime().GetService<engine::RenderSystem>()) {
    // The callback shares ownership of the slot, so a picture delivered after the routine has
    // ended still lands in live memory. It copies the picture, since the reference belongs to the
    // renderer.
    render->RequestScreenshot([shot](const engine::RgbPicture& picture) { *shot = picture; });
  }
  co_await engine::WaitForEndOfFrame();
  // The second wait happens only when the first frame brought no picture, which is the case when
  // the request came after that frame's drawing. The routine waits no longer than these two
  // frames.
  if (!*shot) co_await engine::WaitForEndOfFrame();
  try {
    // An empty slot covers both a missing render system and a picture that did not come in time; a
    // width or height of zero counts as a failure too.
    if (!*shot || shot->value().w <= 0 || shot->value().h <= 0) {
      engine::Log::Warning("Screenshot share failed: nothing of the screen could be read");
      co_return;
    }
    if (commonShareHelper) {
      // The picture is moved rather than copied, as a whole screen of pixels is large and the
      // routine has no further use for it.
      commonShareHelper->NativeShare(MyConstants::NATIVE_SHARING_GAME_TITLE_TEXT_CONTENT, "", std::move(**shot));
    }
    // Moving out of the optional leaves it engaged, so it is emptied explicitly; the renderer's
    // callback may still hold the slot.
    shot->reset();
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Screenshot share failed: ") + e.what());
  }
}

// ---------------------------------------------------------------------------------------------
// Pages and rating

void ShareManagerScript::OpenAddress(const std::string& address) {
  const engine::Runtime& runtime = GetRuntime();
  engine::ShareService* client = runtime.GetService<engine::ShareService>();
  // All three ways to fail, no service, a result that is not ok and an exception, end as a warning
  // naming the address. None of them reaches the button that raised the event.
  try {
    if (!client) {
      engine::Log::Warning("Could not open " + address + ": no share service");
      return;
    }
    const engine::ShareResult result = client->OpenAddress(address);
    if (!result.ok) engine::Log::Warning("Could not open " + address + ": " + result.error);
  } catch (const std::exception& e) {
    engine::Log::Warning("Could not open " + address + ": " + e.what());
  }
}

// The four working page requests differ only in the event that leads to them; the address comes
// from whoever raises it.
void ShareManagerScript::TriggerOpenGameFacebookPage(const std::string& address) { OpenAddress(address); }
void ShareManagerScript::TriggerOpenGameInstagramPage(const std::string& address) { OpenAddress(address); }
void ShareManagerScript::TriggerOpenGameTwitterPage(const std::string& address) { OpenAddress(address); }
void ShareManagerScript::TriggerOpenGameWebPage(const std::string& address) { OpenAddress(address); }
// Still bound like the other page events, so raising it is valid and simply has no effect.
void ShareManagerScript::TriggerOpenGameWhatsappPage(const std::string& /*address*/) {}

void ShareManagerScript::TriggerRateUsDialog() {
  if (commonShareHelper) commonShareHelper->RequestReview();
}

// ---------------------------------------------------------------------------------------------
// Answers

void ShareManagerScript::ShareFailed(const std::string& /*packageName*/) {}
// These answers need bodies even though they are empty: the interface declares them pure virtual,
// and the component could not be created without them.
void ShareManagerScript::ShareSuccess(const std::string& /*packageName*/) {}
void ShareManagerScript::AppToBeShareWithNotInstalled(const std::string& /*packageName*/) {}
void ShareManagerScript::NativeShareSuccess() {}
void ShareManagerScript::NativeShareFailed() {}
void ShareManagerScript::FeedbackSendSuccess() {}
void ShareManagerScript::FeedbackSendFailed() {}

}  // namespace game
