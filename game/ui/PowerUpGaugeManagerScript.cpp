// PowerUpGaugeManagerScript: counts per power-up kind, and the entries that show them.
#include "game/ui/PowerUpGaugeManagerScript.h"

#include "engine/runtime/Runtime.h"
#include "engine/runtime/Transform.h"
#include "game/ui/PowerUpGaugeItemScript.h"

namespace game {

// Keeps the count for each power-up kind and creates the entries that display them. Catches, uses
// and exhaustion reports arrive as events on this object, subscribed in Awake; a catch or use
// changes the count and then raises OnPowerUpMapUpdate, which the entries follow. Until the map
// exists, these handlers leave the counts alone.
void PowerUpGaugeManagerScript::Awake() {
  PowerUpMapType map;
  for (POWERUP_TYPE type : MyUtils::GetValues<POWERUP_TYPE>()) map[type] = 0;
  powerUpMap = std::move(map);
  OnCaughtAPowerUp.Add(this, &PowerUpGaugeManagerScript::CaughtAPowerUp);
  OnPowerUpExhausted.Add(this, &PowerUpGaugeManagerScript::OnAPowerUpExhausted);
  OnUsedUpAPowerUp.Add(this, &PowerUpGaugeManagerScript::PowerUpUsedUp);
}

void PowerUpGaugeManagerScript::OnDestroy() {
  OnCaughtAPowerUp.Remove(this, &PowerUpGaugeManagerScript::CaughtAPowerUp);
  OnPowerUpExhausted.Remove(this, &PowerUpGaugeManagerScript::OnAPowerUpExhausted);
  OnUsedUpAPowerUp.Remove(this, &PowerUpGaugeManagerScript::PowerUpUsedUp);
}

bool PowerUpGaugeManagerScript::IsActive(POWERUP_TYPE type) const {
  if (!powerUpMap) return false;
  auto it = powerUpMap->find(type);
  return it != powerUpMap->end() && it->second > 0;
}

void PowerUpGaugeManagerScript::CaughtAPowerUp(const PowerUpInfo& info) {
  if (!powerUpMap) return;
  // The entry is made while the count is still 0, so it is subscribed in time for the update
  // below. Two shield catches give 0 to 1 with a new entry, then 1 to 2 on the same entry.
  if ((*powerUpMap)[info.type] == 0) CreateANewPowerUpGauge(info);
  std::int32_t& units = (*powerUpMap)[info.type];
  units = info.countable ? units + 1 : 1;
  RaiseMapUpdate(info.type);
}

void PowerUpGaugeManagerScript::PowerUpUsedUp(POWERUP_TYPE type) {
  // Raised before the count drops, because the entry decides on its subtract animation from the
  // count it held before this use.
  if (type == POWERUP_TYPE::SHIELD && OnUsedAShieldPowerUp.HasHandlers()) OnUsedAShieldPowerUp.Raise();
  if (!powerUpMap) return;
  auto it = powerUpMap->find(type);
  if (it == powerUpMap->end() || it->second <= 0) return;
  --it->second;
  RaiseMapUpdate(type);
}

void PowerUpGaugeManagerScript::OnAPowerUpExhausted(const PowerUpInfo& info) {
  if (!powerUpMap) return;
  auto it = powerUpMap->find(info.type);
  // No map update is raised, as the reporting entry has already unsubscribed.
  if (it != powerUpMap->end()) it->second = 0;
}

PowerUpGaugeItemScript* PowerUpGaugeManagerScript::CreateANewPowerUpGauge(const PowerUpInfo& info) {
  if (powerUpGaugeItem.IsEmpty()) return nullptr;
  engine::GameObject* adapter = powerUpGaugeListViewAdapter.Get();
  if (!adapter) adapter = &GetGameObject();
  const engine::Transform& at = adapter->GetTransform();
  engine::GameObject* entry = GetRuntime().Instantiate(powerUpGaugeItem, at.Position(), at.Rotation());
  if (!entry) return nullptr;
  entry->SetParent(adapter, true);
  PowerUpGaugeItemScript* item = entry->GetComponent<PowerUpGaugeItemScript>();
  if (!item) return nullptr;
  // Must be set before InflateData, which subscribes to this gauge; an empty field would make the
  // entry fall back to the GUI manager's gauge.
  item->gauge = this;
  item->InflateData(info);
  return item;
}

void PowerUpGaugeManagerScript::Reset() {
  // The counts are not cleared here: each entry answers the event by reporting its exhaustion, and
  // that sets its kind to 0.
  if (powerUpMap && OnForceExhaustAll.HasHandlers()) OnForceExhaustAll.Raise();
}

// Callers must have checked that powerUpMap holds a map, since it is dereferenced here.
void PowerUpGaugeManagerScript::RaiseMapUpdate(POWERUP_TYPE type) {
  if (OnPowerUpMapUpdate.HasHandlers()) OnPowerUpMapUpdate.Raise(*powerUpMap, type);
}

}  // namespace game
