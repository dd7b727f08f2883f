// GameManagerScript: boots the game, owns the long-lived services and switches to the play scene.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Template.h"
#include "game/core/GameManagerInterface.h"
#include "game/core/MySingleton.h"

namespace game {

class AdTrackerScript;
class AdsManagerCommonScript;
class AnalyticsManagerScript;
class AnalyticsTrackerScript;
class AudioManagerScript;
class GameServicesInterface;
class GameServicesManagerScript;
class GameServicesTrackerScript;
class InternetConnectionListenerScript;
class RewardedAdCallbackInterface;
class ShareManagerScript;

/// The first object of the game; it survives every scene change, and so do the service objects
/// placed under it. Everything else reaches the services through its events and accessors.
class GameManagerScript : public MySingleton<GameManagerScript>, public GameManagerInterface {
 public:
  /// The singleton lookup (which may create the manager), not the interface's find-only one.
  using MySingleton<GameManagerScript>::Instance;

  // GAME_STATE is GameManagerInterface's.

  // The requests forwarded to the services are GameManagerInterface's events.

  // Service templates, set with the boot scene; an empty one leaves that service out.
  engine::Template internetConnectionListener;
  engine::Template gameServicesManager;
  engine::Template analyticsManager;
  engine::Template adManager;
  engine::Template audioManager;
  engine::Template shareManager;

  int targetFrameRate = 60;
  bool showTestAds = true;
  std::string quorvaneTitleSceneName;
  std::string playSceneName;

  bool ShowTestAds() const override { return showTestAds; }

  GAME_STATE CurrentGameState() const override { return currentGameState; }
  /// Does not run the state's entry actions.
  void SetCurrentGameState(GAME_STATE state) { currentGameState = state; }

  bool IsGameRunningForTheFirstTime() const;

  /// The live service objects; absent when the template was empty.
  engine::GameObject* CurrentInternetConnectionListener() const { return currentInternetConnectionListener.Get(); }
  engine::GameObject* CurrentGameServicesManager() const override { return currentGameServicesManager.Get(); }
  engine::GameObject* CurrentAnalyticsManager() const { return currentAnalyticsManager.Get(); }
  engine::GameObject* CurrentAdManager() const { return currentAdManager.Get(); }
  engine::GameObject* CurrentAudioManager() const { return currentAudioManager.Get(); }
  engine::GameObject* CurrentShareManager() const override { return currentShareManager.Get(); }
  /// The services' components on those objects; none when the object or component is absent.
  InternetConnectionListenerScript* CurrentInternetConnectionListenerScript() const override;
  AdsManagerCommonScript* CurrentAdManagerScript() const override;
  AudioManagerScript* CurrentAudioManagerScript() const override;
  ShareManagerScript* CurrentShareManagerScript() const override;
  AnalyticsManagerScript* CurrentAnalyticsManagerScript() const override;
  GameServicesManagerScript* CurrentGameServicesManagerScript() const override;

  /// Created by the ad set-up step; forwards OnRewardedAdRequest to the ad manager.
  AdTrackerScript* AdTracker() const { return adTracker.get(); }
  /// Created by the analytics set-up step; forwards the five analytics events.
  AnalyticsTrackerScript* AnalyticsTracker() const { return analyticsTracker.get(); }
  /// Created with the game services object; forwards the six game-service requests to it.
  GameServicesTrackerScript* GameServicesTracker() const { return gameServicesTracker.get(); }

  /// Whether the service start-up step has run, and whether the splash said it is over.
  bool InitialLoad() const { return initialLoad; }
  bool TitleSceneCompleted() const { return titleSceneCompleted; }

  void ChangeState(GAME_STATE state);
  void OnStateChanged();
  void QuorvaneTitleSceneCompleted();
  void CanStartPlaying();

  void InitializeInternetListener();
  void InitializeAnalyticsSetup();
  void InitializeAdSetup();
  void InitializeMusicAndSfx();
  void InitializeShareSetup();
  void InitializeGameServicesSetup();

  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  ~GameManagerScript() override;

 private:
  void SubscribeActions();
  engine::Routine InitialLoadRoutine();
  void SubscribeGameServicesTracker(bool subscribe);
  /// A service object from its template, under the game manager unless `freeStanding`.
  engine::GameObject* CreateService(const engine::Template& tpl, bool freeStanding);
  void SubscribeAnalyticsTracker();
  void UnsubscribeAnalyticsTracker();

  GAME_STATE currentGameState = GAME_STATE::INITIALIZING;
  engine::Ref<engine::GameObject> currentInternetConnectionListener;
  engine::Ref<engine::GameObject> currentGameServicesManager;
  engine::Ref<engine::GameObject> currentAnalyticsManager;
  engine::Ref<engine::GameObject> currentAdManager;
  engine::Ref<engine::GameObject> currentAudioManager;
  engine::Ref<engine::GameObject> currentShareManager;
  std::shared_ptr<AdTrackerScript> adTracker;
  std::shared_ptr<AnalyticsTrackerScript> analyticsTracker;
  std::shared_ptr<GameServicesTrackerScript> gameServicesTracker;
  bool initialLoad = false;
  bool titleSceneCompleted = false;
};

}  // namespace game
