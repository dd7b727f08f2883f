// DiamondScriptSimulation: the tutorial's diamond: the live diamond's drift and catch, a plain lifetime and five states.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/Vec2.h"
#include "game/play/diamonds/DiamondWobble.h"

namespace game {

/// On the diamond's own object (a trigger collider beside it). What differs from DiamondScript:
/// the lifetime timeForDecay is a plain setting; the drift's speed and range are L/M of
/// maxMoveSpeed and maxDistanceFromOrigin (L the play scene's difficulty level, M its maximum),
/// so with no run under the tutorial (L = 0) the diamond stands still; there is no blinking
/// and no animation; the magnet pulls the diamond's own object; a decayed or caught diamond
/// takes its parent along when isParented is set. The drift itself is DiamondWobble's, the same
/// as a live diamond's.
///
///   INITIALIZING (set-up) -> ALIVE (life counted down in whole seconds) -> DECAYED (the enemy
///   manager hears of it) or CAUGHT_BY_HERO (the play manager hears of it) -> DESTROYED.
class DiamondScriptSimulation : public engine::Component {
 public:
  enum class STATE : std::int32_t {
    INITIALIZING = 0,
    ALIVE = 1,
    CAUGHT_BY_HERO = 2,
    DECAYED = 3,
    DESTROYED = 4,
  };

  /// Seconds of life once ALIVE.
  float timeForDecay = 10.0f;
  /// Length of the neighbour probes, world units.
  float minAllowedDistanceFromNeighbour = 0.8f;
  /// The magnet pulls the diamond while the hero is closer than this (world units)...
  float minMagnetAttractionDistance = 2.5f;
  /// ...at this speed, world units per second.
  float magnetAttractionForce = 5.0f;
  /// Destroy the parent object rather than the diamond's own.
  bool isParented = false;
  /// The drift's step (world units per physics step) and range at the highest difficulty.
  float maxMoveSpeed = 0.01f;
  float maxDistanceFromOrigin = 2.0f;

  STATE CurrentState() const { return currentState; }
  /// Seconds of life left, in whole-second steps.
  float TimeElapsed() const { return timeElapsed; }
  const DiamondWobble& Wobble() const { return wobble; }

  /// Stores the state and runs its entry action.
  void ChangeState(STATE state);

  /// INITIALIZING.
  void Start() override;
  /// While ALIVE and the play manager says the game is not paused: drift, magnet, decay.
  void FixedUpdate() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HeroTouched(const engine::GameObject& other);
  void Attract();

  STATE currentState = STATE::INITIALIZING;
  float timeElapsed = 0.0f;
  DiamondWobble wobble;
};

}  // namespace game
