// CrossPlatformAdsHelper: the ID pair, the client's calls guarded, and its answers turned into manager callbacks.
#include "game/services/CrossPlatformAdsHelper.h"

#include <exception>
#include <string>
#include <utility>

#include "engine/platform/RewardedAdService.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyConstants.h"
#include "game/core/GameManagerInterface.h"
#include "game/services/AdsManagerCommonInterface.h"

namespace game {
namespace {

// Turns the ad client's answers into calls on the manager's interface, for initializing, loading
// and showing. Each operation looks the client up again, and a missing client or a std::exception
// is logged and reported before the call returns; for a show, the report is the return value
// alone. Answers that come later hold a weak pointer to the wrapper's alive flag and do nothing
// once the wrapper is destroyed.
void LogClientError(const char* call, const std::exception& error) {
  engine::Log::Warning(std::string("Ad client ") + call + " failed: " + error.what());
}

}  // namespace

// The bool's value is never read; only its ownership counts. The wrapper holds the one shared_ptr,
// so destroying the wrapper expires the weak_ptr in each pending answer.
CrossPlatformAdsHelper::CrossPlatformAdsHelper() : alive(std::make_shared<bool>(true)) {}

CrossPlatformAdsHelper::~CrossPlatformAdsHelper() = default;

CrossPlatformAdsHelper::AdIds CrossPlatformAdsHelper::ChooseAdIds() {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  const GameManagerInterface* gameManager = runtime ? GameManagerInterface::Instance() : nullptr;
  // The test pair is the fallback: production IDs need both a runtime and a game manager that says
  // no to test ads.
  if (gameManager && !gameManager->ShowTestAds()) {
    return {MyConstants::ANDROID_AD_APP_ID, MyConstants::ANDROID_REWARDED_VIDEO_AD_UNIT_ID};
  }
  return {MyConstants::ANDROID_TEST_AD_APP_ID, MyConstants::ANDROID_TEST_REWARDED_VIDEO_AD_UNIT_ID};
}

engine::RewardedAdService* CrossPlatformAdsHelper::Client() const {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->GetService<engine::RewardedAdService>() : nullptr;
}

void CrossPlatformAdsHelper::Initialize(AdsManagerCommonInterface* callback) {
  engine::RewardedAdService* client = Client();
  if (!client) {
    engine::Log::Warning("No ad client: rewarded ads cannot start");
    if (callback) callback->InitializationFailed();
    return;
  }
  std::weak_ptr<bool> life = alive;
  try {
    AdIds ids = ChooseAdIds();
    // ids is a local copy that is not used again, so its strings can be moved into the settings.
    client->WriteAdSettings(std::move(ids.appId), std::move(ids.rewardedUnitId));
    client->Initialize([life, callback](bool ok) {
      // callback is a raw pointer to the manager that owns this wrapper, so once life has expired
      // the pointer may dangle and must not be used.
      if (life.expired() || !callback) return;
      if (ok) callback->InitializedSuccessfully();
      else callback->InitializationFailed();
    });
  } catch (const std::exception& error) {
    LogClientError("initialization", error);
    if (callback) callback->InitializationFailed();
  }
}

void CrossPlatformAdsHelper::LoadARewardingAd(AdsManagerCommonInterface* callback) {
  engine::RewardedAdService* client = Client();
  if (!client) {
    engine::Log::Warning("No ad client: no rewarded ad can be loaded");
    if (callback) callback->RewardingAdLoadError();
    return;
  }
  std::weak_ptr<bool> life = alive;
  try {
    client->LoadRewarded([life, callback](bool ok) {
      if (life.expired() || !callback) return;
      if (ok) callback->RewardingAdHasBeenLoaded();
      else callback->RewardingAdLoadError();
    });
  } catch (const std::exception& error) {
    LogClientError("load", error);
    if (callback) callback->RewardingAdLoadError();
  }
}

bool CrossPlatformAdsHelper::ShowARewardingAd(AdsManagerCommonInterface* callback) {
  engine::RewardedAdService* client = Client();
  if (!client) {
    engine::Log::Warning("No ad client: no rewarded ad can be shown");
    return false;
  }
  std::weak_ptr<bool> life = alive;
  try {
    // An ad that is not ready is an ordinary outcome, logged as information. The caller learns of
    // it from false and has to answer its own request, since no callback follows.
    if (!client->IsRewardedReady()) {
      engine::Log::Info("Rewarded ad not ready");
      return false;
    }
    client->ShowRewarded([life, callback](engine::AdShowResult result) {
      if (life.expired() || !callback) return;
      // Only Finished earns the reward; every other result counts as not rewarded. The verdict
      // goes out before RewardingAdConsumed, on which the manager starts loading the next ad.
      if (result == engine::AdShowResult::Finished) callback->CanRewardThePlayer();
      else callback->CannotRewardThePlayer();
      engine::Log::Info(std::string("Ads finished with result: ") + std::string(engine::AdShowResultName(result)));
      // The answer above may have let the manager go.
      if (!life.expired()) callback->RewardingAdConsumed();
    });
  } catch (const std::exception& error) {
    LogClientError("show", error);
    return false;
  }
  // True says only that the client took the request without throwing; whether the player earned
  // the reward comes through the lambda above.
  return true;
}

}  // namespace game
