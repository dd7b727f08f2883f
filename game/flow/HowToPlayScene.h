// HowToPlayScene: the how-to-play tutorial, a scripted little game shown over the play scene.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

/// Names of the tutorial scene's objects, for tests and the timeline.
struct HowToPlaySceneNames {
  static constexpr const char* kManager = "HowToPlaySceneManager";
  static constexpr const char* kLineSimulator = "HowToPlayLineSimulator";
  static constexpr const char* kHands = "TutorialHands";
  static constexpr const char* kNormalHand = "NormalHand";
  static constexpr const char* kTouchDragHand = "TouchDragHand";
  static constexpr const char* kTappedHand = "TappedHand";
  static constexpr const char* kDescription = "RulesPanel";
  static constexpr const char* kBackButton = "BackButton";
  static constexpr const char* kCaption = "Caption";
};

/// Registers "HowToPlayScene": its own camera (drawing the overlay-scene layer over the night
/// backdrop), the three paths "DRAW_FIRST_LINE", "DRAW_SECOND_LINE" and "DRAW_THIRD_LINE", the
/// simulated input, line manager and hero, a few diamonds and a spiked ball, the three hands,
/// the scene manager with its timeline of steps (from the tuning file's tutorial section), and
/// a canvas with a caption, a back button and the rules panel shown after the hero's death.
/// The back button and Escape (the play scene's back handling) leave through the GUI manager.
void RegisterHowToPlayScene(engine::SceneManager& scenes);

}  // namespace game
