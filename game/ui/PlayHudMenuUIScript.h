// PlayHudMenuUIScript: the play HUD's tap-to-jump hint for beginners and its score-multiplier section.
#pragma once

#include <string>
#include <vector>

#include "game/play/input/CleanInputManagerScript.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace game {

/// On the HUD screen object.
///
/// The hint teaches jumping: with n games played (the play manager counts a game before the HUD
/// opens), it shows for n <= 2. In the first game it goes at the third tap on empty space, in
/// the second at the first; from the third game on it is not shown and the HUD does not listen
/// to touches. Only taps that hit nothing count (the taps that make the hero jump), and the
/// count runs over the HUD's whole life: it is never reset.
///
/// The score-multiplier section is active exactly while the GUI manager answers that the time
/// multiplier power-up is running.
class PlayHudMenuUIScript : public engine::Component {
 public:
  /// Shown while the time multiplier is active; optional.
  engine::Ref<engine::GameObject> scoreMultiplierSection;
  /// The hint's panel; without it the hint rules do nothing.
  engine::Ref<engine::GameObject> tapToJumpHint;
  /// The hint's images and text, shown and hidden with it.
  engine::Ref<engine::GameObject> tapToJumpHintImages;
  engine::Ref<engine::GameObject> tapToJumpHintText;

  /// Taps on empty space counted since the HUD was created.
  int CurrentTapCount() const { return currentTapCount; }

  /// Shows the images (and text); shows the hint for a player of at most two games, otherwise
  /// hides it all (HideTapToJump).
  void ShowTapToJump();
  /// Hides the hint, its images and text (when the hint is set), and stops listening to touches.
  void HideTapToJump();
  /// One classified touch. Counts only a tap whose ray hit no tagged object; then hides the hint
  /// once the rule above says so.
  void TouchEvent(bool isTap, const std::vector<std::string>& tappedTags);

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AttachTouchListener();
  void DetachTouchListener();
  void OnTouch(const MyTouchEventInfo& info);
  bool TimeMultiplierActive() const;

  int currentTapCount = 0;
  // The touch manager listened to, so the handler comes off the same one it went on.
  engine::Ref<CleanInputManagerScript> touchSource;
};

}  // namespace game
