// CrossPlatformShareHelper: the share wrapper over the engine's share service: the share sheet, the social apps, the mail composer and the store review.
#pragma once

#include <optional>
#include <string>

#include "engine/render/Screenshot.h"

namespace engine {
class ShareService;
struct ShareResult;
struct ShareSettings;
}

namespace game {

class ShareManagerInterface;

/// Owned by the share manager. The share client is the runtime's engine::ShareService, looked
/// up at every call. Each share or mail result goes to the log only: "Sharing started " on
/// success, "Failed to share: " and the reason on failure (also without a client, or when the
/// client throws). The manager's interface is held but never called.
///
/// In the five shares a missing picture is replaced by PlaceholderPicture().
class CrossPlatformShareHelper {
 public:
  explicit CrossPlatformShareHelper(ShareManagerInterface* manager);

  /// Writes the desktop settings (DesktopShareSettings) into the client.
  void WriteSettings();
  /// The web share pages of the four apps, the store page and the toast's time on screen:
  /// the game's configuration and tuning.
  static engine::ShareSettings DesktopShareSettings();

  /// The system share sheet: text = title, the link and the picture.
  void NativeShare(const std::string& title, const std::string& link, std::optional<engine::RgbPicture> picture);
  /// The picture alone, to the Facebook app.
  void FacbookShare(std::optional<engine::RgbPicture> picture);
  /// The picture alone, to the Instagram app.
  void InstagramShare(std::optional<engine::RgbPicture> picture);
  void TwitterShare(const std::string& title, const std::string& link, std::optional<engine::RgbPicture> picture);
  void WhatsappShare(const std::string& title, const std::string& link, std::optional<engine::RgbPicture> picture);
  /// A mail with the subject, the content as its body and the one recipient; the link and the
  /// picture are not used.
  void FeedbackShare(const std::string& subject, const std::string& content, const std::string& link,
                     const std::string& recipient, std::optional<engine::RgbPicture> picture);
  /// Tells the client a share to this app was not made: it is not installed.
  void AppNotInstalled(const std::string& packageName);
  /// The store's review request; a failure is logged.
  void RequestReview();

  /// 32 x 32, every pixel pure red.
  static engine::RgbPicture PlaceholderPicture();

  ShareManagerInterface* Manager() const { return manager; }

 private:
  static engine::ShareService* Client();
  static void LogResult(const engine::ShareResult& result);
  void AppShare(const char* app, const std::string& title, const std::string& link,
                std::optional<engine::RgbPicture> picture);

  ShareManagerInterface* manager;
};

}  // namespace game
