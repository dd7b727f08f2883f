// AndroidPlatformShareHelper: the installed check through the engine's share service.
#include "game/services/AndroidPlatformShareHelper.h"

#include <exception>

#include "engine/platform/ShareService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace game {

// Asks the runtime's share service about one app and folds the doubtful cases into false: no
// runtime, no service, or a std::exception from the query. A false answer therefore does not prove
// the app is absent; only the warning in the log tells a failed query apart.
bool AndroidPlatformShareHelper::IsNativeAppInstalled(const std::string& packageName) {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  engine::ShareService* client = runtime ? runtime->GetService<engine::ShareService>() : nullptr;
  if (!client) return false;
  bool installed = false;
  try {
    installed = client->IsAppInstalled(packageName);
  } catch (const std::exception& e) {
    engine::Log::Warning("Cannot tell whether " + packageName + " is installed: " + e.what());
    return false;
  }
  if (installed) engine::Log::Info(packageName + " installed");
  return installed;
}

}  // namespace game
