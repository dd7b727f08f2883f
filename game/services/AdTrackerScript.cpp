// AdTrackerScript: the hop from the game manager's request event to the ad manager's.
#include "game/services/AdTrackerScript.h"

#include "engine/runtime/Runtime.h"
#include "game/core/GameManagerInterface.h"
#include "game/services/AdsManagerCommonScript.h"
#include "game/services/RewardedAdCallbackInterface.h"

namespace game {

void AdTrackerScript::ShowARewardingAd(RewardedAdCallbackInterface* callback) {
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  AdsManagerCommonScript* ads = gameManager ? gameManager->CurrentAdManagerScript() : nullptr;
  if (ads && ads->OnRequestToShowRewardingAd.HasHandlers()) {
    ads->OnRequestToShowRewardingAd.Raise(callback);
    return;
  }
  if (callback) callback->CannotBeRewarded();
}

}  // namespace game
