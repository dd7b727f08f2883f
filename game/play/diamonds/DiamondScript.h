// DiamondScript: one diamond's life: its wobble, the magnet's pull, its blinking decay and its catch.
#pragma once

#include <initializer_list>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "game/play/common/PickupLifetime.h"

namespace engine {
class Animator;
class Renderer;
}  // namespace engine

namespace game {

/// On the diamond's own object (the child of the diamond's root, with the trigger collider and
/// the renderer); the wobble and the magnet move the root, so the root's expiry or burst plays
/// where the diamond was.
///
/// Life: set up on its first step (INITIALIZING: the free directions are probed and a wobble
/// axis chosen); on the first physics step the game is not paused it becomes ALIVE with
/// `timeForDecay` from its curve, counted down in whole seconds of game time. Each step while
/// ALIVE: the wobble (none at difficulty 0), the magnet's pull while that power-up is on,
/// blinking (the renderers toggled every 0.1 s) once one second or less is left, and at 0 the
/// decay: the enemy manager hears of the position, the root gets "expire" and this object goes.
/// Touching the hero in any state catches it instead: the play manager's OnHeroCaughtADiamond,
/// the root gets "destroy" and this object goes.
///
/// A probe is *blocked* when anything along it, not counting objects at exactly this diamond's
/// position, is a collider whose object is not tagged "Hero".
class DiamondScript : public engine::Component {
 public:
  using STATE = PickupLifetime::STATE;

  /// Difficulty level -> lifetime in seconds, wobble step in world units per physics step, and
  /// wobble range in world units from the point the diamond was set up at.
  engine::Curve difficutlyTimeForDecayMap;
  engine::Curve difficutlyMoveSpeedMap;
  engine::Curve difficutlyMoveDistanceMap;
  /// Length of the neighbour probes, world units.
  float minAllowedDistanceFromNeighbour = 0.8f;
  /// The magnet pulls diamonds closer to the hero than this (world units)...
  float minMagnetAttractionDistance = 4.0f;
  /// ...at this speed, world units per second.
  float magnetAttractionForce = 10.0f;
  /// The root's controller ("spawn", "move", "destroy", "expire"); may be missing.
  engine::Ref<engine::Animator> animator;

  STATE CurrentState() const { return currentState; }
  /// Does not run the state's entry action.
  void SetCurrentState(STATE state) { currentState = state; }

  /// Stores the state and runs its entry action.
  void ChangeState(STATE state);
  /// The set-up of INITIALIZING.
  void Initialize();
  /// Remembers the root's position as the wobble's origin, probes the eight directions and
  /// picks the axis: both axes free -> a coin toss; else horizontal if left or right is free;
  /// else vertical if up or down is free; else none.
  void DecideMovementDirection();
  /// `timeForDecay` from its curve; above difficulty 0 also one wobble step along the axis.
  void MakeDifficultyAdjustments();
  /// One step of the magnet: pulls the root toward a near hero without overshooting.
  void OnMagnetPowerUpActive();

  /// Direction setters: each sets its flag and clears the opposite one; DoNotMove clears all.
  void MoveUp();
  void MoveDown();
  void MoveLeft();
  void MoveRight();
  void DoNotMove();

  float TimeForDecay() const { return timeForDecay; }
  /// Seconds of life left, in whole-second steps.
  float TimeElapsed() const { return timeElapsed; }
  bool IsBlinking() const { return isBlinking; }
  bool MoveVertical() const { return moveVertical; }
  bool MoveHorizontal() const { return moveHorizontal; }
  bool ShouldMoveUp() const { return shouldMoveUp; }
  bool ShouldMoveDown() const { return shouldMoveDown; }
  bool ShouldMoveLeft() const { return shouldMoveLeft; }
  bool ShouldMoveRight() const { return shouldMoveRight; }
  engine::Vec2 OriginPoint() const { return originPoint; }
  float CurrentMoveSpeed() const { return currentMoveSpeed; }
  float CurrentMaxDistance() const { return currentMaxDistance; }

  /// Every time the object becomes active the root's controller gets "spawn".
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  enum Probe { UP, DOWN, LEFT, RIGHT, UP_RIGHT, DOWN_RIGHT, UP_LEFT, DOWN_LEFT, PROBE_COUNT };

  void HeroTouched(const engine::GameObject& other);
  /// Casts one probe from this object's position and answers whether it is blocked.
  bool CastProbe(Probe probe) const;
  /// Casts the probes and stores their answers.
  void CastProbes(std::initializer_list<Probe> probes);
  void WobbleVertical();
  void WobbleHorizontal();
  /// Moves the root by `delta` and answers whether it is now farther than the range from the
  /// origin.
  bool MoveRootAndCheckRange(engine::Vec2 delta);
  engine::GameObject& Root() const;
  void SetTrigger(const char* trigger);
  /// The pull sound is shared by every diamond: each one asks for it while it is pulled and
  /// lets it go once, when its own pull ends (out of range, magnet over, caught or gone).
  void SetMagnetSound(bool attracting);

  STATE currentState = STATE::INITIALIZING;
  bool pulled = false;
  float timeForDecay = 0.0f;
  float timeElapsed = 0.0f;
  float currentMoveSpeed = 0.0f;
  float currentMaxDistance = 0.0f;
  engine::Vec2 originPoint{};
  bool canMoveUp = false, canMoveDown = false, canMoveLeft = false, canMoveRight = false;
  bool shouldMoveUp = false, shouldMoveDown = false, shouldMoveLeft = false, shouldMoveRight = false;
  bool moveVertical = false, moveHorizontal = false;
  /// Whether the latest probe of each direction was blocked.
  bool rayCastBlocked[PROBE_COUNT] = {};
  /// The renderers that blink: the diamond's own and its glint's.
  std::vector<engine::Ref<engine::Renderer>> currentMeshRenderers;
  bool isBlinking = false;
};

}  // namespace game
