// HeroScript: the hero ball's jumps on empty taps, its shield deflection, its death and its second chance.
#pragma once

#include <cstdint>
#include <string_view>

#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/GuiManagerInterface.h"

namespace engine {
class Animator;
class Collider;
class GameObject;
class RigidBody;
struct Collision;
}  // namespace engine

namespace game {

class CleanInputManagerScript;
class HeroAnimationManagerScript;
class InputManagerScript;
class MyTouchEventInfo;

/// The ball the player keeps alive. Landing and bouncing on drawn lines is left entirely to the
/// physics (its collider's bouncy material); this component only makes it jump on taps that
/// hit nothing, pushes it off an enemy while a shield holds, kills it on any other contact with
/// an "Enemy"-tagged collider, and drives its animation controller.
///
/// Lives on the hero's root object beside its RigidBody; a child carries the Animator and the
/// HeroAnimationManagerScript. One hero exists per run; the play manager makes it from its
/// hero template and destroys it at the end of the run.
class HeroScript : public engine::Component {
 public:
  /// Whether `object` is the hero or one of its parts: the hero's colliders may sit on children
  /// of its tagged body. Diamonds and power-ups ask this of whatever touched them.
  static bool BelongsToHero(const engine::GameObject& object);

  enum class HERO_STATE : std::int32_t {
    NONE = 0,           ///< just made; entering it subscribes to touches and moves on to ALIVE
    DEAD = 1,           ///< lost; stays until a second chance respawns it
    ALIVE = 2,          ///< playing; the only state whose power-up looks follow the gauge
    JUMP = 3,           ///< starts a jump and falls back to ALIVE at once
    RE_INCARNATED = 4,  ///< declared for completeness; nothing enters it
  };

  /// The hero's animation controller (on the child); may be absent, and death then simply
  /// deactivates the hero.
  engine::Ref<engine::Animator> animator;
  /// The child component that answers the controller's animation events.
  engine::Ref<HeroAnimationManagerScript> animationManager;
  /// Listen to the InputManagerScript on `localInputManager` (the tutorial's scripted input)
  /// instead of the play scene's input manager. Without that object the hero never jumps.
  bool useLocalInputManager = false;
  engine::Ref<engine::GameObject> localInputManager;
  /// Strength of the push away from an enemy while shielded (times the physics step).
  float shieldDeflectionForce = 15.0f;
  /// Jump strength and direction; x and y are used.
  engine::Vec3 jumpUpVector{0.0f, 45.0f, 0.0f};
  /// Speed along jumpUpVector's direction that every tap jump starts from, however short the
  /// tap, so that a quick click already lifts the hero; the hold's velocity changes add to it.
  float jumpTapSpeed = 0.0f;
  /// How long the jumping tap was held, seconds; 0 when no jump is pending.
  float jumpTapTime = 0.0f;
  /// Behave as if a shield were always up (the tutorial's hero, tests).
  bool mimicPowerUpShield = false;

  HERO_STATE CurrentHeroState() const { return currentHeroState; }
  /// Stores the state without running its actions.
  void SetCurrentHeroState(HERO_STATE state) { currentHeroState = state; }

  /// Stores the state, then runs its actions:
  /// - NONE: subscribes TouchEvent to the touch source (the local InputManagerScript, or the
  ///   play manager's CleanInputManagerScript; none when it is missing), then ALIVE;
  /// - ALIVE: jumpTapTime := 0;
  /// - JUMP: the jump sound, the Jump routine (which reads jumpTapTime at once), then ALIVE;
  /// - DEAD: the death sound; the play manager's OnGameOver when it has handlers, otherwise
  ///   (no run listening) the tutorial is told and the hero's object deactivated; then the
  ///   animator's "die", or without an animator the play manager's CurrentHero deactivated.
  void ChangeState(HERO_STATE state);

  /// The touch handler: a TAP that hit nothing, on an active and enabled hero that is not
  /// dead, records the tap's held time and jumps. Taps on anything tagged never jump.
  void TouchEvent(const MyTouchEventInfo& info);

  /// Second chance granted: the hero's hidden parts come back and its respawn look plays.
  /// The play manager has already put it at the origin, frozen.
  void ReShow();
  /// Second-chance countdown over: the body moves again and the hero is ALIVE.
  void ReSpawn();
  /// A jump without touching jumpTapTime, for scenes and animation events to bind to.
  void JumpInTutorial();
  void ResetTapTimer() { jumpTapTime = 0.0f; }
  /// Turns the animator's "magnetpowerup" look on when it is off.
  void OnMagnetPowerUpActive();
  /// Sets the animator's bool `animationKey` to the GUI manager's answer for `type`, when the
  /// two differ. Nothing without an animator.
  void CheckForPowerUpStatus(GuiManagerInterface::POWERUP_TYPE type, std::string_view animationKey);

  /// The jump: the vertical velocity is cancelled and, within the tap's frame, velocity changes
  /// of jumpUpVector × (1 − s/T) × dt are added for s = 0, dt, 2dt... while s < T (T the tap
  /// time, dt the frame time), so the next physics step applies their sum: a longer tap jumps
  /// higher. Any tap longer than 0 s adds jumpTapSpeed along jumpUpVector's direction on top;
  /// a tap of 0 s only stops the vertical motion. Then waits a frame and ends.
  engine::Routine Jump();

  /// Whether the hero counts as shielded right now (mimicPowerUpShield, or the gauge holds a
  /// shield unit according to the GUI manager).
  bool IsShielded() const;

  /// Sets the animator's "spawn" whenever the hero appears.
  void OnEnable() override;
  /// ChangeState(NONE), once.
  void Start() override;
  /// While ALIVE and the GUI manager answers power-up queries: the magnet, then the shield look.
  void Update() override;
  /// Contacts with "Enemy"-tagged colliders, solid or trigger alike (a trigger's centre stands
  /// in for the contact point); a dead hero ignores them. Shielded: pushed away along the line
  /// from the contact through its centre by shieldDeflectionForce × the physics step, the
  /// lifetime shield count goes up (its first use reports an achievement) and the GUI manager's
  /// OnUsedUpAPowerUp(SHIELD) spends one unit. Otherwise it dies.
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  /// Leaves the touch source it subscribed to.
  void OnDestroy() override;

 protected:
  // Hooks for heroes that play without a run (the tutorial's): what dying and touching an
  // enemy do.
  /// Shield or death for a touch of `other` at world point `contactPoint`.
  virtual void OnEnemyContact(engine::GameObject& other, engine::Vec3 contactPoint);
  /// The entry action of DEAD.
  virtual void Die();
  engine::RigidBody* Body() const;
  /// No run is listening (a scene over the play scene): tells its manager, if it has one.
  void TellTutorialHeroDied();

 private:
  void Deflect(engine::Vec3 contactPoint);
  void SubscribeToTouches();
  void UnsubscribeFromTouches();

  // Calls out to the audio manager, the game services and the tutorial, each skipped while its
  // receiver is missing.
  void PlayJumpSound();
  void PlayDieSound();
  void ReportShieldedMeAchievement();

  HERO_STATE currentHeroState = HERO_STATE::NONE;
  bool subscribed = false;
  engine::Ref<CleanInputManagerScript> cleanTouchSource;
  engine::Ref<InputManagerScript> localTouchSource;
};

}  // namespace game
