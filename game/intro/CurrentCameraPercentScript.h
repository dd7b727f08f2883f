// CurrentCameraPercentScript: the story camera's zoom and the ending: the drop, the quote, the narrator and the closing image.
#pragma once

#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"

namespace engine {
class Camera;
class TimelinePlayer;
}  // namespace engine

namespace game {

/// Zoom: each physics step the camera's orthographic size eases toward the size its flags ask
/// for (the default one wins, then the first change, then the second), by the fixed step (or
/// the change's own speed × the step when easing back). The timeline sets the flags.
///
/// The timeline's "AnimationEvent" calls: "start" and "stop" switch the `look` component on and
/// off; "stoprotatinghero" runs the ending: the camera drops away for a second, the quote fades
/// in and out, the narrator's image shows, then the closing image, held closingHoldSeconds, and the story
/// asks the GUI manager to leave.
class CurrentCameraPercentScript : public engine::Component {
 public:
  /// Turns the camera toward its target while enabled.
  engine::Ref<engine::Component> look;
  engine::Ref<engine::Camera> puppetCam;
  engine::Ref<engine::GameObject> closeSceneImage;
  /// Carries a QuoteScript.
  engine::Ref<engine::GameObject> quoteTextImage;
  engine::Ref<engine::GameObject> narratorTextImage;
  engine::Ref<engine::GameObject> heroObject;
  /// Whose "AnimationEvent" calls this script hears.
  engine::Ref<engine::TimelinePlayer> animation;

  float defaultCamSize = 8.0f;
  float firstCamSizeChange = 6.0f;
  float firstChangeSpeed = 1.0f;
  float firstChangeChangeBackSpeed = 1.0f;
  float secondCamSizeChange = 10.0f;
  float secondChangeSpeed = 1.0f;
  float secondChangeChangeBackSpeed = 1.0f;

  bool shouldLerpForFirstChange = false;
  bool shouldLerpForSecondChange = false;
  bool shouldLerpForDefaultChange = false;
  bool firstChangeOver = false;
  bool secondChangeOver = false;
  float currentCamSize = 8.0f;
  /// Seconds the closing image is shown before the story hands back (0: at once).
  float closingHoldSeconds = 0.0f;

  /// The ending's timings, seconds.
  static constexpr float kDropSeconds = 1.0f;
  static constexpr float kDropSpeed = 20.0f;  ///< world units per second
  static constexpr float kDropPauseSeconds = 0.01f;
  static constexpr float kQuoteFadeSeconds = 0.1f;
  static constexpr float kQuoteHoldSeconds = 2.0f;
  static constexpr float kAfterQuoteSeconds = 0.2f;
  static constexpr float kNarratorSeconds = 3.6f;

  void AnimationEvent(std::string_view s);
  bool IsEnding() const { return ending.IsRunning(); }

  void Start() override;
  void FixedUpdate() override;

 private:
  engine::Routine Ending();
  void FadeQuote(float alpha, float seconds);

  engine::RoutineHandle ending;
};

}  // namespace game
