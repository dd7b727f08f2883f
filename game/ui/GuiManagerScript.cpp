// GuiManagerScript: screen choice per state, button handlers, HUD relays, results and service requests.
#include "game/play/lines/InkManagerScript.h"
#include "game/ui/GuiManagerScript.h"

#include <exception>

#include "engine/platform/UrlOpener.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIText.h"
#include "game/audio/AudioManagerScript.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"
#include "game/core/GameManagerInterface.h"
#include "game/ui/GameTitleScript.h"
#include "game/core/MySingletonParent.h"
#include "game/play/common/GameplayTimeTrackerScript.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/diamonds/DiamondCountTrackerScript.h"
#include "game/play/lines/DrawingInkTrackerScript.h"
#include "game/services/ShareManagerScript.h"
#include "game/ui/PlayHudMenuAnimationHandleScript.h"
#include "game/ui/GameOverDataModel.h"
#include "game/ui/PowerUpGaugeManagerScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/services/GameServicesManagerScript.h"

namespace game {
namespace {

using SHARE_EVENT = GuiManagerScript::ShareRequest::SHARE_EVENT;

/// Raises one of the play manager's request events, when it has handlers.
void RaisePlayEvent(engine::Event<void()> PlayManagerInterface::*event) {
  // Looked up on each call, so no pointer is kept that could outlive the play manager. Without
  // one, the request is dropped.
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  engine::Event<void()>& e = playManager->*event;
  if (e.HasHandlers()) e.Raise();
}

// Asks a query event for its value. With nobody attached the answer is a value-initialised R, so a
// diamond count reads as 0.
template <class R>
R Ask(engine::Event<R()>& query) {
  return query.HasHandlers() ? query.Raise() : R{};
}

void SetText(const engine::Ref<engine::UIText>& text, const std::string& value) {
  if (engine::UIText* t = text.Get()) t->SetText(value);
}

// Facebook and Instagram requests carry no texts because their events are raised without any. The
// others carry the title, then the link, in the order RaiseShareRequest indexes them. An
// unrecognised platform name falls through to the native share.
GuiManagerScript::ShareRequest ShareRequestFor(std::string_view platform, std::string title, std::string link) {
  if (platform == MyConstants::FACEBOOK_SOCIAL_PLATFORM) return {SHARE_EVENT::FACEBOOK_SHARE, {}};
  if (platform == MyConstants::INSTAGRAM_SOCIAL_PLATFORM) return {SHARE_EVENT::INSTAGRAM_SHARE, {}};
  if (platform == MyConstants::TWITTER_SOCIAL_PLATFORM) return {SHARE_EVENT::TWITTER_SHARE, {std::move(title), std::move(link)}};
  if (platform == MyConstants::WHATSAPP_SOCIAL_PLATFORM) return {SHARE_EVENT::WHATSAPP_SHARE, {std::move(title), std::move(link)}};
  return {SHARE_EVENT::NATIVE_SHARE, {std::move(title), std::move(link)}};
}

}  // namespace

GuiManagerScript::GuiManagerScript() = default;
GuiManagerScript::~GuiManagerScript() = default;

// The game:: prefix is needed because, inside the class, this method's name hides the type of the
// same name.
game::GameTitleScript* GuiManagerScript::GameTitleScript() const {
  engine::GameObject* title = gameTitle.Get();
  return title ? title->GetComponent<game::GameTitleScript>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

GuiManagerScript* GuiManagerScript::Current() {
  // Null without a play manager, and also when the script it holds is not a GuiManagerScript, so
  // callers have to test the result.
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  return playManager ? dynamic_cast<GuiManagerScript*>(playManager->CurrentGuiManagerScript()) : nullptr;
}

void GuiManagerScript::TellPlayHud(PLAY_HUD_MENU_ANIMATION_STATES state) {
  // The HUD may be missing at any step (no menu stack or screen); then it is simply not told.
  GameMenuGUIStackManagerScript* menus = gameMenuManager.Get();
  engine::GameObject* screen = menus ? menus->GetScreen(GUIMenuState::GAME_PLAY_GUI) : nullptr;
  // An inactive HUD is not told either: the state is dropped, not kept for its next showing.
  if (!screen || !screen->ActiveInHierarchy()) return;
  if (auto* handler = screen->GetComponent<PlayHudMenuAnimationHandleScript>()) handler->HandleAnimationEvents(state);
}

// The trackers may outlive this object, so their events must not keep handlers bound to it.
void GuiManagerScript::OnDestroy() { UnSubscribeActions(); }

// ---------------------------------------------------------------------------------------------
// State machine

void GuiManagerScript::ChangeState(STATE state) {
  // Stored before the reaction runs and not compared with the previous state, so entering the same
  // state twice repeats its actions.
  currentState = state;
  OnChangeState();
}

// Not every state opens a screen. For PAUSE and RESUME the button handlers move the menus
// themselves, and the state change only switches the HUD handlers off or on.
void GuiManagerScript::OnChangeState() {
  switch (currentState) {
    case STATE::INITIALIZING:
      break;

    case STATE::PLAYING_INTRO:
      // The environment stays hidden while the story plays; TITLE_REVEAL switches it on again.
      if (engine::GameObject* environment = environmentObject.Get()) environment->SetActive(false);
      OnStoryButtonPressed();
      break;

    case STATE::TITLE_REVEAL:
      if (engine::GameObject* environment = environmentObject.Get()) {
        environment->SetActive(true);
        // Only the height goes back to 0; x and z keep their values.
        engine::Vec3 position = environment->GetTransform().Position();
        position.y = 0.0f;
        environment->GetTransform().SetPosition(position);
      }
      ShowGameTitleUI();
      break;

    case STATE::READY_TO_START:
      ResetPowerUpGauge();
      ShowScreen(GUIMenuState::READY_TO_START_GUI);
      break;

    case STATE::PLAYING: {
      // Last run's results end here. From now until GAME_OVER_CONFIRMED a results screen that
      // becomes active finds no model and shows empty score and diamond texts.
      gameOverDataModel.reset();
      ShowScreen(GUIMenuState::GAME_PLAY_GUI);
      // The count is asked for directly because the update handler is attached only further down.
      // Without this the label would keep its old text until the first update.
      std::int64_t diamonds = 0;
      if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
        if (DiamondCountTrackerScript* tracker = playManager->DiamondCountTracker()) {
          diamonds = Ask(tracker->RequestDiamondCount);
        }
      }
      SetText(diamondsCountText, std::to_string(diamonds));
      // If the title is already dissolved or dissolving, its HideTitle returns at once, so
      // entering PLAYING again does not restart the effect.
      HideGameTitleUI();
      SubscribeActions();
      break;
    }

    case STATE::PAUSE:
      // Detaching leaves the time, diamond and ink displays as they were, and power-up events no
      // longer reach this object until RESUME or PLAYING attaches the handlers again.
      UnSubscribeActions();
      break;

    case STATE::RESUME:
      SubscribeActions();
      break;

    case STATE::RESTARTED:
      ResetPowerUpGauge();
      break;

    case STATE::GAME_QUIT_CLICKED:
      ShowScreen(GUIMenuState::GAME_QUIT_CONFIRM_GUI);
      break;

    case STATE::GAME_RESTART_CLICKED:
      ShowScreen(GUIMenuState::GAME_RESTART_CONFIRM_GUI);
      break;

    case STATE::GAME_OVER:
      // The HUD handlers stay attached while the second chance is on offer. They are removed only
      // once the end of the run is confirmed.
      ShowScreen(GUIMenuState::GAME_RELIFE_GUI);
      break;

    case STATE::GAME_OVER_CONFIRMED:
      // Must come before the screen is shown: the results screen reads the model as it becomes
      // active, and PLAYING has emptied it.
      RecordResults();
      ShowScreen(GUIMenuState::GAME_GAME_OVER_GUI);
      ResetPowerUpGauge();
      UnSubscribeActions();
      break;
  }
}

void GuiManagerScript::RecordResults() {
  // Both numbers stay 0 when the play manager or a tracker is missing, so a run is still recorded
  // and submitted, with zeros.
  std::int64_t diamonds = 0;
  std::int64_t score = 0;
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    if (DiamondCountTrackerScript* tracker = playManager->DiamondCountTracker()) diamonds = Ask(tracker->RequestDiamondCount);
    if (GameplayTimeTrackerScript* tracker = playManager->GameplayTimeTracker()) {
      score = Ask(tracker->RequestCurrentPlayedTime);
    }
  }
  auto model = std::make_unique<game::GameOverDataModel>();
  // The final score is worked out by whichever setter runs second. With 12 diamonds, a score of 80
  // and a multiplier of 5, it is still 0 after this line and 80 + 12 x 5 = 140 after the next.
  model->SetDiamondCount(diamonds);
  model->SetScore(score);
  // Before anything is stored: storing the best first would make no run a new best.
  model->SetIsHighScore(MyPrefs::IsHighScore(model->FinalScore()));
  // Read now, because the move below leaves this pointer empty.
  const std::int64_t finalScore = model->FinalScore();
  gameOverDataModel = std::move(model);

  // The best and the total take the final score, 140 in the example above, while the two diamond
  // records take the plain count of 12. The high-score flag is already fixed in the model, so
  // these writes cannot change what the results screen shows.
  MyPrefs::SetCurrentUserHighscore(finalScore);
  MyPrefs::SetCurrentUserDiamondHighscore(diamonds);
  MyPrefs::AddToCurrentUserTotalHighscore(finalScore);
  MyPrefs::AddToCurrentUserTotalDiamondHighscore(diamonds);

  // Kept by the service beside both submissions.
  if (GameServicesManagerScript* services = GameServicesManagerScript::Current()) {
    const DifficultyManagerScript* difficulty = DifficultyManagerScript::Current();
    // Has to precede the submissions below, which are raised with the ids and values alone. The
    // played time is passed as -1 when there is no difficulty manager.
    services->SetRunDetails({diamonds, difficulty ? difficulty->TimePlayed() : -1});
  }
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  if (gameManager && gameManager->OnSubmitScore.HasHandlers()) {
    // The time leaderboard ranks the time score, not the final score.
    gameManager->OnSubmitScore.Raise(MyConstants::PLAYED_TIME_SCORE_LEADERBOARD_ID, score, this);
    // Continuing the example, the time leaderboard receives 80 and this one 12; the 140 goes to
    // neither.
    gameManager->OnSubmitScore.Raise(MyConstants::DIAMONDS_COLLECTED_LEADERBOARD_ID, diamonds, this);
  }
}

// ---------------------------------------------------------------------------------------------
// Screen requests

void GuiManagerScript::ShowRestartTimer() { ShowScreen(GUIMenuState::GAME_RESTART_TIMER_UI); }

// Called by the restart countdown when it ends. The countdown is taken off the stack before the
// event, because a handler may open a screen of its own and a later step back would close that one
// instead.
void GuiManagerScript::GameAboutToRestartAfterRestartTimer() {
  OnBackPressed();
  RaisePlayEvent(&PlayManagerInterface::OnCanBeRestarted);
}

void GuiManagerScript::ShowSecondChanceUsedGameResumeTimer() {
  ShowScreen(GUIMenuState::GAME_SECOND_CHANCE_RESUME_TIMER_UI);
}

// The second-chance counterpart of the restart path, with the same order: the countdown leaves the
// stack first, then the play manager hears that play can go on.
void GuiManagerScript::GameAboutToResumeAfterResumeTimer() {
  OnBackPressed();
  RaisePlayEvent(&PlayManagerInterface::OnCanBeResumedForSecondChance);
}

void GuiManagerScript::OnQuitFromStory() {
  // The story scene is closed and the play manager told before the menu stack is looked at, so the
  // test below sees the stack as the event's handlers left it.
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    playManager->AdditiveSceneToBeClosed(PlayManagerInterface::kIntroCutSceneName);
  }
  RaisePlayEvent(&PlayManagerInterface::OnCutSceneOver);
  // The story opens over the ready screen without a screen of its own: stepping back there
  // would take the ready screen away and leave the player with no menu at all.
  const GameMenuGUIStackManagerScript* menus = gameMenuManager.Get();
  // The empty test comes first because back() on an empty stack is undefined. Without a stack
  // manager the result is false, and OnBackPressed then finds nothing to do.
  const bool overReadyScreen = menus && !menus->MenuStack().empty() &&
                               menus->MenuStack().back() == GUIMenuState::READY_TO_START_GUI;
  if (!overReadyScreen) OnBackPressed();
}

// Help is loaded as an additive scene without a menu screen of its own, so closing it leaves the
// menu stack alone.
void GuiManagerScript::OnHelpSceneBackPressed() {
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    playManager->AdditiveSceneToBeClosed(PlayManagerInterface::kHowToPlaySceneName);
  }
}

// Screens are requested through the stack manager's event. Without the manager or a handler the
// request is lost, and the caller gets no sign of it.
void GuiManagerScript::ShowScreen(GUIMenuState state) {
  GameMenuGUIStackManagerScript* stack = gameMenuManager.Get();
  if (stack && stack->OnShowNewScreen.HasHandlers()) stack->OnShowNewScreen.Raise(state);
}

void GuiManagerScript::OnBackPressed() {
  GameMenuGUIStackManagerScript* stack = gameMenuManager.Get();
  if (stack && stack->OnBackPressedFromScreen.HasHandlers()) stack->OnBackPressedFromScreen.Raise();
}

void GuiManagerScript::ClearMenuStack() {
  GameMenuGUIStackManagerScript* stack = gameMenuManager.Get();
  if (stack && stack->OnClearStack.HasHandlers()) stack->OnClearStack.Raise();
}

// ---------------------------------------------------------------------------------------------
// Buttons

void GuiManagerScript::OnPauseButtonPress() {
  // The state is not changed here. The play manager is told through the event, and the HUD
  // handlers stay attached until something enters PAUSE.
  ShowScreen(GUIMenuState::GAME_PAUSE_GUI);
  RaisePlayEvent(&PlayManagerInterface::OnGamePaused);
}

void GuiManagerScript::OnResumeButtonPress() {
  OnBackPressed();
  RaisePlayEvent(&PlayManagerInterface::OnGameResumed);
}

// The order matters: the old menus go first, then RESTARTED resets the power-up gauge, and the
// event comes last so that its handlers find both done.
void GuiManagerScript::ConfirmedRestart() {
  ClearMenuStack();
  ChangeState(STATE::RESTARTED);
  RaisePlayEvent(&PlayManagerInterface::OnGameRestarted);
}

// The confirmation was opened by GAME_RESTART_CLICKED, which replaced the current state. Declining
// removes that screen and makes the state PAUSE again, which opens nothing itself.
void GuiManagerScript::OnRestartButtonClickedByAccident() {
  OnBackPressed();
  ChangeState(STATE::PAUSE);
}

// Unlike a restart, this sets no state and does not reset the gauge; READY_TO_START resets it
// later.
void GuiManagerScript::ConfirmedQuit() {
  ClearMenuStack();
  RaisePlayEvent(&PlayManagerInterface::OnGameQuit);
}

void GuiManagerScript::ConfirmedExitGame() {
  engine::Log::Info("Leaving the game");
  GetRuntime().RequestQuit();
}

void GuiManagerScript::OnQuitButtonClickedByAccident() {
  // Entering PAUSE opens no screen, so the step back that follows still finds the quit
  // confirmation on top.
  ChangeState(STATE::PAUSE);
  OnBackPressed();
}

void GuiManagerScript::OnGameRelifeOptionSelected() {
  // The second-chance offer is replaced by the loading overlay, not covered by it. One step back
  // on the answer therefore removes the overlay without bringing the offer back.
  OnBackPressed();
  ShowScreen(GUIMenuState::GAME_LOADING_UI);
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  if (gameManager && gameManager->OnRewardedAdRequest.HasHandlers()) {
    // Passes this object along so that the answer can return to CanBeRwarded or CannotBeRewarded,
    // both of which take the overlay away.
    gameManager->OnRewardedAdRequest.Raise(this);
  } else {
    // Nothing would ever answer, and the loading overlay would stay on screen.
    CannotBeRewarded();
  }
}

// Raises the request only. The results are recorded when the state becomes GAME_OVER_CONFIRMED, so
// this must not be relied on to have stored anything by itself.
void GuiManagerScript::OnGameOverConfirmedButtonPress() { RaisePlayEvent(&PlayManagerInterface::OnGameOverConfirmed); }

void GuiManagerScript::OnHelpButtonPressed() {
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    playManager->AdditiveSceneToBeLoaded(PlayManagerInterface::kHowToPlaySceneName);
  }
}

// PLAYING_INTRO calls this too, so the automatic intro and the button open the story the same way
// and both can be left through OnQuitFromStory.
void GuiManagerScript::OnStoryButtonPressed() {
  if (PlayManagerInterface* playManager = PlayManagerInterface::Instance()) {
    playManager->AdditiveSceneToBeLoaded(PlayManagerInterface::kIntroCutSceneName);
  }
}

void GuiManagerScript::OnLeaderboardsButtonTapped() {
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  if (gameManager && gameManager->OnShowLeaderboardsRequest.HasHandlers()) gameManager->OnShowLeaderboardsRequest.Raise();
}

void GuiManagerScript::OnAchievementsButtonTapped() {
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  if (gameManager && gameManager->OnShowAchievementsRequest.HasHandlers()) gameManager->OnShowAchievementsRequest.Raise();
}

// Like the other share buttons, this first builds a plain request and then raises it, which keeps
// the choice of event and texts apart from the question of whether anyone is listening.
void GuiManagerScript::OnOpenGamePageRequested(const std::string& platform) { RaiseShareRequest(GamePageRequest(platform)); }

void GuiManagerScript::OnPrivacyPolicyPageRequested() {
  // A missing opener, a refused address and an exception all end as a logged warning, so this
  // button cannot bring the game down with a standard exception.
  try {
    engine::UrlOpener* opener = GetRuntime().GetService<engine::UrlOpener>();
    if (!opener) {
      engine::Log::Warning("Privacy policy page not opened: no address opener");
      return;
    }
    if (!opener->Open(MyConstants::PRIVACY_POLICY_LINK)) engine::Log::Warning("Privacy policy page could not be opened");
  } catch (const std::exception& e) {
    engine::Log::Warning(std::string("Privacy policy page could not be opened: ") + e.what());
  }
}

void GuiManagerScript::OnShareGameClicked(const std::string& platform) { RaiseShareRequest(ShareGameRequest(platform)); }

void GuiManagerScript::OnShareCompanyClicked(const std::string& platform) {
  RaiseShareRequest(ShareCompanyRequest(platform));
}

void GuiManagerScript::OnShareFeedbackClicked() { RaiseShareRequest(FeedbackRequest()); }

void GuiManagerScript::OnRateUsButtonClicked() { RaiseShareRequest({SHARE_EVENT::RATE_US_DIALOG, {}}); }

// Passing false skips the handler test, so the event is raised whenever a share manager exists.
void GuiManagerScript::OnShareScreenshotClicked() { RaiseShareRequest({SHARE_EVENT::SCREENSHOT_SHARE, {}}, false); }

// ---------------------------------------------------------------------------------------------
// Links and sharing

GuiManagerScript::ShareRequest GuiManagerScript::GamePageRequest(std::string_view platform) {
  if (platform == MyConstants::FACEBOOK_SOCIAL_PLATFORM) {
    return {SHARE_EVENT::OPEN_GAME_FACEBOOK_PAGE, {MyConstants::FACEBOOK_COMPANY_LINK_WEB}};
  }
  if (platform == MyConstants::TWITTER_SOCIAL_PLATFORM) {
    return {SHARE_EVENT::OPEN_GAME_TWITTER_PAGE, {MyConstants::TWITTER_COMPANY_LINK_WEB}};
  }
  if (platform == MyConstants::INSTAGRAM_SOCIAL_PLATFORM) {
    return {SHARE_EVENT::OPEN_GAME_INSTAGRAM_PAGE, {MyConstants::INSTAGRAM_COMPANY_LINK_WEB}};
  }
  // Returns before the fallback below; otherwise this platform would open the web page like an
  // unknown name.
  if (platform == MyConstants::WHATSAPP_SOCIAL_PLATFORM) return {};
  return {SHARE_EVENT::OPEN_GAME_WEB_PAGE, {MyConstants::QUORVANE_COMPANY_LINK_WEB}};
}

GuiManagerScript::ShareRequest GuiManagerScript::ShareGameRequest(std::string_view platform) {
  return ShareRequestFor(platform, MyConstants::NATIVE_SHARING_GAME_TITLE_TEXT_CONTENT, "");
}

// Follows the same platform choice as ShareGameRequest, with the company's title and website link
// as the texts.
GuiManagerScript::ShareRequest GuiManagerScript::ShareCompanyRequest(std::string_view platform) {
  return ShareRequestFor(platform, MyConstants::NATIVE_SHARING_COMPANY_TITLE_TEXT_CONTENT,
                         MyConstants::NATIVE_SHARING_COMPANY_WEBSITE_LINK);
}

GuiManagerScript::ShareRequest GuiManagerScript::FeedbackRequest() {
  // The four texts must stay in this order: RaiseShareRequest passes them to the feedback event by
  // index, 0 to 3.
  return {SHARE_EVENT::FEEDBACK_SHARE,
          {MyConstants::FEEDBACK_SUBJECT, MyConstants::FEEDBACK_CONTENT, MyConstants::FEEDBACK_LINK,
           MyConstants::FEEDBACK_TO_ADDRESS}};
}

void GuiManagerScript::RaiseShareRequest(const ShareRequest& request, bool needsHandlers) {
  // A request for NONE ends here, before any manager is looked up.
  if (request.event == SHARE_EVENT::NONE) return;
  GameManagerInterface* gameManager = GameManagerInterface::Instance();
  ShareManagerScript* share = gameManager ? gameManager->CurrentShareManagerScript() : nullptr;
  if (!share) return;
  const std::vector<std::string>& a = request.arguments;
  // Raises one event when it has handlers (or when only the manager must exist) and the
  // request carries the texts the event takes.
  auto raise = [&](auto& event, auto... index) {
    // With no indices the fold over the size tests is false, so an event without texts depends on
    // the handler test alone. A feedback request with only 3 texts would stop at index 3, since 3
    // >= 3, and nothing would be raised.
    if ((needsHandlers && !event.HasHandlers()) || ((static_cast<std::size_t>(index) >= a.size()) || ...)) return;
    event.Raise(a[static_cast<std::size_t>(index)]...);
  };
  // The indices in each case must match the number and order of the texts its event takes. A new
  // event needs a case here as well as a request that fills those texts.
  switch (request.event) {
    case SHARE_EVENT::NONE: break;
    case SHARE_EVENT::OPEN_GAME_FACEBOOK_PAGE: raise(share->OnTriggerOpenGameFacebookPage, 0); break;
    case SHARE_EVENT::OPEN_GAME_TWITTER_PAGE: raise(share->OnTriggerOpenGameTwitterPage, 0); break;
    case SHARE_EVENT::OPEN_GAME_INSTAGRAM_PAGE: raise(share->OnTriggerOpenGameInstagramPage, 0); break;
    case SHARE_EVENT::OPEN_GAME_WEB_PAGE: raise(share->OnTriggerOpenGameWebPage, 0); break;
    case SHARE_EVENT::FACEBOOK_SHARE: raise(share->OnTriggerFacebookShare); break;
    case SHARE_EVENT::INSTAGRAM_SHARE: raise(share->OnTriggerInstagramShare); break;
    case SHARE_EVENT::TWITTER_SHARE: raise(share->OnTriggerTwitterShare, 0, 1); break;
    case SHARE_EVENT::WHATSAPP_SHARE: raise(share->OnTriggerWhatsappShare, 0, 1); break;
    case SHARE_EVENT::NATIVE_SHARE: raise(share->OnTriggerNativeShare, 0, 1); break;
    case SHARE_EVENT::FEEDBACK_SHARE: raise(share->OnTriggerFeedbackShare, 0, 1, 2, 3); break;
    case SHARE_EVENT::RATE_US_DIALOG: raise(share->OnTriggerRateUsDialog); break;
    case SHARE_EVENT::SCREENSHOT_SHARE: raise(share->OnTriggerScreenshotShare); break;
  }
}

// ---------------------------------------------------------------------------------------------
// Service answers

void GuiManagerScript::CanBeRwarded() {
  // Takes the loading overlay away before the play manager hears that the second chance was used,
  // so a screen opened in response, such as the resume countdown, is not the one removed.
  OnBackPressed();
  RaisePlayEvent(&PlayManagerInterface::OnGameOverSecondChanceUsed);
}

void GuiManagerScript::CannotBeRewarded() {
  // Without a reward the run ends as if the player had confirmed the game over. The overlay goes
  // first, so it does not stay under the results screen.
  OnBackPressed();
  OnGameOverConfirmedButtonPress();
}

// ---------------------------------------------------------------------------------------------
// Title

void GuiManagerScript::ShowGameTitleUI() {
  // Activation has to come first: the title script attaches its handlers when it first wakes, so
  // before that HasHandlers is false, and its ShowTitle ignores an inactive object.
  if (engine::GameObject* title = gameTitle.Get()) title->SetActive(true);
  game::GameTitleScript* title = GameTitleScript();
  if (title && title->OnShowTitle.HasHandlers()) title->OnShowTitle.Raise();
}

// Only asks for the dissolve. The title script deactivates its own object at the end; doing that
// here would cut the effect short.
void GuiManagerScript::HideGameTitleUI() {
  game::GameTitleScript* title = GameTitleScript();
  if (title && title->OnHideTitle.HasHandlers()) title->OnHideTitle.Raise();
}

// ---------------------------------------------------------------------------------------------
// HUD relays

void GuiManagerScript::SubscribeActions() {
  // Adds a handler only if it is not there yet. RESTARTED and PLAYING do not detach first, so
  // without the test a second PLAYING could make each update run twice.
  const auto attach = [this](auto& event, auto handler) {
    if (!event.Contains(this, handler)) event.Add(this, handler);
  };
  attach(OnCaughtAPowerUp, &GuiManagerScript::CaughtAPowerUp);
  attach(OnRequestPowerUpStatus, &GuiManagerScript::RequestPowerUpStatus);
  attach(OnUsedUpAPowerUp, &GuiManagerScript::UsedUpAPowerUp);
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  // This object's own power-up events are attached by now and work without a play manager. Each
  // tracker below is optional by itself.
  if (!playManager) return;
  if (GameplayTimeTrackerScript* tracker = playManager->GameplayTimeTracker()) {
    attach(tracker->OnGameplayTimeUpdate, &GuiManagerScript::GameplayTimeUpdate);
  }
  if (DiamondCountTrackerScript* tracker = playManager->DiamondCountTracker()) {
    attach(tracker->OnDiamondCountUpdate, &GuiManagerScript::DiamondCountUpdate);
  }
  if (DrawingInkTrackerScript* tracker = playManager->DrawingInkTracker()) {
    attach(tracker->OnInkAmountUpdate, &GuiManagerScript::InkUpdate);
  }
}

// Mirrors SubscribeActions: a handler added there needs its removal here, or it would keep running
// during a pause and after this object is destroyed.
void GuiManagerScript::UnSubscribeActions() {
  OnCaughtAPowerUp.Remove(this, &GuiManagerScript::CaughtAPowerUp);
  OnRequestPowerUpStatus.Remove(this, &GuiManagerScript::RequestPowerUpStatus);
  OnUsedUpAPowerUp.Remove(this, &GuiManagerScript::UsedUpAPowerUp);
  // At shutdown the play manager may already be gone; its trackers went with it.
  if (MySingletonParent::Quitting()) return;
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  if (!playManager) return;
  if (GameplayTimeTrackerScript* tracker = playManager->GameplayTimeTracker()) {
    tracker->OnGameplayTimeUpdate.Remove(this, &GuiManagerScript::GameplayTimeUpdate);
  }
  if (DiamondCountTrackerScript* tracker = playManager->DiamondCountTracker()) {
    tracker->OnDiamondCountUpdate.Remove(this, &GuiManagerScript::DiamondCountUpdate);
  }
  if (DrawingInkTrackerScript* tracker = playManager->DrawingInkTracker()) {
    tracker->OnInkAmountUpdate.Remove(this, &GuiManagerScript::InkUpdate);
  }
}

namespace {

// Null when the object is gone or carries no gauge component; the power-up relays below treat both
// cases alike.
PowerUpGaugeManagerScript* GaugeOn(const engine::Ref<engine::GameObject>& object) {
  engine::GameObject* o = object.Get();
  return o ? o->GetComponent<PowerUpGaugeManagerScript>() : nullptr;
}

}  // namespace

// Passes the caught power-up on unchanged; without a gauge or a handler it has no effect here.
void GuiManagerScript::CaughtAPowerUp(const PowerUpInfo& info) {
  PowerUpGaugeManagerScript* gauge = GaugeOn(powerUpGaugeManager);
  if (gauge && gauge->OnCaughtAPowerUp.HasHandlers()) gauge->OnCaughtAPowerUp.Raise(info);
}

bool GuiManagerScript::RequestPowerUpStatus(POWERUP_TYPE type) {
  // Without a gauge no power-up is active.
  PowerUpGaugeManagerScript* gauge = GaugeOn(powerUpGaugeManager);
  return gauge && gauge->IsActive(type);
}

void GuiManagerScript::UsedUpAPowerUp(POWERUP_TYPE type) {
  // Only the shield has a sound on use, and it is requested before the gauge is looked up, so it
  // does not depend on a gauge being present.
  if (type == POWERUP_TYPE::SHIELD) {
    if (AudioManagerScript* audio = AudioManagerScript::Current()) audio->OnUseShieldPowerUp.Raise();
  }
  PowerUpGaugeManagerScript* gauge = GaugeOn(powerUpGaugeManager);
  if (gauge && gauge->OnUsedUpAPowerUp.HasHandlers()) gauge->OnUsedUpAPowerUp.Raise(type);
}

// The text arrives ready for display from the tracker, so no formatting is done here.
void GuiManagerScript::GameplayTimeUpdate(const std::string& text) { SetText(timeCountText, text); }

void GuiManagerScript::DiamondCountUpdate(const std::string& text) { SetText(diamondsCountText, text); }

// The amount is forwarded as it comes, without clamping or scaling. The bar is looked up on each
// update, so it may be missing or replaced between two of them.
void GuiManagerScript::InkUpdate(float amount) {
  engine::GameObject* bar = inkManager.Get();
  InkManagerScript* ink = bar ? bar->GetComponent<InkManagerScript>() : nullptr;
  if (ink && ink->OnInkUpdate.HasHandlers()) ink->OnInkUpdate.Raise(amount);
}

// Runs on READY_TO_START, RESTARTED and GAME_OVER_CONFIRMED, so power-ups from one run do not
// carry over into the next.
void GuiManagerScript::ResetPowerUpGauge() {
  if (PowerUpGaugeManagerScript* gauge = GaugeOn(powerUpGaugeManager)) gauge->Reset();
}

}  // namespace game
