// AndroidPlatformShareHelper: whether a social app is there to share with.
#pragma once

#include <string>

namespace game {

class ShareManagerInterface;

/// Owned by the share manager. On a phone this asks the package manager for the app; here the
/// answer is the engine's share service's (on a desktop: whether the app's web share page can
/// be opened). No service, or one that throws, answers false.
class AndroidPlatformShareHelper {
 public:
  explicit AndroidPlatformShareHelper(ShareManagerInterface* manager) : manager(manager) {}

  /// Logs "<packageName> installed" when it is.
  bool IsNativeAppInstalled(const std::string& packageName);

  ShareManagerInterface* Manager() const { return manager; }

 private:
  ShareManagerInterface* manager;
};

}  // namespace game
