// ScriptedShareService: a share service that records every request and answers as a test says, for the game's tests.
#pragma once

#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/platform/ShareService.h"

namespace engine {

class Runtime;

/// Registers itself as the runtime's ShareService on construction and unregisters on
/// destruction. Nothing is saved, copied or opened: each request is kept in Requests(), in
/// order, and answered with the result the test set (success unless told otherwise). Apps
/// count as installed only once the test says so.
class ScriptedShareService final : public ShareService {
 public:
  enum class Kind { SHARE, APP_SHARE, APP_NOT_INSTALLED, MAIL, REVIEW, OPEN_ADDRESS };

  /// One request as it arrived; only the fields of its kind are filled.
  struct Request {
    Kind kind = Kind::SHARE;
    /// APP_SHARE and APP_NOT_INSTALLED: the app asked for.
    std::string app;
    /// SHARE and APP_SHARE.
    ShareContent content;
    /// MAIL.
    MailContent mail;
    /// OPEN_ADDRESS.
    std::string address;
  };

  explicit ScriptedShareService(Runtime& runtime);
  ~ScriptedShareService() override;
  ScriptedShareService(const ScriptedShareService&) = delete;
  ScriptedShareService& operator=(const ScriptedShareService&) = delete;

  void WriteShareSettings(ShareSettings settings) override;
  ShareResult Share(const ShareContent& content) override;
  bool IsAppInstalled(std::string_view app) override;
  ShareResult ShareToApp(std::string_view app, const ShareContent& content) override;
  void AppNotInstalled(std::string_view app) override;
  ShareResult ComposeMail(const MailContent& mail) override;
  ShareResult RequestReview() override;
  ShareResult OpenAddress(std::string_view address) override;

  void SetInstalled(std::string app, bool installed);
  /// Every later request answers this.
  void SetResult(ShareResult result) { result_ = std::move(result); }

  const std::vector<Request>& Requests() const { return requests_; }
  void ClearRequests() { requests_.clear(); }
  /// The apps asked about with IsAppInstalled, in order.
  const std::vector<std::string>& InstallChecks() const { return installChecks_; }
  const ShareSettings& Settings() const { return settings_; }
  int SettingsWrites() const { return settingsWrites_; }

 private:
  ShareResult Record(Request request);

  Runtime& runtime_;
  ShareSettings settings_;
  int settingsWrites_ = 0;
  std::set<std::string, std::less<>> installed_;
  std::vector<std::string> installChecks_;
  std::vector<Request> requests_;
  ShareResult result_ = ShareResult::Ok();
};

}  // namespace engine
