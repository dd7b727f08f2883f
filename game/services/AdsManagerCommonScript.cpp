// AdsManagerCommonScript: the rewarded-ad state machine, its entry actions and the answer to each request.
#include "game/services/AdsManagerCommonScript.h"

#include "engine/runtime/Log.h"
#include "game/services/CrossPlatformAdsHelper.h"
#include "game/services/RewardedAdCallbackInterface.h"

namespace game {

using State = AdsManagerCommonScript::REWARDING_AD_STATE;

AdsManagerCommonScript::AdsManagerCommonScript() = default;

AdsManagerCommonScript::~AdsManagerCommonScript() = default;

void AdsManagerCommonScript::Start() {
  rewardingAdState = State::WAITING_FOR_AD_INITIALIZATION;
  adsHelper = std::make_unique<CrossPlatformAdsHelper>();
  adsHelper->Initialize(this);
  OnRequestToShowRewardingAd.Add(this, &AdsManagerCommonScript::ShowRewardingAd);
}

void AdsManagerCommonScript::Update() {
  if (rewardingAdState == State::AD_CONSUMED) RequestRewardingAdLoad();
}

void AdsManagerCommonScript::OnDestroy() {
  OnRequestToShowRewardingAd.Remove(this, &AdsManagerCommonScript::ShowRewardingAd);
  // The client's later answers find the wrapper gone and are dropped.
  adsHelper.reset();
  currentCallback = nullptr;
}

void AdsManagerCommonScript::ChangeRewardingAdState(REWARDING_AD_STATE state) {
  rewardingAdState = state;
  OnRewardingAdStateChanged();
}

void AdsManagerCommonScript::OnRewardingAdStateChanged() {
  switch (rewardingAdState) {
    case State::INITIALIZED_SUCCESSFULLY:
    case State::AD_CONSUMED:
      RequestRewardingAdLoad();
      break;
    case State::AD_LOADED_AND_READY:
      if (currentCallback) ShowRewardingAd(currentCallback);
      break;
    case State::CAN_BE_REWARDED:
      AnswerCurrentCallback(true);
      break;
    case State::CANNOT_BE_REWARDED:
    case State::ERROR_IN_LOADING_AD:
      AnswerCurrentCallback(false);
      break;
    default:
      break;
  }
}

void AdsManagerCommonScript::AnswerCurrentCallback(bool rewarded) {
  // Forgotten before the call: the answer may well ask for the next ad.
  RewardedAdCallbackInterface* callback = currentCallback;
  currentCallback = nullptr;
  if (!callback) return;
  if (rewarded) callback->CanBeRwarded();
  else callback->CannotBeRewarded();
}

void AdsManagerCommonScript::ShowRewardingAd(RewardedAdCallbackInterface* callback) {
  currentCallback = callback;
  if (rewardingAdState == State::WAITING_FOR_AD_INITIALIZATION) {
    // One wait serves every request made meanwhile: it answers whichever is remembered then.
    if (!initializationWait.IsRunning()) initializationWait = StartRoutine(WaitTillInitializationCompletes());
    return;
  }
  if (rewardingAdState != State::AD_LOADED_AND_READY) {
    RequestRewardingAdLoad();
    return;
  }
  if (!adsHelper || !adsHelper->ShowARewardingAd(this)) {
    // The client lost the ad it said it had: answer now rather than leave the caller waiting,
    // and leave a state from which the next request loads again.
    ChangeRewardingAdState(State::CANNOT_BE_REWARDED);
    return;
  }
  ChangeRewardingAdState(State::SHOWING_AD);
}

void AdsManagerCommonScript::RequestRewardingAdLoad() {
  const std::uint64_t answersBefore = loadAnswers;
  if (adsHelper) adsHelper->LoadARewardingAd(this);
  // Without a client the wrapper fails within the call; that answer's state stands.
  if (loadAnswers == answersBefore) ChangeRewardingAdState(State::AD_LOAD_REQUESTED);
}

engine::Routine AdsManagerCommonScript::WaitTillInitializationCompletes() {
  co_await engine::WaitWhile([this] { return rewardingAdState == State::WAITING_FOR_AD_INITIALIZATION; });
  if (rewardingAdState == State::INITIALIZATION_FAILED) {
    AnswerCurrentCallback(false);
    engine::Log::Info("Ad Client initialization failed");
  } else {
    // A successful start has already moved on through its entry actions (a load is under
    // way, or done), so anything but a failure means it started.
    engine::Log::Info("Ad Client initialized successfully");
  }
  co_await engine::NextFrame{};
}

void AdsManagerCommonScript::InitializedSuccessfully() { ChangeRewardingAdState(State::INITIALIZED_SUCCESSFULLY); }

void AdsManagerCommonScript::InitializationFailed() { ChangeRewardingAdState(State::INITIALIZATION_FAILED); }

void AdsManagerCommonScript::RewardingAdHasBeenLoaded() {
  ++loadAnswers;
  ChangeRewardingAdState(State::AD_LOADED_AND_READY);
}

void AdsManagerCommonScript::RewardingAdLoadError() {
  ++loadAnswers;
  ChangeRewardingAdState(State::ERROR_IN_LOADING_AD);
}

void AdsManagerCommonScript::CanRewardThePlayer() { ChangeRewardingAdState(State::CAN_BE_REWARDED); }

void AdsManagerCommonScript::CannotRewardThePlayer() { ChangeRewardingAdState(State::CANNOT_BE_REWARDED); }

void AdsManagerCommonScript::RewardingAdConsumed() { ChangeRewardingAdState(State::AD_CONSUMED); }

void AdsManagerCommonScript::LoadAllAds() { RequestRewardingAdLoad(); }

}  // namespace game
