// DiamondScript: one diamond's life: its wobble, the magnet's pull, its blinking decay and its catch.
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "game/play/common/PickupLifetime.h"
#include "game/play/diamonds/DiamondWobble.h"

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
/// The probes and the wobble are DiamondWobble's, shared with the tutorial's diamonds.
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
  bool MoveVertical() const { return wobble.moveVertical; }
  bool MoveHorizontal() const { return wobble.moveHorizontal; }
  bool ShouldMoveUp() const { return wobble.shouldMoveUp; }
  bool ShouldMoveDown() const { return wobble.shouldMoveDown; }
  bool ShouldMoveLeft() const { return wobble.shouldMoveLeft; }
  bool ShouldMoveRight() const { return wobble.shouldMoveRight; }
  engine::Vec2 OriginPoint() const { return wobble.originPoint; }
  float CurrentMoveSpeed() const { return wobble.currentMoveSpeed; }
  float CurrentMaxDistance() const { return wobble.currentMaxDistance; }

  /// Every time the object becomes active the root's controller gets "spawn".
  void OnEnable() override;
  void Start() override;
  void FixedUpdate() override;
  void OnDestroy() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HeroTouched(const engine::GameObject& other);
  engine::GameObject& Root();
  void SetTrigger(const char* trigger);
  /// The pull sound is shared by every diamond: each one asks for it while it is pulled and
  /// lets it go once, when its own pull ends (out of range, magnet over, caught or gone).
  void SetMagnetSound(bool attracting);

  STATE currentState = STATE::INITIALIZING;
  bool pulled = false;
  float timeForDecay = 0.0f;
  float timeElapsed = 0.0f;
  DiamondWobble wobble;
  /// The renderers that blink: the diamond's own and its glint's.
  std::vector<engine::Ref<engine::Renderer>> currentMeshRenderers;
  bool isBlinking = false;
};

}  // namespace game
