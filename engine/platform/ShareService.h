// ShareService: the native-services side of sharing, mail, store reviews and opening addresses, as the game's share wrapper sees it.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/Screenshot.h"

namespace engine {

/// What one share carries. An empty text or link is left out; the picture may be missing.
struct ShareContent {
  std::string text;
  std::string link;
  std::optional<RgbPicture> picture;
};

/// A mail to compose: one recipient, a subject and a plain-text body.
struct MailContent {
  std::string recipient;
  std::string subject;
  std::string body;
};

/// How a request ended; `error` says why it failed, in words fit for a log line.
struct ShareResult {
  bool ok = false;
  std::string error;

  static ShareResult Ok() { return {true, {}}; }
  static ShareResult Failed(std::string why) { return {false, std::move(why)}; }
};

/// Where a desktop sends a share meant for one app: the network's web share address, with the
/// text and link as query parameters.
struct ShareAppAddress {
  /// The app as the caller names it (its package name).
  std::string app;
  /// The web share address; the parameters are appended to it.
  std::string address;
  /// Query parameter names for the text and the link. An empty link parameter puts the link
  /// at the end of the text; an empty text parameter sends no text.
  std::string textParameter;
  std::string linkParameter;
  /// Where a share with neither text nor link goes (the network's page to post the saved
  /// picture from); empty: `address` without parameters.
  std::string pictureAddress;
};

/// The caller's settings: which apps a desktop can reach, where the store page is, and how
/// long a note about a share stays on screen.
struct ShareSettings {
  std::vector<ShareAppAddress> apps;
  std::string storePageAddress;
  /// Unscaled seconds.
  double toastSeconds = 4.0;
};

/// Reached as Runtime::GetService<ShareService>(). Every call answers at once, on the main
/// thread; nothing is shared, mailed or opened but what the call asks for.
class ShareService {
 public:
  virtual ~ShareService() = default;

  /// Kept until written again.
  virtual void WriteShareSettings(ShareSettings settings) = 0;
  /// The system's share sheet.
  virtual ShareResult Share(const ShareContent& content) = 0;
  /// Whether ShareToApp can reach this app.
  virtual bool IsAppInstalled(std::string_view app) = 0;
  virtual ShareResult ShareToApp(std::string_view app, const ShareContent& content) = 0;
  /// Told when a share to this app was not made because IsAppInstalled said no: a phone
  /// stays silent, a desktop tells the player why nothing opened.
  virtual void AppNotInstalled(std::string_view app) = 0;
  /// The system's mail composer, filled in.
  virtual ShareResult ComposeMail(const MailContent& mail) = 0;
  /// Asks the player to rate the game.
  virtual ShareResult RequestReview() = 0;
  /// Opens a web page (or mail address) in the system's handler.
  virtual ShareResult OpenAddress(std::string_view address) = 0;
};

}  // namespace engine
