// QuorvaneTitleScreenManagerScript: runs the company splash: the video on the first launch, the banner after.
#pragma once

#include <cstdint>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "game/core/MySingleton.h"

namespace engine {
class VideoPlayer;
}

namespace game {

/// Lives in the splash scene only (the scene builder clears its persistent flag). It starts just
/// before its first frame in INITIALIZE, moves at once to the video (first launch) or the banner
/// (every later launch), and tells the game manager through OnQuorvaneTitleSceneCompleted when
/// the splash is over: once when the video ends, or every frame once the banner's time is up
/// (the game manager treats repeats as one).
class QuorvaneTitleScreenManagerScript : public MySingleton<QuorvaneTitleScreenManagerScript> {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    PLAY_QUORVANE_TITLE_ANIMATION = 1,
    SHOW_QUORVANE_TITLE_BANNER = 2,
  };

  /// The static company banner, shown on later launches.
  engine::Ref<engine::GameObject> quorvaneTitleImage;
  /// Carries the VideoPlayer of the company video, played on the first launch.
  engine::Ref<engine::GameObject> quorvaneVideo;
  /// The copyright line; may be left empty.
  engine::Ref<engine::GameObject> copyrightText;
  /// Seconds the banner stays up, counted down in whole seconds (3.5 ends after 4 s). The
  /// countdown consumes it: it reads 0 once the banner's time is up.
  float splashBannerDuration = 3.5f;
  /// Video time, in seconds, after which the copyright line joins the video.
  float thresholdTimeToShowCopyrightTextDuringAnimation = 1.5f;

  STATE State() const { return state; }
  /// Sets the state and runs its entry actions (OnChangeState). Entering a state again runs
  /// its entry again: the banner starts another countdown; the video stays subscribed once.
  void ChangeState(STATE state);
  /// The entry actions of the current state.
  void OnChangeState();

  /// The video player's end-of-video notification: unsubscribes and reports the splash over.
  /// Also reached with nullptr when there is no playable video to wait for.
  void TitleVideoEnded(engine::VideoPlayer* videoPlayer);

  /// Shows the copyright line when it is set and hidden; hides it when set and shown.
  void DisplayCopyRightText();
  void HideCopyRightText();

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Routine BannerCountdown();
  void ReportCompleted();
  void Unsubscribe();

  STATE state = STATE::INITIALIZE;
  // The player whose end notification is subscribed, so it can be let go exactly once.
  engine::Ref<engine::VideoPlayer> subscribedPlayer;
};

}  // namespace game
