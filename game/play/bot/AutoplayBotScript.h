// AutoplayBotScript: a bot that plays Driftwink through the pointer alone, as a player's mouse would.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "engine/input/InputEvent.h"
#include "engine/runtime/Random.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/bot/PointerBotScript.h"

namespace engine {
class Camera;
class GameObject;
class Input;
class Runtime;
}  // namespace engine

namespace game {

/// The expert: a bot (PointerBotScript) that plays as well as a practised player, looking
/// ahead at where the follow camera will be.
///
/// What it does, by play state:
/// - the story on first launch: presses the story's back button;
/// - the ready screen: draws a first line below the middle of the view, which starts a run;
/// - a run, in order of need: an upright guard line between the hero and a side wall it is
///   heading for (or a flat one under the top it is rising into); when the hero falls with no
///   line under it, or sits low in the field with none close below, a short line below it,
///   sloped so that the bounce carries it toward the nearest diamond clear of the walls (else
///   back toward the middle); a tap on empty space to jump when the hero rests on a line, a
///   diamond is just above, or the bottom is near with nothing to land on; taps on the spiked
///   enemy nearest the hero until it bursts;
/// - the second-chance offer: accepts on its first death of a run, declines after;
/// - the results screen: presses play again; the pause menu: presses resume.
///
/// It is not flawless on purpose: now and then, more often as a run goes on, it looks away for
/// a moment (Settings::lapsesPerMinute), so runs end as a player's do. The lapses come from its
/// own random stream, seeded from the game's, so a seeded game plays the same every time.
///
/// One gesture at a time: a line is a press, a short hold past the drag tolerance, a sweep and a
/// release; a tap is a press and a release in the next frames (a jump holds longer: a longer
/// hold jumps higher). A gesture is aimed in the world when it is chosen and played on the
/// screen: each of its points becomes, once, the view fraction where the aimed world point will
/// be when the finger gets there, looking ahead as the follow camera keeps up with the falling
/// hero. A tap holds one screen point, as a player's still finger does, chosen so that it is
/// released over the spot it aimed at. Buttons are pressed at their centres once their screen
/// has finished opening.
class AutoplayBotScript : public PointerBotScript {
 public:
  /// Tunable behaviour, world units and seconds.
  struct Settings {
    /// Half the length of a drawn line along x.
    float lineHalfWidth = 1.6f;
    /// A new line's middle is at least this far below the hero (deeper under a fast fall).
    float minLineDrop = 1.2f;
    /// Lines stay this far inside the view's bottom and sides, and this far above the
    /// field's bottom.
    float viewMargin = 0.6f;
    float floorAboveBottom = 1.6f;
    /// The hero is aimed at least this far inside the view's sides (the walls kill).
    float sideMargin = 1.4f;
    /// How far the walls' teeth reach into the field.
    float wallReach = 0.3f;
    /// A hero this many seconds (at its sideways speed) from a side wall gets an upright guard
    /// line, this far inside the deadly line and this tall either way of where it will be.
    float wallWarningSeconds = 0.9f;
    float guardInsideWall = 0.5f;
    float guardHalfHeight = 1.6f;
    /// How far a guard line's ends sit either side of upright.
    float guardLean = 0.45f;
    /// Rise over run of a line at most (about 21 degrees).
    float maxSlope = 0.38f;
    /// Sideways speed a bounce is aimed to give at most.
    float maxSidewaysSpeed = 3.5f;
    /// The hero's restitution on lines, for aiming bounces.
    float bounciness = 0.75f;
    /// Downward speed above which the hero counts as falling.
    float fallingSpeed = 0.5f;
    /// No line is drawn while the hero rises faster than this.
    float drawWhileRisingBelow = 2.0f;
    /// Higher in the field, a line within this far below the hero will catch it.
    float lineLookDown = 7.0f;
    /// Below this height a line is wanted within climbLookDown of the hero, so that it
    /// climbs back toward the middle.
    float climbBelowY = -2.0f;
    float climbLookDown = 2.6f;
    /// Vertical speed below which a hero on a line counts as resting, and jumps.
    float restingSpeed = 1.5f;
    /// No jumps above this height (the top of the field kills too).
    float jumpBelowY = 4.0f;
    /// A diamond this close above the hero (and this close sideways) is jumped for.
    float jumpForDiamondAbove = 2.6f;
    float jumpForDiamondSideways = 0.9f;
    /// Jump when the hero is within this many units of the field's bottom and falling.
    float jumpAboveBottom = 3.0f;
    /// Moments of inattention: on average this many a minute at the start of a run, each this
    /// long, during which it does nothing for the hero; once more as often for every
    /// fatigueSeconds the run has lasted. A player's runs end; so do the bot's. 0: never.
    float lapsesPerMinute = 3.0f;
    float lapseSeconds = 2.0f;
    float fatigueSeconds = 60.0f;
    /// Frames a jump tap is held (the input manager caps the held time).
    int jumpHoldFrames = 18;
    /// Frames a line's sweep takes.
    int lineSweepFrames = 6;
  };

  Settings settings;

  /// Makes a root object "AutoplayBot" holding a bot that survives scene loads.
  static AutoplayBotScript* Create(engine::Runtime& runtime);

  void Start() override;

 protected:
  void BeforeDecide() override { followedHero.reset(); }
  void PlayReady(PlayManagerInterface& play) override;
  void PlayRun(PlayManagerInterface& play) override;
  void PlayOffer(PlayManagerInterface& play) override;

 private:
  // The run's choices, in order of priority; each queues a gesture and answers true, or
  // leaves everything alone.
  bool TryWallGuard(PlayManagerInterface& play, engine::Vec3 hero, engine::Vec3 velocity);
  bool TryDrawLine(PlayManagerInterface& play, engine::Vec3 hero, engine::Vec3 velocity, std::optional<float> below);
  bool TryJump(PlayManagerInterface& play, engine::Vec3 hero, engine::Vec3 velocity, std::optional<float> below);
  bool TryTapEnemy(PlayManagerInterface& play, engine::Vec3 hero);
  /// How far below the hero's middle the nearest drawn line is, straight down or below where
  /// it drifts to, within lineLookDown.
  std::optional<float> LineBelow(PlayManagerInterface& play, engine::Vec3 hero, engine::Vec3 velocity) const;
  /// A drawn line within `distance` of the hero toward `side` (+1 right, -1 left).
  bool LineBeside(PlayManagerInterface& play, engine::Vec3 hero, float side, float distance) const;
  std::optional<engine::Vec3> NearestDiamond(PlayManagerInterface& play, engine::Vec3 hero) const;

  /// Aimed at world points, queued as view fractions (PressAt; nothing without a camera).
  void QueueLine(engine::Vec3 from, engine::Vec3 to);
  void QueueTap(engine::Vec3 world, int holdFrames);

  /// Where `world` will be in view fractions `framesAhead` frames from now, once the follow
  /// camera has moved as the run's hero is expected to (falling freely, within the field).
  std::optional<engine::Vec2> PressAt(engine::Vec3 world, int framesAhead) const;
  /// How far up the follow camera will have moved `framesAhead` frames from now; 0 outside a run.
  float CameraRiseAfter(int framesAhead) const;

  // Taps given to each enemy, so that a bursting one is not tapped again.
  std::vector<std::pair<engine::Ref<engine::GameObject>, int>> enemyTaps;
  // Read from the hero and the world each frame of a run.
  float heroRadius = 0.45f;
  float gravity = -9.81f;
  engine::Random lapses;
  double lapseUntil = -1.0;
  engine::Ref<engine::GameObject> runHero;
  double runStart = 0.0;
  // The run's hero as read this frame, which the follow camera keeps up with; none outside a run.
  std::optional<engine::Vec3> followedHero;
  engine::Vec3 followedVelocity;
};

}  // namespace game
