// InternetConnectionListenerScript: the subscriptions to the reachability checker and the answer to the query.
#include "game/services/InternetConnectionListenerScript.h"

#include "engine/platform/ReachabilityChecker.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace game {

// Answers the question whether the device is online from the status of the runtime's reachability
// checker. Start subscribes to the query and to the checker's notifications, then sets the checker
// going; OnDestroy undoes the subscriptions. Both the query and the clean-up go through
// SubscribedChecker, which compares the remembered pointer with the registered service before it
// is used.
void InternetConnectionListenerScript::Awake() {
  if (keepAcrossSceneLoads) GetRuntime().Scenes().DontDestroyOnLoad(&GetGameObject());
}

void InternetConnectionListenerScript::Start() {
  // Bound before the checker is looked up, so the query has a handler and answers false even when
  // Start returns early.
  IsConnectedToInternet.Add(this, &InternetConnectionListenerScript::OnIsConnectedToInternetRequest);
  checker_ = GetRuntime().GetService<engine::ReachabilityChecker>();
  if (!checker_) {
    engine::Log::Warning("No reachability checker; the device counts as offline");
    return;
  }
  // The subscriptions come before StartChecking, so a notification raised by the very first check
  // finds its handlers in place.
  checker_->OnCheckStarted.Add(this, &InternetConnectionListenerScript::OnNetCheckStarted);
  checker_->OnCheckFinished.Add(this, &InternetConnectionListenerScript::OnNetCheckFinished);
  checker_->OnStatusChanged.Add(this, &InternetConnectionListenerScript::OnNetConnectionStatusChanged);
  checker_->OnCheckTimeout.Add(this, &InternetConnectionListenerScript::OnNetCheckTimeout);
  checker_->StartChecking();
}

void InternetConnectionListenerScript::OnDestroy() {
  IsConnectedToInternet.Remove(this, &InternetConnectionListenerScript::OnIsConnectedToInternetRequest);
  // With the checker replaced or gone there is nothing to unsubscribe from, and the old pointer is
  // only cleared.
  if (engine::ReachabilityChecker* checker = SubscribedChecker()) {
    checker->OnCheckStarted.Remove(this, &InternetConnectionListenerScript::OnNetCheckStarted);
    checker->OnCheckFinished.Remove(this, &InternetConnectionListenerScript::OnNetCheckFinished);
    checker->OnStatusChanged.Remove(this, &InternetConnectionListenerScript::OnNetConnectionStatusChanged);
    checker->OnCheckTimeout.Remove(this, &InternetConnectionListenerScript::OnNetCheckTimeout);
  }
  checker_ = nullptr;
}

engine::ReachabilityChecker* InternetConnectionListenerScript::SubscribedChecker() const {
  // A checker taken away from the runtime may be gone already: only the registered one is
  // safe to touch.
  if (!checker_ || GetRuntime().GetService<engine::ReachabilityChecker>() != checker_) return nullptr;
  return checker_;
}

bool InternetConnectionListenerScript::OnIsConnectedToInternetRequest() {
  const engine::ReachabilityChecker* checker = SubscribedChecker();
  // The status is read afresh for each query; the field just records the last answer and is not
  // used as a cache.
  isInternetAvailable = checker && checker->Status() == engine::ReachabilityStatus::Connected;
  return isInternetAvailable;
}

void InternetConnectionListenerScript::OnNetCheckStarted() {}

void InternetConnectionListenerScript::OnNetCheckFinished() {}

void InternetConnectionListenerScript::OnNetConnectionStatusChanged() {}

void InternetConnectionListenerScript::OnNetCheckTimeout() {
  engine::Log::Info("Check timed out! Unable to determine internet connection");
}

}  // namespace game
