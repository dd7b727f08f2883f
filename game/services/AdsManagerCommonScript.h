// AdsManagerCommonScript: keeps one rewarded ad loaded and answers requests to show it.
#pragma once

#include <cstdint>
#include <memory>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Routine.h"
#include "game/services/AdsManagerCommonInterface.h"

namespace game {

class CrossPlatformAdsHelper;
class RewardedAdCallbackInterface;

/// On the ad manager object under the game manager. A state machine: entering a state runs its
/// entry actions at once, and an entry action may move on to the next state (nested):
///
/// - INITIALIZED_SUCCESSFULLY, AD_CONSUMED: load the next ad (AD_LOAD_REQUESTED).
/// - AD_LOADED_AND_READY: show it when a request is waiting.
/// - CAN_BE_REWARDED: the waiting request gets CanBeRwarded.
/// - CANNOT_BE_REWARDED, ERROR_IN_LOADING_AD: the waiting request gets CannotBeRewarded.
///
/// Every request is answered exactly once unless a newer request replaces it (the older caller
/// is then never answered). A request that finds the ad not ready at the moment of showing
/// is answered CannotBeRewarded, and the next request loads again.
class AdsManagerCommonScript : public engine::Component, public AdsManagerCommonInterface {
 public:
  enum class REWARDING_AD_STATE : std::int32_t {
    WAITING_FOR_AD_INITIALIZATION = 0,
    INITIALIZED_SUCCESSFULLY = 1,
    INITIALIZATION_FAILED = 2,
    AD_LOAD_REQUESTED = 3,
    AD_LOADED_AND_READY = 4,
    SHOWING_AD = 5,
    AD_CONSUMED = 6,
    CAN_BE_REWARDED = 7,
    CANNOT_BE_REWARDED = 8,
    ERROR_IN_LOADING_AD = 9,
  };

  AdsManagerCommonScript();
  ~AdsManagerCommonScript() override;

  /// Bound to ShowRewardingAd while the manager lives.
  engine::Event<void(RewardedAdCallbackInterface*)> OnRequestToShowRewardingAd;

  /// Read by the play manager: an offline device is offered a second chance only when this is
  /// AD_LOADED_AND_READY.
  REWARDING_AD_STATE RewardingAdState() const { return rewardingAdState; }
  /// The request waiting for an answer, if any.
  RewardedAdCallbackInterface* CurrentCallback() const { return currentCallback; }
  /// Created when the component starts.
  CrossPlatformAdsHelper* AdsHelper() const { return adsHelper.get(); }

  /// Stores the state and runs its entry actions.
  void ChangeRewardingAdState(REWARDING_AD_STATE state);
  /// Remembers the callback (replacing any earlier one) and shows the loaded ad; without one,
  /// waits for initialization to end or loads first.
  void ShowRewardingAd(RewardedAdCallbackInterface* callback);
  /// Asks the wrapper to load, then enters AD_LOAD_REQUESTED.
  void RequestRewardingAdLoad();

  void InitializedSuccessfully() override;
  void InitializationFailed() override;
  void RewardingAdHasBeenLoaded() override;
  void RewardingAdLoadError() override;
  void CanRewardThePlayer() override;
  void CannotRewardThePlayer() override;
  void RewardingAdConsumed() override;
  void LoadAllAds() override;

  void Start() override;
  /// Loads again whenever the state is AD_CONSUMED.
  void Update() override;
  void OnDestroy() override;

 private:
  void OnRewardingAdStateChanged();
  void AnswerCurrentCallback(bool rewarded);
  engine::Routine WaitTillInitializationCompletes();

  std::unique_ptr<CrossPlatformAdsHelper> adsHelper;
  REWARDING_AD_STATE rewardingAdState = REWARDING_AD_STATE::WAITING_FOR_AD_INITIALIZATION;
  RewardedAdCallbackInterface* currentCallback = nullptr;
  engine::RoutineHandle initializationWait;
  // Bumped by every load answer, so a wrapper answering inside its own call is not overruled.
  std::uint64_t loadAnswers = 0;
};

}  // namespace game
