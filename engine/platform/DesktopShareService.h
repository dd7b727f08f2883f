// DesktopShareService: sharing on a desktop: pictures saved as PNG, text on the clipboard, web share pages and mail in the system's handlers, and a note on screen.
#pragma once

#include <string>
#include <string_view>

#include "engine/platform/ShareService.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Runtime;

/// Registers itself as the runtime's ShareService and as a subsystem on construction and
/// unregisters on destruction. Nothing leaves the machine on its own: each request does only
/// the one thing the player asked for, and says so in a toast (a short note over everything,
/// gone after ShareSettings::toastSeconds of unscaled time; a newer one replaces it).
///
/// - Share: the picture is saved as a PNG under `<data folder>/screenshots/` with a
///   timestamped name, the text and link are put on the clipboard (SDL's, so only while SDL's
///   video is up), and the toast says where the picture went and that the text is on the
///   clipboard.
/// - ShareToApp: an app counts as installed when the address opener can open its web share
///   address; sharing opens that address with the text and link encoded as its parameters
///   (ShareAddress::ForApp), and saves the picture as Share does, since an address cannot
///   carry it.
/// - ComposeMail opens a mailto address (ShareAddress::Mailto); RequestReview opens the store
///   page; OpenAddress opens the address given.
///
/// Every address goes through the runtime's UrlOpener (an argument vector, no shell; only
/// http, https and mailto). When it cannot be opened the opener's warning is in the log, the
/// toast says it could not be opened and the result is a failure. An opener that starts but
/// then fails (UrlOpener::TakeFailedOpens, whoever asked for the address) is logged and told
/// in a toast at the start of a later frame.
class DesktopShareService final : public ShareService, public Subsystem {
 public:
  /// Names the tests look up.
  static constexpr const char* kToastName = "ShareToast";
  static constexpr const char* kToastTextName = "ShareToastText";
  /// Above every canvas of the game and the house ad's card.
  static constexpr int kToastSortOrder = 31000;

  DesktopShareService(Runtime& runtime, std::string dataDir);
  ~DesktopShareService() override;
  DesktopShareService(const DesktopShareService&) = delete;
  DesktopShareService& operator=(const DesktopShareService&) = delete;

  void WriteShareSettings(ShareSettings settings) override { settings_ = std::move(settings); }
  const ShareSettings& Settings() const { return settings_; }

  ShareResult Share(const ShareContent& content) override;
  bool IsAppInstalled(std::string_view app) override;
  ShareResult ShareToApp(std::string_view app, const ShareContent& content) override;
  /// A warning and a toast: the share page cannot be opened.
  void AppNotInstalled(std::string_view app) override;
  ShareResult ComposeMail(const MailContent& mail) override;
  ShareResult RequestReview() override;
  ShareResult OpenAddress(std::string_view address) override;

  /// The folder pictures are saved in.
  std::string ScreenshotFolder() const;
  /// The toast's words while one is up, else empty.
  std::string ToastText() const;

  /// Tells the failed opens; takes the toast down when its time is up.
  void OnFrameBegin() override;

 private:
  /// Saves the picture; the path, or empty with `error` set.
  std::string SavePicture(const RgbPicture& picture, std::string& error);
  static std::string SavedNote(const std::string& path);
  /// Opens through the runtime's opener; on failure the toast says so.
  ShareResult Open(const std::string& address, const std::string& what);
  void ShowToast(const std::string& text);

  Runtime& runtime_;
  std::string dataDir_;
  ShareSettings settings_;
  Ref<GameObject> toast_;
  double toastShownAt_ = 0.0;
};

}  // namespace engine
