// PlayHudMenuAnimationHandleScript: drives the play HUD's opening and drawing animations.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "game/play/common/GuiManagerInterface.h"

namespace game {

/// On the HUD screen object. The HUD's clips end their opening and drawing animations with an
/// animation event named kAnimationEventFunction whose int parameter is a
/// PLAY_HUD_MENU_ANIMATION_STATES value; the line manager sends DRAWING_STARTED and
/// DRAWING_STOPPED when the player starts and stops a line.
///
/// Drawing events that arrive before the HUD has finished opening (each time it becomes active)
/// are ignored. The "opened" bool is never set back to false.
class PlayHudMenuAnimationHandleScript : public engine::Component {
 public:
  /// Declared with the GUI manager's interface, through which the line manager reports them.
  using PLAY_HUD_MENU_ANIMATION_STATES = GuiManagerInterface::PLAY_HUD_MENU_ANIMATION_STATES;

  /// The name of the animation event that reaches HandleAnimationEvents.
  static constexpr const char* kAnimationEventFunction = "HandleAnimationEvents";

  /// The HUD's animator; when left empty, the Animator on this object.
  engine::Ref<engine::Animator> animator;

  bool OpenCompleted() const { return openCompleted; }

  /// OPEN_COMPLETED sets "opened"; once opened, DRAWING_STARTED sets "drawingstarted",
  /// START_DRAWING_ANIMATION_COMPLETED sets "inkbeingused", DRAWING_STOPPED clears "inkbeingused"
  /// then "drawingstarted", STOP_DRAWING_ANIMATION_COMPLETED clears "drawingstarted".
  void HandleAnimationEvents(PLAY_HUD_MENU_ANIMATION_STATES state);

  void OnEnable() override;
  void OnDestroy() override;

 private:
  engine::Animator* HudAnimator() const;
  void OnAnimatorEvent(const engine::AnimationEvent& event);

  bool openCompleted = false;
  engine::Ref<engine::Animator> listenedAnimator;
};

}  // namespace game
