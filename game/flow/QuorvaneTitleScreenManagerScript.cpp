// QuorvaneTitleScreenManagerScript: the splash's three states, the copyright line and the banner countdown.
#include "game/flow/QuorvaneTitleScreenManagerScript.h"

#include "engine/render/VideoPlayer.h"
#include "engine/runtime/Log.h"
#include "game/core/MyPrefs.h"
#include "game/flow/GameManagerScript.h"

namespace game {
namespace {

// Plays the splash as a small state machine: entering INITIALIZE hides everything and moves
// straight on to the video or the banner, depending on the launch count. Entry actions start the
// video or the countdown, and Update then polls the video's time or the remaining banner time.
// Both paths finish in ReportCompleted, the video through its end notification and the banner
// through Update. The countdown routine and Update communicate only through splashBannerDuration.
engine::VideoPlayer* PlayerOf(engine::GameObject* video) {
  if (!video) return nullptr;
  if (auto* player = video->GetComponent<engine::VideoPlayer>()) return player;
  return video->GetComponentInChildren<engine::VideoPlayer>(true);
}

void SetActive(engine::GameObject* object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void QuorvaneTitleScreenManagerScript::Start() {
  state = STATE::INITIALIZE;
  OnChangeState();
}

void QuorvaneTitleScreenManagerScript::ChangeState(STATE newState) {
  state = newState;
  OnChangeState();
}

// INITIALIZE changes state from inside its own entry, so this method nests once and Start returns
// with the video or banner state already entered.
void QuorvaneTitleScreenManagerScript::OnChangeState() {
  switch (state) {
    case STATE::INITIALIZE:
      // All three objects are hidden before ChangeState, whose nested entry shows what the chosen
      // state needs; hiding afterwards would blank it again.
      HideCopyRightText();
      SetActive(quorvaneTitleImage.Get(), false);
      SetActive(quorvaneVideo.Get(), false);
      // Only the very first launch gets the full video; every later one the short banner.
      ChangeState(MyPrefs::GetGameLaunchCount() == 1 ? STATE::PLAY_QUORVANE_TITLE_ANIMATION
                                                     : STATE::SHOW_QUORVANE_TITLE_BANNER);
      break;

    case STATE::PLAY_QUORVANE_TITLE_ANIMATION: {
      // Activation has to precede the check below, since a player on an inactive object would fail
      // IsActiveAndEnabled and the video would be skipped.
      SetActive(quorvaneVideo.Get(), true);
      engine::VideoPlayer* player = PlayerOf(quorvaneVideo.Get());
      if (!player || !player->Clip().Valid() || !player->IsActiveAndEnabled()) {
        // Nothing would ever end, and the game would sit on a blank splash.
        engine::Log::Warning("Splash video missing, skipping it");
        TitleVideoEnded(nullptr);
        break;
      }
      // Entering this state again with the same player keeps the one subscription; a different
      // player replaces it.
      if (subscribedPlayer.Get() != player) {
        Unsubscribe();
        player->OnEnded.Add(this, [this, player] { TitleVideoEnded(player); }, this);
        subscribedPlayer = player;
      }
      // A video already running is left to go on, not restarted, when the state is entered again.
      if (!player->IsPlaying()) player->Play();
      break;
    }

    case STATE::SHOW_QUORVANE_TITLE_BANNER:
      SetActive(quorvaneTitleImage.Get(), true);
      DisplayCopyRightText();
      StartRoutine(BannerCountdown());
      break;
  }
}

void QuorvaneTitleScreenManagerScript::Update() {
  switch (state) {
    case STATE::INITIALIZE:
      break;
    case STATE::PLAY_QUORVANE_TITLE_ANIMATION:
      // Checked every frame; once the line is visible, DisplayCopyRightText finds it active and
      // does nothing more.
      if (engine::VideoPlayer* player = PlayerOf(quorvaneVideo.Get());
          player && player->Time() > thresholdTimeToShowCopyrightTextDuringAnimation) {
        DisplayCopyRightText();
      }
      break;
    case STATE::SHOW_QUORVANE_TITLE_BANNER:
      // The state does not change afterwards, so the report repeats each frame, and a listener
      // that arrives late still hears it.
      if (splashBannerDuration <= 0.0f) ReportCompleted();
      break;
  }
}

void QuorvaneTitleScreenManagerScript::OnDestroy() { Unsubscribe(); }

void QuorvaneTitleScreenManagerScript::TitleVideoEnded(engine::VideoPlayer* /*videoPlayer*/) {
  // The subscription is dropped before the report, so it is already gone whatever the listeners do
  // next.
  Unsubscribe();
  ReportCompleted();
}

void QuorvaneTitleScreenManagerScript::DisplayCopyRightText() {
  if (engine::GameObject* text = copyrightText.Get(); text && !text->ActiveSelf()) text->SetActive(true);
}

void QuorvaneTitleScreenManagerScript::HideCopyRightText() {
  if (engine::GameObject* text = copyrightText.Get(); text && text->ActiveSelf()) text->SetActive(false);
}

engine::Routine QuorvaneTitleScreenManagerScript::BannerCountdown() {
  // Whole seconds: 3.5 -> 2.5 -> 1.5 -> 0.5 -> -0.5, so the banner stays 4 s.
  while (splashBannerDuration > 0.0f) {
    co_await engine::WaitForSeconds(1.0);
    splashBannerDuration -= 1.0f;
  }
  // The loop overshoots, ending at -0.5 from 3.5, so the remainder is set to a plain 0. A duration
  // of 0 or less skips the loop without any wait.
  splashBannerDuration = 0.0f;
}

void QuorvaneTitleScreenManagerScript::ReportCompleted() {
  GameManagerScript* gameManager = GameManagerScript::Instance();
  if (gameManager && gameManager->OnQuorvaneTitleSceneCompleted.HasHandlers()) {
    gameManager->OnQuorvaneTitleSceneCompleted.Raise();
  }
}

void QuorvaneTitleScreenManagerScript::Unsubscribe() {
  if (engine::VideoPlayer* player = subscribedPlayer.Get()) player->OnEnded.Remove(this);
  subscribedPlayer.Reset();
}

}  // namespace game
