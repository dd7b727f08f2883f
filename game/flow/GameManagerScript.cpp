// GameManagerScript: the boot order and the one-way walk INITIALIZING -> splash -> PLAYING.
#include "game/flow/GameManagerScript.h"

#include "engine/runtime/Runtime.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyPrefs.h"
#include "game/services/AdTrackerScript.h"
#include "game/services/AdsManagerCommonScript.h"
#include "game/services/AnalyticsManagerScript.h"
#include "game/services/AnalyticsTrackerScript.h"
#include "game/services/GameServicesManagerScript.h"
#include "game/services/GameServicesTrackerScript.h"
#include "game/services/InternetConnectionListenerScript.h"
#include "game/services/ShareManagerScript.h"

namespace game {

bool GameManagerScript::IsGameRunningForTheFirstTime() const { return MyPrefs::IsGameStartingForTheFirstTime(); }

// Runs the whole boot in one call. OnStateChanged moves on from INITIALIZING by itself, so when
// this returns the state is already QUORVANE_TITLE_SPLASH_SCREEN and the services whose templates
// are set have been created.
void GameManagerScript::Start() {
  currentGameState = GAME_STATE::INITIALIZING;
  OnStateChanged();
}

// The new state is not compared with the current one, so passing the same state runs its entry
// actions again. Passing INITIALIZING would count another launch and subscribe the actions a
// second time. SetCurrentGameState changes the state without these actions.
void GameManagerScript::ChangeState(GAME_STATE state) {
  currentGameState = state;
  OnStateChanged();
}

// Runs the entry actions of whatever currentGameState holds, so the field must be set before the
// call. INITIALIZING is the one case that goes on to another state; the other two just load their
// scene.
void GameManagerScript::OnStateChanged() {
  engine::Runtime& runtime = GetRuntime();
  switch (currentGameState) {
    case GAME_STATE::INITIALIZING:
      runtime.GetTime().SetTimeScale(1.0f);
      MyPrefs::IncrementGameLaunchCount();
      if (MyPrefs::GetGameAlreadyLaunchedStatus()) {
        MyPrefs::SetGameNotRunningForFirstTime();
      } else {
        // Music and sound are switched on in this branch only. Later launches skip these writes,
        // so the boot does not overwrite a player's stored choice.
        MyPrefs::SetGameIsRunningForFirstTime();
        MyPrefs::SetGameMusicOn();
        MyPrefs::SetGameSoundOn();
      }
      // Read once here, so targetFrameRate has to be set before Start; changing the field
      // afterwards has no effect until INITIALIZING is entered again.
      runtime.GetTime().SetTargetFrameRate(targetFrameRate);
      // Must come before the splash scene is loaded, or its completion event could be raised with
      // nobody listening and the game would stay on the splash.
      SubscribeActions();
      StartRoutine(InitialLoadRoutine());
      // The nested call is one level deep: it runs the splash case, which loads the scene and
      // changes no state.
      currentGameState = GAME_STATE::QUORVANE_TITLE_SPLASH_SCREEN;
      OnStateChanged();
      break;
    case GAME_STATE::QUORVANE_TITLE_SPLASH_SCREEN:
      // With an empty name no scene is loaded, but the state remains the splash and still waits
      // for titleSceneCompleted.
      if (!quorvaneTitleSceneName.empty()) runtime.Scenes().LoadScene(quorvaneTitleSceneName);
      break;
    case GAME_STATE::PLAYING:
      if (!playSceneName.empty()) runtime.Scenes().LoadScene(playSceneName);
      break;
  }
}

void GameManagerScript::FixedUpdate() {
  // The play scene follows on the first physics step after the splash reports completion.
  if (currentGameState == GAME_STATE::QUORVANE_TITLE_SPLASH_SCREEN && titleSceneCompleted && initialLoad) {
    // Entering PLAYING makes the condition above false, so later physics steps do not load the
    // scene again.
    ChangeState(GAME_STATE::PLAYING);
  }
}

// Only records the fact. The scene change is left to FixedUpdate, so it does not happen inside the
// event that reported completion.
void GameManagerScript::QuorvaneTitleSceneCompleted() { titleSceneCompleted = true; }

// Makes the same switch as FixedUpdate without waiting for a physics step. It does not test the
// current state, so a call during PLAYING enters that state again.
void GameManagerScript::CanStartPlaying() {
  if (titleSceneCompleted && initialLoad) ChangeState(GAME_STATE::PLAYING);
}

// Each Add here has its matching Remove in OnDestroy; keep the two lists in step.
void GameManagerScript::SubscribeActions() {
  OnQuorvaneTitleSceneCompleted.Add(this, &GameManagerScript::QuorvaneTitleSceneCompleted);
  OnInitializeGameServicesRequest.Add(this, &GameManagerScript::InitializeGameServicesSetup);
}

engine::Routine GameManagerScript::InitialLoadRoutine() {
  // The services come up synchronously, inside the boot call, in this order.
  InitializeInternetListener();
  InitializeAnalyticsSetup();
  InitializeAdSetup();
  InitializeMusicAndSfx();
  InitializeShareSetup();
  // Set only after all five steps, since FixedUpdate and CanStartPlaying take it as leave to open
  // the play scene. Game services are not among the steps: they wait for
  // OnInitializeGameServicesRequest.
  initialLoad = true;
  co_await engine::NextFrame();
}

// Returns null for an empty template, and callers then leave their reference as it was.
engine::GameObject* GameManagerScript::CreateService(const engine::Template& tpl, bool freeStanding) {
  if (tpl.IsEmpty()) return nullptr;
  return GetRuntime().Instantiate(tpl, {}, {}, freeStanding ? nullptr : &GetGameObject());
}

void GameManagerScript::InitializeInternetListener() {
  if (engine::GameObject* o = CreateService(internetConnectionListener, true)) currentInternetConnectionListener = o;
}

void GameManagerScript::InitializeAnalyticsSetup() {
  engine::GameObject* o = CreateService(analyticsManager, false);
  if (!o) return;
  currentAnalyticsManager = o;
  // The events are given the tracker's raw pointer, so the old tracker has to be removed while
  // analyticsTracker still owns it. On the first run there is none and the call does nothing.
  UnsubscribeAnalyticsTracker();
  analyticsTracker = std::make_shared<AnalyticsTrackerScript>();
  SubscribeAnalyticsTracker();
}

void GameManagerScript::SubscribeAnalyticsTracker() {
  AnalyticsTrackerScript* t = analyticsTracker.get();
  OnSendEvent.Add(t, &AnalyticsTrackerScript::SendEvent);
  OnSendEventWithData.Add(t, &AnalyticsTrackerScript::SendEventWithData);
  OnSetUserId.Add(t, &AnalyticsTrackerScript::SetUserId);
  OnSetUserBirthYear.Add(t, &AnalyticsTrackerScript::SetUserBirthYear);
  OnSetGender.Add(t, &AnalyticsTrackerScript::SetGender);
}

void GameManagerScript::UnsubscribeAnalyticsTracker() {
  AnalyticsTrackerScript* t = analyticsTracker.get();
  if (!t) return;
  OnSendEvent.Remove(t, &AnalyticsTrackerScript::SendEvent);
  OnSendEventWithData.Remove(t, &AnalyticsTrackerScript::SendEventWithData);
  OnSetUserId.Remove(t, &AnalyticsTrackerScript::SetUserId);
  OnSetUserBirthYear.Remove(t, &AnalyticsTrackerScript::SetUserBirthYear);
  OnSetGender.Remove(t, &AnalyticsTrackerScript::SetGender);
}

void GameManagerScript::InitializeAdSetup() {
  if (engine::GameObject* o = CreateService(adManager, false)) currentAdManager = o;
  // The tracker exists even without an ad manager: it answers such a request "not rewarded"
  // at once, so the second-chance offer never waits on a service that is not there.
  if (adTracker) OnRewardedAdRequest.Remove(adTracker.get(), &AdTrackerScript::ShowARewardingAd);
  // Replaced only after the old tracker has left the event, so a repeated set-up leaves one
  // handler and one request shows one ad.
  adTracker = std::make_shared<AdTrackerScript>();
  OnRewardedAdRequest.Add(adTracker.get(), &AdTrackerScript::ShowARewardingAd);
}

InternetConnectionListenerScript* GameManagerScript::CurrentInternetConnectionListenerScript() const {
  engine::GameObject* o = currentInternetConnectionListener.Get();
  return o ? o->GetComponent<InternetConnectionListenerScript>() : nullptr;
}

AdsManagerCommonScript* GameManagerScript::CurrentAdManagerScript() const {
  engine::GameObject* o = currentAdManager.Get();
  return o ? o->GetComponent<AdsManagerCommonScript>() : nullptr;
}

AudioManagerScript* GameManagerScript::CurrentAudioManagerScript() const {
  engine::GameObject* o = currentAudioManager.Get();
  return o ? o->GetComponent<AudioManagerScript>() : nullptr;
}

ShareManagerScript* GameManagerScript::CurrentShareManagerScript() const {
  engine::GameObject* o = currentShareManager.Get();
  return o ? o->GetComponent<ShareManagerScript>() : nullptr;
}

AnalyticsManagerScript* GameManagerScript::CurrentAnalyticsManagerScript() const {
  engine::GameObject* o = currentAnalyticsManager.Get();
  return o ? o->GetComponent<AnalyticsManagerScript>() : nullptr;
}

void GameManagerScript::InitializeMusicAndSfx() {
  if (engine::GameObject* o = CreateService(audioManager, false)) currentAudioManager = o;
}

void GameManagerScript::InitializeShareSetup() {
  if (engine::GameObject* o = CreateService(shareManager, false)) currentShareManager = o;
}

void GameManagerScript::InitializeGameServicesSetup() {
  // Raised on every return to the ready screen: only the first request creates the service.
  if (gameServicesManager.IsEmpty() || currentGameServicesManager) return;
  engine::GameObject* o = CreateService(gameServicesManager, false);
  // Nothing has been recorded yet at this point, so a later request tries again.
  if (!o) return;
  currentGameServicesManager = o;
  gameServicesTracker = std::make_shared<GameServicesTrackerScript>();
  SubscribeGameServicesTracker(true);
}

GameServicesManagerScript* GameManagerScript::CurrentGameServicesManagerScript() const {
  engine::GameObject* o = currentGameServicesManager.Get();
  return o ? o->GetComponent<GameServicesManagerScript>() : nullptr;
}

// Adds or removes the same six handlers, so a new request needs a line in both branches. Without a
// tracker it does nothing, which lets OnDestroy call it even if game services were never
// requested.
void GameManagerScript::SubscribeGameServicesTracker(bool subscribe) {
  GameServicesTrackerScript* t = gameServicesTracker.get();
  if (!t) return;
  using T = GameServicesTrackerScript;
  if (subscribe) {
    OnShowAchievementsRequest.Add(t, &T::ShowAchievements);
    OnShowLeaderboardsRequest.Add(t, &T::ShowLeaderboards);
    OnSubmitScore.Add(t, &T::SubmitScore);
    OnUnlockAchievement.Add(t, &T::UnlockAchievement);
    OnGetCurrentUserScores.Add(t, &T::GetUserScore);
    OnGetCurrentUserInfo.Add(t, &T::GetUserInfo);
  } else {
    OnShowAchievementsRequest.Remove(t, &T::ShowAchievements);
    OnShowLeaderboardsRequest.Remove(t, &T::ShowLeaderboards);
    OnSubmitScore.Remove(t, &T::SubmitScore);
    OnUnlockAchievement.Remove(t, &T::UnlockAchievement);
    OnGetCurrentUserScores.Remove(t, &T::GetUserScore);
    OnGetCurrentUserInfo.Remove(t, &T::GetUserInfo);
  }
}

GameManagerScript::~GameManagerScript() = default;

// Takes every handler off the events while the trackers and this object still exist, as the events
// were handed raw pointers to them.
void GameManagerScript::OnDestroy() {
  if (adTracker) OnRewardedAdRequest.Remove(adTracker.get(), &AdTrackerScript::ShowARewardingAd);
  UnsubscribeAnalyticsTracker();
  SubscribeGameServicesTracker(false);
  OnQuorvaneTitleSceneCompleted.Remove(this, &GameManagerScript::QuorvaneTitleSceneCompleted);
  OnInitializeGameServicesRequest.Remove(this, &GameManagerScript::InitializeGameServicesSetup);
}

}  // namespace game
