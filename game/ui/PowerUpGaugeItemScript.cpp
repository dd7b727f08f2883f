// PowerUpGaugeItemScript: an entry's state machine, its draining bar and its unit count.
#include "game/ui/PowerUpGaugeItemScript.h"

#include <string>

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Routine.h"
#include "engine/runtime/Runtime.h"
#include "engine/runtime/Time.h"
#include "engine/runtime/Transform.h"
#include "engine/ui/UIRect.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/play/common/PlayManagerInterface.h"
#include "game/play/powerups/ParticleAttractorsScript.h"

namespace game {

namespace {

// Seconds of game time a full bar lasts is the inverse of this.
constexpr float kDrainPerSecond = 0.1f;

// Drives one power-up entry through its states, from set-up to removal. InflateData stores the
// kind, subscribes to the gauge and ends in LIVE; from then on count changes arrive through
// PowerUpMapUpdate, while Update drains the bar or watches for a count of zero. Running out
// unsubscribes the entry, reports back to the gauge and starts the destroy animation, whereas a
// forced exhaust removes the object without one. State changes run their actions synchronously and
// may move on to a further state before returning.
const char* AttractorName(PowerUpGaugeItemScript::POWERUP_TYPE type) {
  using T = PowerUpGaugeItemScript::POWERUP_TYPE;
  switch (type) {
    case T::MAGNET: return "magnetParticleAttractor";
    case T::INK_REFILL: return "inkParticleAttractor";
    case T::SHIELD: return "shieldParticleAttractor";
    case T::TIME_MULTIPLIER: return "multiplierParticleAttractor";
  }
  return "";
}

const char* IconName(PowerUpGaugeItemScript::POWERUP_TYPE type) {
  using T = PowerUpGaugeItemScript::POWERUP_TYPE;
  switch (type) {
    case T::MAGNET: return ArtLibrary::kPowerUpMagnet;
    case T::INK_REFILL: return ArtLibrary::kPowerUpInk;
    case T::SHIELD: return ArtLibrary::kPowerUpShield;
    case T::TIME_MULTIPLIER: return ArtLibrary::kPowerUpStar;
  }
  // Reached only by a value outside the four kinds, which then gets the shield icon.
  return ArtLibrary::kPowerUpShield;
}

// Puts the attractor work off to the end of the frame, so it runs after InflateData has returned
// and uses the entry's position at that moment.
engine::Routine AfterThisFrame(PowerUpGaugeItemScript* item) {
  co_await engine::WaitForEndOfFrame();
  item->ActivateAttractors();
}

}  // namespace

engine::Color PowerUpGaugeItemScript::TintFor(POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_TYPE::MAGNET: return ArtLibrary::kMagnetTokenColor;
    case POWERUP_TYPE::INK_REFILL: return ArtLibrary::kInkTokenColor;
    case POWERUP_TYPE::SHIELD: return ArtLibrary::kShieldTokenColor;
    case POWERUP_TYPE::TIME_MULTIPLIER: return ArtLibrary::kStarTokenColor;
  }
  return engine::Color::White();
}

void PowerUpGaugeItemScript::Awake() {
  // Attaches here only when the gauge is already set. An entry whose gauge is assigned later is
  // attached by InflateData instead, and AttachForceExhaust ignores a repeat for the same gauge.
  if (gauge.Get()) AttachForceExhaust();
}

void PowerUpGaugeItemScript::OnEnable() {
  Trigger(MyConstants::POWERUP_GAUGE_ITEM_SPAWN_ANIMATION_TRIGGER_STATE);
}

void PowerUpGaugeItemScript::OnDestroy() {
  if (PowerUpGaugeManagerScript* source = forceExhaustSource.Get()) {
    source->OnForceExhaustAll.Remove(this, &PowerUpGaugeItemScript::ForceExhaustThisPowerUp);
  }
  forceExhaustSource.Reset();
  DetachFromGauge();
}

// The state is stored before its actions run, because those actions can call ChangeState again. A
// call with EXHAUSTED returns with DESTROYED stored, and one with INITIALIZED or REFILL returns
// with LIVE, so code placed after a nested call would already see the later state.
void PowerUpGaugeItemScript::ChangeState(STATE state) {
  currentState = state;
  OnChangeState();
}

void PowerUpGaugeItemScript::OnChangeState() {
  switch (currentState) {
    case STATE::NONE:
    case STATE::LIVE:
      break;
    case STATE::INITIALIZED:
      OnInitialized();
      GetTransform().SetLocalScale({1.0f, 1.0f, 1.0f});
      StartRoutine(AfterThisFrame(this));
      ChangeState(STATE::LIVE);
      break;
    case STATE::REFILL:
      if (powerUpInfo.countable) {
        // A first unit (count 1) plays no add animation; going from 1 to 2 does.
        if (count > 1.0f) Trigger(MyConstants::POWERUP_GAUGE_ITEM_ADD_ANIMATION_TRIGGER_STATE);
        UpdateCountText();
      } else {
        Trigger(MyConstants::POWERUP_GAUGE_ITEM_REFILL_ANIMATION_TRIGGER_STATE);
      }
      ChangeState(STATE::LIVE);
      break;
    case STATE::EXHAUSTED:
      NotifyExhausted();
      ChangeState(STATE::DESTROYED);
      break;
    case STATE::FORCE_EXHAUSTED:
      // Reported before the object is destroyed, so that the gauge sets this kind's count to 0
      // during a reset.
      NotifyExhausted();
      engine::Destroy(&GetGameObject());
      break;
    case STATE::DESTROYED:
      // With an animator the object outlives this call: the event at the end of the destroy clip
      // removes it. Without one no such event would come, so it is destroyed here.
      if (ItemAnimator()) {
        Trigger(MyConstants::POWERUP_GAUGE_ITEM_DESTROY_ANIMATION_TRIGGER_STATE);
      } else {
        engine::Destroy(&GetGameObject());
      }
      break;
  }
}

void PowerUpGaugeItemScript::InflateData(const PowerUpInfo& info) {
  powerUpInfo = info;
  AttachForceExhaust();
  ChangeState(STATE::INITIALIZED);
}

void PowerUpGaugeItemScript::OnInitialized() {
  if (PowerUpGaugeManagerScript* g = Gauge()) {
    // Dropping earlier subscriptions first keeps a second initialization from handling each update
    // twice. The new ones must be in place before InflateData returns, since the gauge raises the
    // first count update right after creating the entry.
    DetachFromGauge();
    g->OnPowerUpMapUpdate.Add(this, &PowerUpGaugeItemScript::PowerUpMapUpdate);
    g->OnUsedAShieldPowerUp.Add(this, &PowerUpGaugeItemScript::UsedAShieldPowerUp);
    updateSource = g;
  }
  UpdateCountText();
  if (engine::UIImage* icon = powerUpGUIImage.Get()) {
    // A kind whose description carries no picture shows the art library's icon for it.
    if (powerUpInfo.powerUpGUIImage) {
      icon->SetSprite(powerUpInfo.powerUpGUIImage);
    } else if (const ArtLibrary* art = GetRuntime().GetService<ArtLibrary>()) {
      if (engine::SpritePtr sprite = art->Find(IconName(powerUpInfo.type))) icon->SetSprite(std::move(sprite));
    }
    // The token is drawn in its own colours; a tint over it would flatten it to a disc.
    icon->SetColor(engine::Color::White());
  }
  if (engine::UIImage* bar = fillBar.Get()) bar->SetColor(TintFor(powerUpInfo.type));
}

void PowerUpGaugeItemScript::Update() {
  if (currentState != STATE::LIVE && currentState != STATE::REFILL) return;
  if (powerUpInfo.countable) {
    // The exact comparison works because PowerUpMapUpdate stores whole numbers converted to float.
    // A new entry has its first unit by now, as the gauge sends it in the same call that creates
    // the entry.
    if (count == 0.0f) ChangeState(STATE::EXHAUSTED);
    return;
  }
  engine::UIImage* bar = fillBar.Get();
  if (!bar) return;
  // A frame of 0.02 s takes 0.002 off the bar. Subtracting by elapsed time keeps the duration
  // independent of the frame rate.
  bar->SetFillAmount(bar->FillAmount() - kDrainPerSecond * GetTime().DeltaTime());
  if (bar->FillAmount() <= 0.0f) ChangeState(STATE::EXHAUSTED);
}

void PowerUpGaugeItemScript::PowerUpMapUpdate(const PowerUpMapType& map, POWERUP_TYPE type) {
  if (type != powerUpInfo.type) return;
  auto it = map.find(type);
  if (it == map.end()) return;
  const float c = static_cast<float>(it->second);
  if (powerUpInfo.countable) {
    if (count != c) {
      count = c;
      ChangeState(STATE::REFILL);
    }
    return;
  }
  engine::UIImage* bar = fillBar.Get();
  // The bar is only ever raised here: at 0.4 with a count of 1 it jumps to 1 and plays the refill,
  // while a count of 0 leaves it draining.
  if (bar && bar->FillAmount() < c) {
    bar->SetFillAmount(c);
    ChangeState(STATE::REFILL);
  }
}

void PowerUpGaugeItemScript::UsedAShieldPowerUp() {
  // The gauge raises this before it lowers the count, so count still includes the unit being
  // spent. With 2 the animation plays; with 1 it is skipped, because the entry is about to run
  // out.
  if (count >= 2.0f) Trigger(MyConstants::POWERUP_GAUGE_ITEM_SUBTRACT_ANIMATION_TRIGGER_STATE);
}

void PowerUpGaugeItemScript::UpdateCountText() {
  engine::UIText* text = countText.Get();
  if (!text) return;
  engine::GameObject& object = text->GetGameObject();
  if (count > 1.0f) {
    if (!object.ActiveSelf()) object.SetActive(true);
    text->SetText(std::to_string(static_cast<int>(count)));
  } else {
    object.SetActive(false);
  }
}

void PowerUpGaugeItemScript::ActivateAttractors() {
  // The attractors object holds one child per kind; the burst particles of a caught power-up
  // fly to its kind's attractor, so it is kept on this entry.
  PlayManagerInterface* playManager = PlayManagerInterface::Instance();
  engine::GameObject* attractors = playManager ? playManager->ParticleAttractors() : nullptr;
  if (!attractors) return;
  engine::GameObject* attractor = attractors->FindInDescendants(AttractorName(powerUpInfo.type));
  if (!attractor) return;
  attractor->SetActive(true);
  if (auto* script = attractors->GetComponent<ParticleAttractorsScript>()) {
    script->PinToUI(powerUpInfo.type, GetComponent<engine::UIRect>());
  } else {
    // Without the script the position is copied once, so the attractor does not follow later moves
    // of the entry.
    attractor->GetTransform().SetPosition(GetTransform().Position());
  }
}

PowerUpGaugeManagerScript* PowerUpGaugeItemScript::Gauge() const {
  if (PowerUpGaugeManagerScript* set = gauge.Get()) return set;
  GuiManagerScript* gui = GuiManagerScript::Current();
  engine::GameObject* object = gui ? gui->powerUpGaugeManager.Get() : nullptr;
  return object ? object->GetComponent<PowerUpGaugeManagerScript>() : nullptr;
}

engine::Animator* PowerUpGaugeItemScript::ItemAnimator() const {
  if (engine::Animator* set = animator.Get()) return set;
  return GetComponent<engine::Animator>();
}

void PowerUpGaugeItemScript::Trigger(const char* name) {
  if (engine::Animator* a = ItemAnimator()) a->SetTrigger(name);
}

void PowerUpGaugeItemScript::AttachForceExhaust() {
  PowerUpGaugeManagerScript* g = Gauge();
  // Keeps one force-exhaust handler per gauge, since both Awake and InflateData come through here.
  if (!g || forceExhaustSource.Get() == g) return;
  g->OnForceExhaustAll.Add(this, &PowerUpGaugeItemScript::ForceExhaustThisPowerUp);
  forceExhaustSource = g;
}

// Calling this again does nothing, because updateSource is empty after the first time. The
// force-exhaust handler stays, so a reset still reaches an entry that is playing its destroy
// animation.
void PowerUpGaugeItemScript::DetachFromGauge() {
  if (PowerUpGaugeManagerScript* g = updateSource.Get()) {
    g->OnPowerUpMapUpdate.Remove(this, &PowerUpGaugeItemScript::PowerUpMapUpdate);
    g->OnUsedAShieldPowerUp.Remove(this, &PowerUpGaugeItemScript::UsedAShieldPowerUp);
  }
  updateSource.Reset();
}

void PowerUpGaugeItemScript::NotifyExhausted() {
  // Detaching comes first: a new catch of the same kind during the destroy animation makes a fresh
  // entry, and its count update would otherwise put this one through REFILL back to LIVE.
  DetachFromGauge();
  PowerUpGaugeManagerScript* g = Gauge();
  if (g && g->OnPowerUpExhausted.HasHandlers()) g->OnPowerUpExhausted.Raise(powerUpInfo);
}

}  // namespace game
