// GuiManagerScript: connects the play manager's states with the screens, the buttons and the services.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "game/play/common/GuiManagerInterface.h"
#include "game/play/common/PowerUpInfo.h"
#include "game/services/GameServicesInterface.h"
#include "game/services/RewardedAdCallbackInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"

namespace engine {
class UIText;
}

namespace game {

class GameOverDataModel;
class GameTitleScript;

/// The one component of the play scene between the play manager and what the player sees. It
/// follows the play manager's notifications with a state machine of its own (it never changes
/// state by itself), decides which screen the menu stack shows, holds every button handler,
/// relays live play values to the HUD while a run is played, records the results of a finished
/// run and routes requests to the rewarded ads, the game service and the share manager.
///
/// Opening a screen, going back and clearing the stack are the menu stack's events
/// (OnShowNewScreen, OnBackPressedFromScreen, OnClearStack); with no menu stack nothing shows.
class GuiManagerScript : public engine::Component,
                         public GuiManagerInterface,
                         public RewardedAdCallbackInterface,
                         public GameServicesInterface {
 public:
  enum class STATE : std::int32_t {
    INITIALIZING = 0,
    PLAYING_INTRO = 1,
    TITLE_REVEAL = 2,
    READY_TO_START = 3,
    PLAYING = 4,
    PAUSE = 5,
    RESUME = 6,
    RESTARTED = 7,
    GAME_QUIT_CLICKED = 8,
    GAME_RESTART_CLICKED = 9,
    GAME_OVER = 10,
    GAME_OVER_CONFIRMED = 11,
  };

  using PowerUpInfo = game::PowerUpInfo;

  /// One request to the share manager: which of its events, and the texts it takes in the
  /// event's argument order. NONE raises nothing.
  struct ShareRequest {
    enum class SHARE_EVENT : std::int32_t {
      NONE,
      OPEN_GAME_FACEBOOK_PAGE,   // address
      OPEN_GAME_TWITTER_PAGE,    // address
      OPEN_GAME_INSTAGRAM_PAGE,  // address
      OPEN_GAME_WEB_PAGE,        // address
      FACEBOOK_SHARE,            // no texts
      INSTAGRAM_SHARE,           // no texts
      TWITTER_SHARE,             // title, link
      WHATSAPP_SHARE,            // title, link
      NATIVE_SHARE,              // title, link
      FEEDBACK_SHARE,            // subject, content, link, recipient
      RATE_US_DIALOG,            // no texts
      SCREENSHOT_SHARE,          // no texts
    };
    SHARE_EVENT event = SHARE_EVENT::NONE;
    std::vector<std::string> arguments;
    bool operator==(const ShareRequest&) const = default;
  };

  // The power-up relays that play elements raise or query are GuiManagerInterface's events.

  // Scene objects, set with the scene; each may be missing.
  engine::Ref<engine::GameObject> environmentObject;
  engine::Ref<engine::GameObject> powerUpGaugeManager;
  engine::Ref<engine::GameObject> inkManager;
  engine::Ref<engine::GameObject> gameTitle;
  engine::Ref<engine::UIText> timeCountText;
  engine::Ref<engine::UIText> diamondsCountText;
  engine::Ref<GameMenuGUIStackManagerScript> gameMenuManager;

  GuiManagerScript();
  ~GuiManagerScript() override;

  /// The play scene's GUI manager, reached through the play manager; nullptr without either.
  static GuiManagerScript* Current();

  /// INITIALIZING (which has no entry actions) until the play manager's first notification.
  STATE CurrentState() const { return currentState; }
  /// The title object's GameTitleScript, or nullptr.
  game::GameTitleScript* GameTitleScript() const;
  /// The results of the last finished run; nullptr before the first and from the next run's
  /// start on.
  const game::GameOverDataModel* GameOverDataModel() const { return gameOverDataModel.get(); }

  void ChangeState(STATE state);
  /// Runs the entry actions of the current state.
  void OnChangeState();

  // Notifications from the play manager; each enters one state.
  void PlayingGameIntro() { ChangeState(STATE::PLAYING_INTRO); }
  void TitleReveal() { ChangeState(STATE::TITLE_REVEAL); }
  void ReadyToStart() { ChangeState(STATE::READY_TO_START); }
  void StartedPlaying() { ChangeState(STATE::PLAYING); }
  void PauseGame() { ChangeState(STATE::PAUSE); }
  void ResumeGame() { ChangeState(STATE::RESUME); }
  void GameOver() { ChangeState(STATE::GAME_OVER); }
  void GameOverConfirmed() { ChangeState(STATE::GAME_OVER_CONFIRMED); }
  void GameRestarted() { ChangeState(STATE::INITIALIZING); }

  // Screen requests from the play manager and the countdowns.
  void ShowRestartTimer();
  /// The restart countdown ended: closes it and lets the play manager begin the run.
  void GameAboutToRestartAfterRestartTimer();
  void ShowSecondChanceUsedGameResumeTimer();
  /// The second-chance countdown ended: closes it and lets play resume.
  void GameAboutToResumeAfterResumeTimer();
  /// The story has played to its end (or was left): closes it and leaves the intro.
  void OnQuitFromStory();
  void OnHelpSceneBackPressed();

  // The menu stack.
  void ShowScreen(GUIMenuState state);
  /// Back: closes the top screen and reopens the one below.
  void OnBackPressed();
  /// Hides every screen at once, without animations.
  void ClearMenuStack();

  // Button handlers.
  void OnPauseButtonPress();
  void OnResumeButtonPress();
  void OnRestartButtonPressed() { ChangeState(STATE::GAME_RESTART_CLICKED); }
  void ConfirmedRestart();
  /// Pops the dialog first, then re-enters PAUSE.
  void OnRestartButtonClickedByAccident();
  void OnQuitButtonPressed() { ChangeState(STATE::GAME_QUIT_CLICKED); }
  void ConfirmedQuit();
  /// Re-enters PAUSE first, then pops the dialog.
  void OnQuitButtonClickedByAccident();
  void OnPlayAgainButtonClicked() { ConfirmedRestart(); }
  void OnMainMenuClciked() { ConfirmedQuit(); }
  /// Replaces the second-chance offer by the loading overlay and asks for a rewarded ad. With
  /// no ad service listening the answer is CannotBeRewarded at once, so the overlay goes.
  void OnGameRelifeOptionSelected();
  void OnGameOverConfirmedButtonPress();
  void OnSettingsButtonPressed() { ShowScreen(GUIMenuState::GAME_SETTINGS_GUI); }
  void OnExtrasButtonPressed() { ShowScreen(GUIMenuState::GAME_EXTRAS_GUI); }
  void OnHelpButtonPressed();
  void OnHelpButtonPressedFromSettings() { ShowScreen(GUIMenuState::GAME_HELP_GUI); }
  void OnAboutUsButtonClicked() { ShowScreen(GUIMenuState::GAME_ABOUT_GUI); }
  void OnStoryButtonPressed();
  void OnLeaderboardsButtonTapped();
  void OnAchievementsButtonTapped();
  /// `platform` is one of MyConstants' platform keys.
  void OnOpenGamePageRequested(const std::string& platform);
  /// Opens the privacy page through the address opener; a failure is only logged.
  void OnPrivacyPolicyPageRequested();
  void OnShareGameClicked(const std::string& platform);
  void OnShareCompanyClicked(const std::string& platform);
  void OnShareFeedbackClicked();
  void OnRateUsButtonClicked();
  void OnShareScreenshotClicked();
  void OnStatsButtonClicked() {}
  /// The desktop's way out, from the ready screen: asks first (GAME_EXIT_CONFIRM_GUI).
  void OnExitGameButtonPressed() { ShowScreen(GUIMenuState::GAME_EXIT_CONFIRM_GUI); }
  /// Ends the application as closing its window does: the store is written on the way out.
  void ConfirmedExitGame();
  void OnExitGameCancelled() { OnBackPressed(); }

  // The link and share dispatch: which share-manager event a button raises, and with what.
  /// "whatsapp" asks for nothing; an unknown key, "web" included, opens the maker's web page.
  static ShareRequest GamePageRequest(std::string_view platform);
  /// An unknown key, "native_share" included, goes to the system share sheet.
  static ShareRequest ShareGameRequest(std::string_view platform);
  static ShareRequest ShareCompanyRequest(std::string_view platform);
  static ShareRequest FeedbackRequest();

  // RewardedAdCallbackInterface.
  void CanBeRwarded() override;
  void CannotBeRewarded() override;
  // GameServicesInterface: the answers are not used.
  void CurrentPlayerScore(const GameServicesPlayerScoreModel& /*score*/) override {}
  void FailedFetchingPlayerScore() override {}
  void CurrentPlayerInfo(const GameServicesPlayerInfoModel& /*info*/) override {}
  void FailedFetchingPlayerInfo() override {}

  /// The title: ShowGameTitleUI activates it and asks it to reveal itself; HideGameTitleUI asks
  /// it to dissolve.
  void ShowGameTitleUI();
  void HideGameTitleUI();

  /// The six HUD relays (three power-up relays, the time, diamond and ink trackers). Each is
  /// attached once however often this runs, so a relay never reaches the HUD twice.
  void SubscribeActions();
  void UnSubscribeActions();

  // Relay handlers.
  void CaughtAPowerUp(const PowerUpInfo& info);
  bool RequestPowerUpStatus(POWERUP_TYPE type);
  void UsedUpAPowerUp(POWERUP_TYPE type);
  void GameplayTimeUpdate(const std::string& text);
  void DiamondCountUpdate(const std::string& text);
  void InkUpdate(float amount);

  /// Hands the step to the play HUD screen's animation handler when that screen is active.
  void TellPlayHud(PLAY_HUD_MENU_ANIMATION_STATES state) override;

  void OnDestroy() override;

 private:
  /// The results step of a confirmed game over: the run's model, the stored statistics and the
  /// two leaderboard submissions. A missing tracker counts as 0.
  void RecordResults();
  void ResetPowerUpGauge();
  /// Raises the share manager's event; `needsHandlers` false for the one request that only
  /// needs the share manager to exist.
  void RaiseShareRequest(const ShareRequest& request, bool needsHandlers = true);

  STATE currentState = STATE::INITIALIZING;
  std::unique_ptr<game::GameOverDataModel> gameOverDataModel;
};

}  // namespace game
