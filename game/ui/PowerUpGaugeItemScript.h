// PowerUpGaugeItemScript: one entry of the power-up gauge: a draining bar or a unit count for one kind.
#pragma once

#include <cstdint>

#include "engine/anim/Animator.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Ref.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIText.h"
#include "game/ui/PowerUpGaugeManagerScript.h"

namespace game {

/// NONE → INITIALIZED → LIVE ⇄ REFILL → EXHAUSTED → DESTROYED (gone at the end of the "destroy"
/// animation, or at once without an animator), or FORCE_EXHAUSTED (gone at once) on a reset.
/// A non-countable entry drains fillBar by a tenth per second of game time; a countable entry
/// follows its kind's unit count and shows it when above 1.
class PowerUpGaugeItemScript : public engine::Component {
 public:
  using POWERUP_TYPE = PowerUpGaugeManagerScript::POWERUP_TYPE;
  using PowerUpInfo = PowerUpGaugeManagerScript::PowerUpInfo;
  using PowerUpMapType = PowerUpGaugeManagerScript::PowerUpMapType;

  enum class STATE : std::int32_t {
    NONE = 0,
    INITIALIZED = 1,
    LIVE = 2,
    REFILL = 3,
    EXHAUSTED = 4,
    FORCE_EXHAUSTED = 5,
    DESTROYED = 6,
  };

  /// Fill amount 1 is a full bar (10 s of a non-countable kind).
  engine::Ref<engine::UIImage> fillBar;
  engine::Ref<engine::UIText> countText;
  engine::Ref<engine::UIImage> powerUpGUIImage;
  /// Units of a countable kind.
  float count = 0.0f;
  PowerUpInfo powerUpInfo;
  /// When left empty, the Animator on this object (if any).
  engine::Ref<engine::Animator> animator;
  /// The gauge this entry belongs to; set by the gauge that creates it. When empty, the GUI
  /// manager's gauge is used.
  engine::Ref<PowerUpGaugeManagerScript> gauge;

  /// The colour of a kind's ring (fillBar), its token's own: magnet red, ink blue, shield
  /// green, star yellow. The icon keeps the token's colours untinted.
  static engine::Color TintFor(POWERUP_TYPE type);

  STATE CurrentState() const { return currentState; }
  void SetCurrentState(STATE state) { ChangeState(state); }
  /// Stores the state and runs its entry actions at once; entering a state again runs them
  /// again (a second REFILL replays its animation, a second DESTROYED its trigger).
  void ChangeState(STATE state);

  /// Takes the kind's description and enters INITIALIZED.
  void InflateData(const PowerUpInfo& info);
  void OnInitialized();
  /// Follows a count change of this entry's kind (refills a drained bar, takes a new unit count).
  void PowerUpMapUpdate(const PowerUpMapType& map, POWERUP_TYPE type);
  /// Plays "subtract" when two or more units remain.
  void UsedAShieldPowerUp();
  void ForceExhaustThisPowerUp() { ChangeState(STATE::FORCE_EXHAUSTED); }
  /// Shows the unit count when above 1, hides the text otherwise.
  void UpdateCountText();
  /// Sends the caught power-up's burst particles to this entry.
  void ActivateAttractors();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  void OnDestroy() override;

 private:
  void OnChangeState();
  PowerUpGaugeManagerScript* Gauge() const;
  engine::Animator* ItemAnimator() const;
  void Trigger(const char* name);
  void AttachForceExhaust();
  void DetachFromGauge();
  void NotifyExhausted();

  STATE currentState = STATE::NONE;
  engine::Ref<PowerUpGaugeManagerScript> forceExhaustSource;
  engine::Ref<PowerUpGaugeManagerScript> updateSource;
};

}  // namespace game
