// AdsManagerCommonInterface: how the ad wrapper reports each asynchronous result to the ad manager.
#pragma once

namespace game {

/// Implemented by the ad manager, called by CrossPlatformAdsHelper.
class AdsManagerCommonInterface {
 public:
  virtual ~AdsManagerCommonInterface() = default;

  virtual void InitializedSuccessfully() = 0;
  virtual void InitializationFailed() = 0;
  virtual void RewardingAdHasBeenLoaded() = 0;
  virtual void RewardingAdLoadError() = 0;
  /// The shown ad was watched to its end.
  virtual void CanRewardThePlayer() = 0;
  /// The shown ad was skipped, failed, or could not be shown.
  virtual void CannotRewardThePlayer() = 0;
  /// The shown ad is used up, whatever its result; a new one has to be loaded.
  virtual void RewardingAdConsumed() = 0;
  /// Asks for a fresh load of every kind of ad the game uses.
  virtual void LoadAllAds() = 0;
};

}  // namespace game
