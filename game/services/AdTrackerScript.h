// AdTrackerScript: forwards the game manager's rewarded-ad requests to the current ad manager.
#pragma once

namespace game {

class RewardedAdCallbackInterface;

/// A plain object owned by the game manager; subscribed to its OnRewardedAdRequest.
class AdTrackerScript {
 public:
  /// Raises the current ad manager's OnRequestToShowRewardingAd; without an ad manager (or
  /// without a handler there) the request is answered CannotBeRewarded at once, so the caller
  /// is never left waiting.
  void ShowARewardingAd(RewardedAdCallbackInterface* callback);
};

}  // namespace game
