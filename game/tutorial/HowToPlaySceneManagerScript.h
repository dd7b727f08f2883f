// HowToPlaySceneManagerScript: the tutorial's step sequence, called by name from the scene's timeline.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/TutorialSceneInterface.h"

namespace game {

class HowToPlayLineSimulatorScript;

/// The order and timing of the steps are the scene's (its timeline calls AnimationStateChange);
/// only the first line starts by itself. A step does not wait for the one before. When the
/// tutorial's hero dies (OnHeroDead), the still rules panel appears after
/// staticDescriptionViewWaitForUnHideTime seconds and stays until the scene closes; the scene
/// is closed only by its back control, through the GUI manager.
///
/// The tutorial always runs at normal speed: the time scale is set to 1 as it wakes, even over
/// a paused game (the play manager puts the paused game's scale back when the tutorial closes).
class HowToPlaySceneManagerScript : public engine::Component, public TutorialSceneInterface {
 public:
  enum class STATE : std::int32_t {
    INITIALIZE = 0,
    DRAW_FIRST_LINE = 1,
    MAKE_FIRST_JUMP = 2,
    DRAW_SECOND_LINE = 3,
    DRAW_THIRD_LINE = 4,
    MAKE_SECOND_JUMP = 5,
  };

  engine::Ref<HowToPlayLineSimulatorScript> lineSimulator;
  /// The still panel explaining the game; hidden at start.
  engine::Ref<engine::GameObject> staticDescription;
  /// Seconds of game time from the hero's death to the panel.
  float staticDescriptionViewWaitForUnHideTime = 1.2f;

  STATE State() const { return state; }

  /// Sets the state and runs its entry action: INITIALIZE listens for the hero's death, hides
  /// the panel and goes on to DRAW_FIRST_LINE; each step hands its action to the line
  /// simulator (when there is one).
  void ChangeState(STATE next);
  /// A step by its name: "DRAW_FIRST_LINE", "MAKE_FIRST_JUMP", "DRAW_SECOND_LINE",
  /// "DRAW_THIRD_LINE", "MAKE_SECOND_JUMP" set that state; "MAKE_A_JUMP" makes a jump and leaves
  /// the state as it is; anything else is ignored.
  void AnimationStateChange(std::string_view step);
  /// The back control: the GUI manager closes the tutorial (nothing without one).
  void OnBackPressed();

  /// Time scale 1.
  void Awake() override;
  /// INITIALIZE.
  void Start() override;
  void OnDestroy() override;

 private:
  void HeroDead(engine::Vec3 position);
  engine::Routine ShowDescriptionLater();

  STATE state = STATE::INITIALIZE;
};

}  // namespace game
