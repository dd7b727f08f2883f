// AdsManagerCommonScript: keeps one rewarded ad loaded and answers requests to show it.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace game {

class RewardedAdCallbackInterface;

/// On the ad manager object under the game manager.
class AdsManagerCommonScript : public engine::Component {
 public:
  /// Bound to ShowRewardingAd while the manager lives.
  engine::Event<void(RewardedAdCallbackInterface*)> OnRequestToShowRewardingAd;
};

}  // namespace game
