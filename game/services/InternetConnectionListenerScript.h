// InternetConnectionListenerScript: answers whether the device is connected to the internet.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace engine {
class ReachabilityChecker;
}

namespace game {

/// A free-standing object created at boot by the game manager. It wraps the platform's
/// reachability checker (the runtime's ReachabilityChecker service): from Start it answers
/// IsConnectedToInternet and keeps the checker checking in the background. Without a checker
/// it logs one warning and answers false.
class InternetConnectionListenerScript : public engine::Component {
 public:
  /// Query event; answers false until the first check has finished.
  engine::Event<bool()> IsConnectedToInternet;

  /// Designer value: the object moves to the survivors' scene on Awake, so it outlives the
  /// change to the splash and play scenes.
  bool keepAcrossSceneLoads = false;

  /// True only when the checker's status is Connected; a pending check, no connection and a
  /// captive portal all answer false.
  bool OnIsConnectedToInternetRequest();

  /// The checker's notifications. Only a timeout is worth a log line.
  void OnNetCheckStarted();
  void OnNetCheckFinished();
  void OnNetConnectionStatusChanged();
  void OnNetCheckTimeout();

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

 private:
  /// The runtime's checker when it is still the one subscribed to at Start.
  engine::ReachabilityChecker* SubscribedChecker() const;

  bool isInternetAvailable = false;
  engine::ReachabilityChecker* checker_ = nullptr;
};

}  // namespace game
