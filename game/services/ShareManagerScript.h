// ShareManagerScript: takes the share, link, feedback and rating requests of the buttons and hands them to the share wrappers.
#pragma once

#include <memory>
#include <string>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "game/services/ShareManagerInterface.h"

namespace game {

class AndroidPlatformShareHelper;
class CrossPlatformShareHelper;

/// On the share manager object under the game manager; reached as the game manager's
/// CurrentShareManagerScript. The GUI manager raises its events; each is bound, from Start
/// until the component is destroyed, to the operation of the same name without "On". It keeps
/// nothing between requests.
///
/// The four app shares first ask whether the app is there (RequestIsNativeAppInstalled). When
/// it is not, the share is not made and the wrapper tells the platform (CrossPlatformShareHelper::
/// AppNotInstalled: a phone stays silent, a desktop says so on screen).
class ShareManagerScript : public engine::Component, public ShareManagerInterface {
 public:
  engine::Event<void(const std::string& title, const std::string& link)> OnTriggerNativeShare;
  engine::Event<void()> OnTriggerFacebookShare;
  engine::Event<void()> OnTriggerInstagramShare;
  engine::Event<void(const std::string& title, const std::string& link)> OnTriggerWhatsappShare;
  engine::Event<void(const std::string& title, const std::string& link)> OnTriggerTwitterShare;
  engine::Event<void(const std::string& subject, const std::string& content, const std::string& link,
                     const std::string& recipient)>
      OnTriggerFeedbackShare;
  /// Query event: answers whether the app of this Android package name is installed.
  engine::Event<bool(const std::string& packageName)> OnRequestIsNativeAppInstalled;
  engine::Event<void()> OnTriggerScreenshotShare;
  engine::Event<void(const std::string& address)> OnTriggerOpenGameFacebookPage;
  engine::Event<void(const std::string& address)> OnTriggerOpenGameInstagramPage;
  engine::Event<void(const std::string& address)> OnTriggerOpenGameTwitterPage;
  engine::Event<void(const std::string& address)> OnTriggerOpenGameWhatsappPage;
  engine::Event<void(const std::string& address)> OnTriggerOpenGameWebPage;
  engine::Event<void()> OnTriggerRateUsDialog;

  ShareManagerScript();
  ~ShareManagerScript() override;

  /// Created when the component starts.
  CrossPlatformShareHelper* CommonShareHelper() const { return commonShareHelper.get(); }
  AndroidPlatformShareHelper* AndroidShareHelper() const { return androidShareHelper.get(); }

  /// The share sheet with the title, the link and no picture.
  void TriggerNativeShare(const std::string& title, const std::string& link);
  void TriggerFacebookShare();
  void TriggerInstagramShare();
  void TriggerWhatsappShare(const std::string& title, const std::string& link);
  void TriggerTwitterShare(const std::string& title, const std::string& link);
  void TriggerFeedbackShare(const std::string& subject, const std::string& content, const std::string& link,
                            const std::string& recipient);
  bool RequestIsNativeAppInstalled(const std::string& packageName);
  /// Starts PostScreenshot.
  void TriggerScreenshotShare();
  /// Open the address in the browser; a failure is logged.
  void TriggerOpenGameFacebookPage(const std::string& address);
  void TriggerOpenGameInstagramPage(const std::string& address);
  void TriggerOpenGameTwitterPage(const std::string& address);
  void TriggerOpenGameWebPage(const std::string& address);
  /// Does nothing: there is no WhatsApp page to open.
  void TriggerOpenGameWhatsappPage(const std::string& address);
  void TriggerRateUsDialog();

  // ShareManagerInterface: every answer does nothing.
  void ShareFailed(const std::string& packageName) override;
  void ShareSuccess(const std::string& packageName) override;
  void AppToBeShareWithNotInstalled(const std::string& packageName) override;
  void NativeShareSuccess() override;
  void NativeShareFailed() override;
  void FeedbackSendSuccess() override;
  void FeedbackSendFailed() override;

  void Start() override;
  void OnDestroy() override;

 private:
  /// Waits for the end of the frame, so the frame is fully drawn, copies the whole screen
  /// into a 24-bit RGB picture and shares it natively with the game's title and no link.
  /// A failure anywhere is logged.
  engine::Routine PostScreenshot();
  /// The share only goes ahead when the app is installed.
  bool AppIsThere(const char* packageName);
  void OpenAddress(const std::string& address);
  void Bind();
  void Unbind();

  std::unique_ptr<CrossPlatformShareHelper> commonShareHelper;
  std::unique_ptr<AndroidPlatformShareHelper> androidShareHelper;
  bool bound = false;
};

}  // namespace game
