// GameManagerInterface: what the pieces below the game manager ask of it: service requests and services.
#pragma once

#include <cstdint>
#include <map>
#include <string>

#include "engine/runtime/Event.h"

namespace engine {
class GameObject;
}

namespace game {

class AdsManagerCommonScript;
class AnalyticsManagerScript;
class AudioManagerScript;
class InternetConnectionListenerScript;
class GameServicesInterface;
class GameServicesManagerScript;
class RewardedAdCallbackInterface;
class ShareManagerScript;

/// The game manager as the services, the play pieces and the screens see it: the requests it
/// forwards to the long-lived services (invokers test HasHandlers() first) and the services
/// themselves. GameManagerScript implements it; pieces below it reach it through Instance().
class GameManagerInterface {
 public:
  enum class GAME_STATE : std::int32_t { INITIALIZING = 0, QUORVANE_TITLE_SPLASH_SCREEN = 1, PLAYING = 2 };

  engine::Event<void()> OnQuorvaneTitleSceneCompleted;
  engine::Event<void(RewardedAdCallbackInterface*)> OnRewardedAdRequest;
  engine::Event<void()> OnInitializeGameServicesRequest;
  engine::Event<void()> OnShowAchievementsRequest;
  engine::Event<void()> OnShowLeaderboardsRequest;
  engine::Event<void(const std::string&, std::int64_t, GameServicesInterface*)> OnSubmitScore;
  engine::Event<void(const std::string&, GameServicesInterface*)> OnUnlockAchievement;
  engine::Event<void(const std::string&, GameServicesInterface*)> OnGetCurrentUserScores;
  engine::Event<void(GameServicesInterface*)> OnGetCurrentUserInfo;
  engine::Event<void(const std::string&)> OnSendEvent;
  engine::Event<void(const std::string&, const std::map<std::string, std::string>&)> OnSendEventWithData;
  engine::Event<void(const std::string&)> OnSetUserId;
  engine::Event<void(int)> OnSetUserBirthYear;
  engine::Event<void(const std::string&)> OnSetGender;

  virtual ~GameManagerInterface() = default;

  /// The game manager of the loaded scenes, or nullptr when there is none (or while quitting).
  /// Found, never created: only the boot scene makes one. Cached while it lives.
  static GameManagerInterface* Instance();

  virtual GAME_STATE CurrentGameState() const = 0;
  /// Whether the house ads run in their test mode.
  virtual bool ShowTestAds() const = 0;

  // The long-lived services; each may be missing.
  virtual engine::GameObject* CurrentGameServicesManager() const = 0;
  virtual GameServicesManagerScript* CurrentGameServicesManagerScript() const = 0;
  virtual engine::GameObject* CurrentShareManager() const = 0;
  virtual InternetConnectionListenerScript* CurrentInternetConnectionListenerScript() const = 0;
  virtual AdsManagerCommonScript* CurrentAdManagerScript() const = 0;
  virtual AudioManagerScript* CurrentAudioManagerScript() const = 0;
  virtual ShareManagerScript* CurrentShareManagerScript() const = 0;
  virtual AnalyticsManagerScript* CurrentAnalyticsManagerScript() const = 0;
};

}  // namespace game
