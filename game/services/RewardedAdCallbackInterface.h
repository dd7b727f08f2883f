// RewardedAdCallbackInterface: how the answer to a rewarded-ad request comes back.
#pragma once

namespace game {

/// Implemented by whoever asks for a rewarded ad (the GUI manager). Exactly one of the two is
/// called per request.
class RewardedAdCallbackInterface {
 public:
  virtual ~RewardedAdCallbackInterface() = default;
  /// The ad was watched to its end: grant the reward.
  virtual void CanBeRwarded() = 0;
  /// Anything else: skipped, failed, not ready.
  virtual void CannotBeRewarded() = 0;
};

}  // namespace game
