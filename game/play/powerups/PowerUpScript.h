// PowerUpScript: one power-up's life: its lifetime, the last-second blink, the expiry and the catch.
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Curve.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Routine.h"
#include "game/play/common/PickupLifetime.h"
#include "game/play/common/PowerUpInfo.h"

namespace engine {
class Animator;
class GameObject;
class Renderer;
}  // namespace engine

namespace game {

/// On the power-up's item object, below its holder, below the root that carries the animation
/// controller and the kind component (root -> holder -> item). Removing the holder takes the
/// look and the collider away while the root plays the burst or the expiry and then removes
/// itself.
///
/// Life: on its first run the lifetime is read from its curve at the current difficulty level;
/// on the first frame the game is not paused it becomes ALIVE and counts the lifetime down in
/// whole seconds of game time. With one second or less left the renderers blink (toggled every
/// 0.1 s); at 0 it decays: "expire" on the controller and the holder goes. Touching the hero
/// catches it: the GUI manager hears of it (the gauge records it), "destroy" on the controller
/// and the holder goes. Without a controller the whole power-up goes at once.
class PowerUpScript : public engine::Component {
 public:
  using STATE = PickupLifetime::STATE;

  PowerUpInfo powerUpInfo;
  /// Difficulty level -> lifetime in seconds.
  engine::Curve difficultyTimeForDecayMap;
  /// The item sits below a holder object: the holder is what goes when the item does.
  bool isParented = true;
  /// The root's controller ("spawn", "move", "destroy", "expire"); may be missing.
  engine::Ref<engine::Animator> animator;
  /// The renderers that blink before the expiry.
  std::vector<engine::Ref<engine::Renderer>> currentMeshRenderer;

  STATE CurrentState() const { return currentState; }
  /// Does not run the state's entry action.
  void SetCurrentState(STATE state) { currentState = state; }
  float TimeForDecay() const { return timeForDecay; }
  /// Whole seconds of life left.
  float TimeElapsed() const { return timeElapsed; }
  bool IsBlinking() const { return isBlinking; }

  /// Stores the state and runs its entry action.
  void ChangeState(STATE state);
  /// Clears the countdown and the blink, then reads the lifetime.
  void Initialize();
  void EvaluateDifficulty();

  void Start() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  void HeroTouched(const engine::GameObject& other);
  /// The holder when parented, else this object.
  engine::GameObject& Holder() const;

  STATE currentState = STATE::INITIALIZING;
  bool initialized = false;
  float timeForDecay = 0.0f;
  float timeElapsed = 0.0f;
  bool isBlinking = false;
};

}  // namespace game
