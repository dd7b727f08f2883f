// RelifeUiScript: the second-chance offer: a quote, a draining timer ring, and its timeout.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"

namespace game {

/// On the second-chance screen. Each time it becomes active it refills the timer and shows one
/// quotation with its own author (MyConstants' parallel lists, one random index).
///
/// While the screen is open the ring drains by the fixed physics step times `speed` once per
/// drawn frame (not by the frame's duration), so the offer lasts waitTime / (speed x fixed step)
/// frames; when it runs out the GUI manager's OnGameOverConfirmedButtonPress is called and the
/// timer refills. Once the menu stack closes the screen (the offer accepted, declined or timed
/// out) the timer stands still, so a pending ad is never overtaken by a timeout while the close
/// animation plays.
///
/// The open animation ends with an animation event named kAnimationEventFunction whose int
/// parameter is an ANIMATION_STATES value.
class RelifeUiScript : public engine::Component {
 public:
  enum class ANIMATION_STATES : std::int32_t { OPEN_ANIMATION_OVER = 0 };

  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// A radial-fill image: 1 full, 0 empty.
  engine::Ref<engine::UIImage> timerImage;
  engine::Ref<engine::UIText> quoteText;
  engine::Ref<engine::UIText> quoteAuthorText;
  /// Seconds of the offer at speed 1, counted in fixed steps.
  float waitTime = 5.0f;
  /// Multiplier of the drain.
  float speed = 1.0f;

  float CurrentWaitTime() const { return currentWaitTime; }
  /// The index of the quotation shown, -1 before the first opening.
  int QuoteIndex() const { return quoteIndex; }

  /// OPEN_ANIMATION_OVER sets the animator's "loopedidle" trigger; other values do nothing.
  void HandleAnimationEvents(ANIMATION_STATES state);

  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  engine::Animator* ScreenAnimator() const;
  /// The menu stack has closed this screen ("open" false) and its close animation is playing.
  bool Closing() const;
  void ShowRandomQuote();
  void OnAnimatorEvent(const engine::AnimationEvent& event);

  float currentWaitTime = 0.0f;
  int quoteIndex = -1;
  engine::Ref<engine::Animator> listenedAnimator;
};

}  // namespace game
