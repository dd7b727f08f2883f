// PointerBotScript: what every bot shares: pointer gestures played a frame at a time, the menus, and reading the scene.
#pragma once

#include <deque>
#include <optional>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"

namespace engine {
class Camera;
class GameObject;
class Input;
}  // namespace engine

namespace game {

/// A bot plays only by pushing pointer events (engine::Input::Push, button 0, positions in view
/// fractions) exactly as a mouse would; it reads the scene to decide but never calls into the
/// game. It may live anywhere: it finds the play manager once the play scene is there and does
/// nothing until then.
///
/// This base plays one queued gesture at a time, a step a frame, and takes care of what all
/// bots do alike: it leaves the story of the first launch with its back button, presses play
/// again on the results screen and resume on the pause menu. The ready screen, the run and
/// the second-chance offer are each bot's own (PlayReady, PlayRun, PlayOffer).
class PointerBotScript : public engine::Component {
 public:
  /// How the menus are played, seconds and frames.
  struct Pacing {
    /// Seconds a screen must have been on top (and done opening) before its button is pressed.
    float buttonDelaySeconds = 0.35f;
    /// Seconds to wait on the ready screen before the first line.
    float readyDelaySeconds = 0.5f;
    /// Frames between two gestures, so every release is seen on its own.
    int restFrames = 2;
  };

  /// What the bot has done since it was made, for tests and the benchmark.
  struct Stats {
    int linesDrawn = 0;
    int jumps = 0;
    int enemyTaps = 0;
    int buttonsPressed = 0;
    int secondChancesAccepted = 0;
    int secondChancesDeclined = 0;
    int playAgainPressed = 0;
    int lapses = 0;
  };

  Pacing pacing;

  const Stats& GetStats() const { return stats; }
  /// Whether a gesture is being played out (pointer held or about to be).
  bool Busy() const { return !pending.empty(); }

  /// Observes, then plays this frame's step of the gesture under way or decides on the next;
  /// the event pushed applies at the next frame.
  void Update() override;

 protected:
  using PLAY_STATE = PlayManagerInterface::PLAY_STATE;

  /// One pointer event of a gesture, played one per frame, at a view fraction.
  struct Step {
    engine::InputEvent::Type type = engine::InputEvent::Type::MOVE;
    engine::Vec2 fraction;
    bool wait = false;  ///< a frame with no event at all
  };

  /// Every frame, busy or not, before anything else.
  virtual void Observe(PlayManagerInterface& /*play*/) {}
  /// At the start of each decision.
  virtual void BeforeDecide() {}
  virtual void PlayReady(PlayManagerInterface& play) = 0;
  virtual void PlayRun(PlayManagerInterface& play) = 0;
  virtual void PlayOffer(PlayManagerInterface& play) = 0;

  /// Presses the button of the screen on top once the screen has finished opening and has
  /// been there a moment; whether a press was queued.
  bool PressWhenOpen(GUIMenuState screen, const char* button);
  bool ScreenOpen(GUIMenuState screen) const;

  /// A press and a release at `fraction`, then the rest.
  void QueuePress(engine::Vec2 fraction);
  void QueueRest();

  /// World to view fractions through the game camera as it is now; nullopt without a camera.
  std::optional<engine::Vec2> ToFraction(engine::Vec3 world) const;
  bool InsideView(engine::Vec2 fraction, float margin = 0.02f) const;
  /// Inside the view and not on (or right next to) the interface's marked elements, which
  /// would swallow the touch.
  bool ClearOfInterface(PlayManagerInterface& play, engine::Vec2 fraction) const;
  /// Nothing of the world at or around the point, so a tap there hits nothing.
  bool EmptyAt(engine::Vec3 world) const;
  /// The button's centre in view fractions while it is shown.
  std::optional<engine::Vec2> ButtonCentre(engine::GameObject* button) const;

  const GameMenuGUIStackManagerScript* MenuStack() const;
  /// The camera touches are converted with, as of this frame's start.
  engine::Camera* GameCamera() const;
  engine::Input* PointerInput() const;

  static bool HasAncestor(const engine::GameObject* object, const engine::GameObject* ancestor);
  /// Every active object tagged `tag` in the two levels under `root` (a manager's items and
  /// their parts), depth-first.
  static void CollectTagged(const engine::GameObject* root, const char* tag, std::vector<engine::GameObject*>& out,
                            int depth = 2);

  // A press lands on the interface's buttons only with this much room around the point.
  static constexpr float kTapClearance = 0.35f;

  Stats stats;
  std::deque<Step> pending;
  engine::Ref<PlayManagerInterface> playManager;
  // The screen on top and since when (unscaled seconds), to press only once it is settled.
  std::optional<GUIMenuState> topScreen;
  double topSince = 0.0;
  double readySince = -1.0;

 private:
  void Decide(PlayManagerInterface& play);
  void PlayStory();
  void PlayStep();
  PlayManagerInterface* FindPlayManager();

  mutable engine::Camera* frameCamera = nullptr;  // valid during Update only
  mutable bool cameraLooked = false;
  PLAY_STATE lastState = PLAY_STATE::PLAYING_INTRO;
  double storySince = -1.0;
};

}  // namespace game
