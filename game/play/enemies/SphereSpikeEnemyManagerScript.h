// SphereSpikeEnemyManagerScript: one spiked enemy: its hint, the spike growing in, and the taps that burst it.
#pragma once

#include <cstdint>

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Template.h"
#include "engine/runtime/Vec3.h"

namespace game {

class CleanInputManagerScript;
class MyTouchEventInfo;

/// On the root of an enemy. When it first runs it listens to the play scene's touches and
/// places its two children at its own position: the development hint (scaled to a size drawn
/// in [minScaleSize, maxScaleSize] plus extraScaleForHint) and the spike (from scale 0).
///
/// Growth is counted in frames, not seconds: each frame the game is not paused, while the
/// spike's local x scale is below maxScaleSize, the step grows by scaleIncreaseRate and is
/// added to the spike's local scale and to each of its direct children's. With the defaults
/// the spike reaches 0.01 * n(n+1)/2 after n frames (about 0.78 on the 12th) and the 13th
/// frame ends the growth (DEVELOPED_AND_ALIVE); the last step may overshoot maxScaleSize.
///
/// Taps count in every state while the spike exists: a TAP whose tags hold the spike's tag,
/// at an object whose world position is exactly this enemy's, adds one. The
/// tapCountForDestroy-th tap enters DESTROYED, which sets the spike's "destroy" trigger and
/// removes the hint (the burst then removes the spike) or, without a controller, destroys the
/// whole enemy at once; earlier taps set "tap". Taps after DESTROYED keep counting and set
/// "destroy" again.
///
/// Once the spike it made is gone, the enemy removes itself in its next Update, so that
/// nothing of it stays drawn and the enemy manager counts one enemy fewer.
class SphereSpikeEnemyManagerScript : public engine::Component {
 public:
  enum class STATE : std::int32_t {
    INITIALIZING = 0,
    STARTING = 1,
    DEVELOPING = 2,
    DEVELOPED_AND_ALIVE = 3,
    DESTROYED = 4,
  };

  engine::Template developmentHintTemplate;
  engine::Template sphereSpikeTemplate;

  /// Range of the hint's base size; maxScaleSize also ends the spike's growth.
  float minScaleSize = 0.5f;
  float maxScaleSize = 0.7f;
  /// Added to the growth step every frame (local scale units per frame per frame).
  float scaleIncreaseRate = 0.01f;
  float extraScaleForHint = 0.5f;
  int tapCountForDestroy = 3;

  STATE CurrentState() const { return currentState; }
  /// Does not run the state's entry actions.
  void SetCurrentState(STATE state) { currentState = state; }

  engine::GameObject* CurrentDevelopmentHint() const { return currentDevelopmentHint.Get(); }
  engine::GameObject* CurrentSphereSpike() const { return currentSphereSpike.Get(); }
  float DecidedScale() const { return decidedScale; }
  /// The growth step of the last frame.
  float CurrentScale() const { return currentScale; }
  float DecidedRotationAngle() const { return decidedRotationAngle; }
  int NumberOfTimesTapped() const { return numberOfTimesTapped; }

  /// Stores the state and runs its entry action: INITIALIZING initializes and goes on to
  /// STARTING, which makes the hint and the spike and goes on to DEVELOPING; DESTROYED bursts.
  void ChangeState(STATE state);
  /// Listens to the input manager's touches and draws the hint's size.
  void Initialize();
  /// The input manager's touch handler.
  void TouchEvent(const MyTouchEventInfo& info);
  /// A tapped object at world position `origin`; counts only when it is this enemy's position.
  void OnTappedForDestroy(engine::Vec3 origin);

  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  bool IsGamePaused() const;
  void Grow();

  STATE currentState = STATE::INITIALIZING;
  engine::Ref<engine::GameObject> currentDevelopmentHint;
  engine::Ref<engine::GameObject> currentSphereSpike;
  /// Whether a spike was made, so that its going away can be told from there being none.
  bool madeSpike = false;
  /// The input manager listened to, so the handler is taken off that very one.
  engine::Ref<CleanInputManagerScript> listenedInputManager;
  float decidedScale = 0.0f;
  float currentScale = 0.0f;
  float decidedRotationAngle = 0.0f;
  int numberOfTimesTapped = 0;
};

}  // namespace game
