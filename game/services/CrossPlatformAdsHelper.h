// CrossPlatformAdsHelper: the ad wrapper over the engine's rewarded-ad service.
#pragma once

#include <memory>
#include <string>

namespace engine {
class RewardedAdService;
}

namespace game {

class AdsManagerCommonInterface;

/// Owned by the ad manager; every asynchronous result comes back through the manager's
/// AdsManagerCommonInterface, on the main thread, in a later frame. Results that arrive after
/// the wrapper is gone are dropped.
///
/// The ad client is the runtime's engine::RewardedAdService, looked up at every call. Without
/// one, or when the client throws, the call reports its failure callback at once and logs.
class CrossPlatformAdsHelper {
 public:
  /// The ad network's identifiers of one build.
  struct AdIds {
    std::string appId;
    std::string rewardedUnitId;
  };

  CrossPlatformAdsHelper();
  ~CrossPlatformAdsHelper();
  CrossPlatformAdsHelper(const CrossPlatformAdsHelper&) = delete;
  CrossPlatformAdsHelper& operator=(const CrossPlatformAdsHelper&) = delete;

  /// The test pair when the game manager's showTestAds is set or there is no game manager,
  /// else the production pair.
  static AdIds ChooseAdIds();

  /// Writes the chosen pair into the client's ad settings, then initializes the client:
  /// InitializedSuccessfully or InitializationFailed.
  void Initialize(AdsManagerCommonInterface* callback);
  /// RewardingAdHasBeenLoaded or RewardingAdLoadError.
  void LoadARewardingAd(AdsManagerCommonInterface* callback);
  /// Shows the loaded ad when the client reports it ready. When the show ends:
  /// CanRewardThePlayer (finished) or CannotRewardThePlayer, the log line "Ads finished with
  /// result: <name>", then RewardingAdConsumed. Answers whether the ad was shown; when not,
  /// nothing is called.
  bool ShowARewardingAd(AdsManagerCommonInterface* callback);

 private:
  engine::RewardedAdService* Client() const;

  // Read by the client's answers: gone with the wrapper.
  std::shared_ptr<bool> alive;
};

}  // namespace game
