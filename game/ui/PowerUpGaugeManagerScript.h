// PowerUpGaugeManagerScript: the HUD's row of power-up entries and the record of which power-ups are active.
#pragma once

#include <cstdint>
#include <map>
#include <optional>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Template.h"
#include "game/ui/GuiManagerScript.h"

namespace game {

class PowerUpGaugeItemScript;

/// Sits on the HUD's gauge object. Keeps one count per power-up kind: a kind is active while
/// its count is above 0. A countable kind (the shield) gains a unit per catch and loses one per
/// use; any other kind holds 1 while its entry's bar drains. Each active kind has one entry,
/// made from powerUpGaugeItem under powerUpGaugeListViewAdapter; the entries listen to this
/// gauge's events and report their own exhaustion back through OnPowerUpExhausted.
class PowerUpGaugeManagerScript : public engine::Component {
 public:
  using POWERUP_TYPE = GuiManagerScript::POWERUP_TYPE;
  using PowerUpInfo = GuiManagerScript::PowerUpInfo;
  using PowerUpMapType = std::map<POWERUP_TYPE, std::int32_t>;

  /// A shield unit is about to be spent.
  engine::Event<void()> OnUsedAShieldPowerUp;
  engine::Event<void(const PowerUpInfo&)> OnCaughtAPowerUp;
  /// One unit of a kind was used.
  engine::Event<void(POWERUP_TYPE)> OnUsedUpAPowerUp;
  /// A kind's count changed; the map holds every kind's count.
  engine::Event<void(const PowerUpMapType&, POWERUP_TYPE)> OnPowerUpMapUpdate;
  /// An entry ran out: its kind's count becomes 0.
  engine::Event<void(const PowerUpInfo&)> OnPowerUpExhausted;
  /// Every entry goes at once, without animation.
  engine::Event<void()> OnForceExhaustAll;

  /// The gauge's list area and the object entries are created under (set with the HUD). With
  /// no adapter, entries go under this object.
  engine::Ref<engine::GameObject> powerUpGaugeListView;
  engine::Ref<engine::GameObject> powerUpGaugeListViewAdapter;
  /// One entry; an empty template makes no entries (the counts still work).
  engine::Template powerUpGaugeItem;

  /// The counts; nullptr until the gauge first runs.
  const PowerUpMapType* PowerUpMap() const { return powerUpMap ? &*powerUpMap : nullptr; }
  void SetPowerUpMap(PowerUpMapType map) { powerUpMap = std::move(map); }
  /// True when the map exists and holds a count above 0 for the kind.
  bool IsActive(POWERUP_TYPE type) const;

  /// A first catch of a kind creates its entry; a countable kind then gains a unit, any other
  /// kind holds 1; OnPowerUpMapUpdate follows.
  void CaughtAPowerUp(const PowerUpInfo& info);
  /// A shield use raises OnUsedAShieldPowerUp first; a kind with units left loses one.
  void PowerUpUsedUp(POWERUP_TYPE type);
  /// The kind's count becomes 0.
  void OnAPowerUpExhausted(const PowerUpInfo& info);
  /// The new entry, or nullptr without a template.
  PowerUpGaugeItemScript* CreateANewPowerUpGauge(const PowerUpInfo& info);
  /// Removes every entry at once (OnForceExhaustAll), which clears every count.
  void Reset();

  void Awake() override;
  void OnDestroy() override;

 private:
  void RaiseMapUpdate(POWERUP_TYPE type);

  std::optional<PowerUpMapType> powerUpMap;
};

}  // namespace game
