// AutoplayBotScript: a bot that plays Driftwink through the pointer alone, as a player's mouse would.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/flow/PlayManagerScript.h"
#include "game/ui/GameMenuGUIStackManagerScript.h"

namespace engine {
class Camera;
class GameObject;
class Input;
class Runtime;
}  // namespace engine

namespace game {

/// Plays the game only by pushing pointer events (engine::Input::Push, button 0, positions in
/// view fractions) exactly as a mouse would; it reads the scene to decide but never calls into
/// the game. It may live anywhere: it finds the play scene's managers each frame and does
/// nothing until they are there.
///
/// What it does, by play state:
/// - the story on first launch: presses the story's back button;
/// - the ready screen: draws a first line below the middle of the view, which starts a run;
/// - a run: when the hero falls with no line under it, draws a short line below it, sloped so
///   that the bounce carries the hero toward the nearest diamond (or back toward the middle
///   when no diamond is near, or the hero drifts toward a side); taps empty space to jump when
///   a diamond is just above or the hero is about to fall onto the bottom of the field; taps
///   every spiked enemy in view until it bursts, the ones nearest the hero first;
/// - the second-chance offer: accepts on its first death of a run, declines after;
/// - the results screen: presses play again; the pause menu: presses resume.
///
/// One gesture at a time: a line is a press, a short hold past the drag tolerance, a sweep and a
/// release; a tap is a press and a release in the next frames (a jump holds longer: a longer
/// hold jumps higher). Positions of a gesture are kept in world space and converted through the
/// game camera every frame, so the camera following the hero does not bend lines or turn taps
/// into drags. Buttons are pressed at their centres once their screen has finished opening.
class AutoplayBotScript : public engine::Component {
 public:
  /// Tunable behaviour, world units and seconds.
  struct Settings {
    /// Half the length of a drawn line along x.
    float lineHalfWidth = 1.6f;
    /// How far below the hero a new line is drawn (its middle), at least.
    float lineDropBelowHero = 2.2f;
    /// Lines are kept this far inside the view's bottom and sides.
    float viewMargin = 0.6f;
    /// Rise over run of a line at most (about 21 degrees).
    float maxSlope = 0.38f;
    /// Downward speed above which the hero counts as falling.
    float fallingSpeed = 0.5f;
    /// A line counts as under the hero when it passes within this many units below it.
    float lineLookDown = 7.0f;
    /// A diamond this close above the hero (and this close sideways) is jumped for.
    float jumpForDiamondAbove = 2.6f;
    float jumpForDiamondSideways = 0.9f;
    /// Jump when the hero is within this many units of the field's bottom and falling.
    float jumpAboveBottom = 2.5f;
    /// Frames a jump tap is held (the input manager caps the held time).
    int jumpHoldFrames = 18;
    /// Frames a line's sweep takes.
    int lineSweepFrames = 8;
    /// Frames between two gestures, so every release is seen on its own.
    int restFrames = 2;
    /// Seconds a screen must have been on top (and done opening) before its button is pressed.
    float buttonDelaySeconds = 0.35f;
    /// Seconds to wait on the ready screen before the first line.
    float readyDelaySeconds = 0.5f;
  };

  /// What the bot has done since it was made; for tests, the benchmark and the survival script.
  struct Stats {
    int linesDrawn = 0;
    int jumps = 0;
    int enemyTaps = 0;
    int buttonsPressed = 0;
    int secondChancesAccepted = 0;
    int secondChancesDeclined = 0;
    int playAgainPressed = 0;
  };

  Settings settings;

  const Stats& GetStats() const { return stats; }
  /// Whether a gesture is being played out (pointer held or about to be).
  bool Busy() const { return !pending.empty(); }

  /// Makes a root object "AutoplayBot" holding a bot that survives scene loads.
  static AutoplayBotScript* Create(engine::Runtime& runtime);

  /// Decides and pushes this frame's pointer event; the event applies at the next frame.
  void Update() override;

 private:
  /// One pointer event of a gesture, played one per frame. A step's position is either a
  /// world point (converted through the game camera when played) or a fixed view fraction.
  struct Step {
    engine::InputEvent::Type type = engine::InputEvent::Type::MOVE;
    std::optional<engine::Vec3> world;
    engine::Vec2 fraction;
    bool wait = false;  ///< a frame with no event at all
  };

  void Decide(PlayManagerScript& play);
  void PlayStory();
  void PlayReady(PlayManagerScript& play);
  void PlayRun(PlayManagerScript& play);
  void PlayOffer(PlayManagerScript& play);
  /// Presses the button of the screen on top once the screen has finished opening and has
  /// been there a moment; whether a press was queued.
  bool PressWhenOpen(GUIMenuState screen, const char* button);
  bool ScreenOpen(GUIMenuState screen) const;

  // The run's choices, in order of priority; each queues a gesture and answers true, or
  // leaves everything alone.
  bool TryDrawLine(PlayManagerScript& play, engine::Vec3 hero, engine::Vec3 velocity);
  bool TryJump(PlayManagerScript& play, engine::Vec3 hero, engine::Vec3 velocity);
  bool TryTapEnemy(PlayManagerScript& play, engine::Vec3 hero);
  /// A drawn line's collider straight below the hero (or below where it drifts to).
  bool LineUnder(PlayManagerScript& play, engine::Vec3 hero, engine::Vec3 velocity) const;
  std::optional<engine::Vec3> NearestDiamond(PlayManagerScript& play, engine::Vec3 hero) const;

  void QueueLine(engine::Vec3 from, engine::Vec3 to);
  void QueueTap(engine::Vec3 world, int holdFrames);
  void QueuePress(engine::Vec2 fraction);
  void QueueRest();
  void PlayStep();

  /// World to view fractions through the game camera; nullopt without a camera.
  std::optional<engine::Vec2> ToFraction(engine::Vec3 world) const;
  bool InsideView(engine::Vec2 fraction, float margin = 0.02f) const;
  /// Inside the view and not on (or right next to) the interface's marked elements, which
  /// would swallow the touch.
  bool ClearOfInterface(PlayManagerScript& play, engine::Vec2 fraction) const;
  /// Nothing of the world at or around the point, so a tap there hits nothing.
  bool EmptyAt(engine::Vec3 world) const;
  /// The button's centre in view fractions while it is shown.
  std::optional<engine::Vec2> ButtonCentre(engine::GameObject* button) const;

  PlayManagerScript* FindPlayManager();
  const GameMenuGUIStackManagerScript* MenuStack() const;
  /// The camera touches are converted with.
  engine::Camera* GameCamera() const;
  engine::Input* PointerInput() const;

  Stats stats;
  std::deque<Step> pending;
  engine::Vec2 lastFraction{0.5f, 0.5f};
  engine::Ref<PlayManagerScript> playManager;
  engine::Ref<GameMenuGUIStackManagerScript> menuStack;
  PlayManagerScript::PLAY_STATE lastState = PlayManagerScript::PLAY_STATE::PLAYING_INTRO;
  // The screen on top and since when (unscaled seconds), to press only once it is settled.
  std::optional<GUIMenuState> topScreen;
  double topSince = 0.0;
  double readySince = -1.0;
  double storySince = -1.0;
  // Taps given to each enemy, so that a bursting one is not tapped again.
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> enemyTaps;
  // Read from the hero and the world each frame of a run.
  float heroRadius = 0.45f;
  float gravity = -9.81f;
};

}  // namespace game
