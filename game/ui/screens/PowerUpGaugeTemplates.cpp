// PowerUpGaugeTemplates: a gauge entry drawn as a ring timer around the kind's icon.
#include "game/ui/screens/PowerUpGaugeTemplates.h"

#include <memory>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UIRect.h"
#include "engine/ui/UIText.h"
#include "game/core/MyConstants.h"
#include "game/ui/PowerUpGaugeItemAnimationHandleScript.h"
#include "game/ui/PowerUpGaugeItemScript.h"
#include "game/ui/screens/ScreenStyle.h"

namespace game {

namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Interpolation;
using engine::Vec3;
using Events = PowerUpGaugeItemAnimationHandleScript::POWERUP_GAUGE_ITEM_ANIMATION_STATES;

// Builds the template of one gauge entry: a fixed-size root with a body child that holds the ring
// track, the fill, the icon and the count. Entries share one animator controller, whose clips
// scale the body alone; the timed ones end with an event that carries their completion value. The
// builder hands the fill, icon, count and animator to PowerUpGaugeItemScript, and gives the same
// animator to the animation handler next to it on the root.
constexpr float kEntrySize = 110.0f;
constexpr float kRingWidth = 10.0f;
// Just inside the ring.
constexpr float kIconInset = kRingWidth + 4.0f;
// The animations scale the body, so the layout keeps the entry's slot while it pops.
constexpr const char* kBody = "Body";

// Makes a clip that scales the body through (time, scale) keys and fires the item's animation
// event at the clip's end. The last key should sit at the clip's length, so the event comes when
// the scale has settled: spawn goes from 0 to 1.2 at 0.2 s, back to 1 at 0.3 s, and reports
// SPAWN_COMPLETED at 0.3 s.
std::shared_ptr<AnimationClip> Pop(const char* name, float seconds, std::initializer_list<std::pair<float, float>> keys,
                                   Events done) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  AnimationTrack scale(kBody, AnimatedProperty::SCALE, Interpolation::SMOOTH);
  for (const auto& [t, s] : keys) scale.Key(t, Vec3{s, s, 1.0f});
  clip->AddTrack(std::move(scale));
  // The enum value travels as a plain int, so the receiver has to read it against the same enum.
  clip->AddEvent(seconds, PowerUpGaugeItemAnimationHandleScript::kAnimationEventFunction, static_cast<int>(done));
  return clip;
}

// The static is filled on the first call and later calls return the same controller. It is shared
// through a pointer to const, so one entry can't alter the states of the others through it.
std::shared_ptr<const engine::AnimatorController> EntryController() {
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    // Each string is a trigger's name and also the name of the state it leads to. A new entry here
    // therefore needs an AddState with the same string below.
    const char* triggers[] = {MyConstants::POWERUP_GAUGE_ITEM_SPAWN_ANIMATION_TRIGGER_STATE,
                              MyConstants::POWERUP_GAUGE_ITEM_REFILL_ANIMATION_TRIGGER_STATE,
                              MyConstants::POWERUP_GAUGE_ITEM_LIVE_ANIMATION_TRIGGER_STATE,
                              MyConstants::POWERUP_GAUGE_ITEM_ADD_ANIMATION_TRIGGER_STATE,
                              MyConstants::POWERUP_GAUGE_ITEM_SUBTRACT_ANIMATION_TRIGGER_STATE,
                              MyConstants::POWERUP_GAUGE_ITEM_DESTROY_ANIMATION_TRIGGER_STATE};
    for (const char* t : triggers) c->AddTrigger(t);

    // The two zero-length clips are poses with a single key: hidden keeps the body at scale 0,
    // live at scale 1. Neither carries an event, so reaching them reports nothing.
    auto hidden = std::make_shared<AnimationClip>("hidden", 0.0f);
    hidden->AddTrack(AnimationTrack(kBody, AnimatedProperty::SCALE).Key(0.0f, Vec3{0.0f, 0.0f, 1.0f}));
    auto live = std::make_shared<AnimationClip>("live", 0.0f);
    live->AddTrack(AnimationTrack(kBody, AnimatedProperty::SCALE).Key(0.0f, Vec3{1.0f, 1.0f, 1.0f}));
    c->AddState("hidden", hidden);
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_SPAWN_ANIMATION_TRIGGER_STATE,
                Pop("spawn", 0.3f, {{0.0f, 0.0f}, {0.2f, 1.2f}, {0.3f, 1.0f}}, Events::SPAWN_COMPLETED));
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_LIVE_ANIMATION_TRIGGER_STATE, live);
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_ADD_ANIMATION_TRIGGER_STATE,
                Pop("add", 0.25f, {{0.0f, 1.0f}, {0.12f, 1.25f}, {0.25f, 1.0f}}, Events::ADD_COMPLETED));
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_SUBTRACT_ANIMATION_TRIGGER_STATE,
                Pop("subtract", 0.25f, {{0.0f, 1.0f}, {0.12f, 0.8f}, {0.25f, 1.0f}}, Events::SUBTRACT_COMPLETED));
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_REFILL_ANIMATION_TRIGGER_STATE,
                Pop("refill", 0.3f, {{0.0f, 1.0f}, {0.15f, 1.15f}, {0.3f, 1.0f}}, Events::REFILL_COMPLETED));
    c->AddState(MyConstants::POWERUP_GAUGE_ITEM_DESTROY_ANIMATION_TRIGGER_STATE,
                Pop("destroy", 0.3f, {{0.0f, 1.0f}, {0.1f, 1.15f}, {0.3f, 0.0f}}, Events::DESTROY_COMPLETED));
    // A new entry starts at scale 0 and stays unseen until a trigger moves it on.
    c->SetDefaultState("hidden");
    for (const char* t : triggers) {
      engine::AnimatorTransition to;
      // Leaving from any state spares a transition for each pair of states: destroy, for example,
      // is reachable from spawn, add or live alike.
      to.from = engine::AnimatorController::kAnyState;
      to.to = t;
      to.conditions.push_back(engine::AnimatorCondition::Trigger(t));
      // A repeated add or subtract restarts its pop; "live" and "spawn" do not restart.
      to.canTransitionToSelf = true;
      c->AddTransition(std::move(to));
    }
    return c;
  }();
  return controller;
}

}  // namespace

// The callback captures nothing and works only on the root it is handed, so the template does not
// depend on anything local to this call.
engine::Template MakePowerUpGaugeItemTemplate() {
  return engine::Template("powerUpGaugeItem", [](engine::GameObject& root) {
    root.AddComponent<engine::UIRect>()->SetSizeDelta({kEntrySize, kEntrySize});
    // The clips find this child by its name, so it has to be created with kBody.
    engine::GameObject* body = ScreenStyle::Element(&root, kBody);
    body->GetComponent<engine::UIRect>()->Stretch();

    engine::UIImage* track = ScreenStyle::Image(body, "Track", ScreenStyle::kTrack);
    track->SetShape(engine::UIImage::Shape::RING);
    track->SetRingWidth(kRingWidth);
    track->GetGameObject().GetComponent<engine::UIRect>()->Stretch();

    // Tinted with the kind's colour by the entry.
    engine::UIImage* fill = ScreenStyle::Image(body, "Fill", ScreenStyle::kCyan);
    // Same shape, width and stretch as the track, so a full ring covers the track exactly and a
    // partial one uncovers the rest of it.
    fill->SetShape(engine::UIImage::Shape::RING);
    fill->SetRingWidth(kRingWidth);
    fill->SetFillMethod(engine::UIImage::FillMethod::RADIAL_360);
    fill->SetFillAmount(1.0f);
    fill->GetGameObject().GetComponent<engine::UIRect>()->Stretch();

    // The token fills the ring's inside, so its glyph stays readable at half scale.
    engine::UIImage* icon = ScreenStyle::Image(body, "Icon", engine::Color::White());
    icon->SetPreserveAspect(true);
    // The inset is 14 on each side, which leaves the icon a square of 82 inside the 110 body.
    icon->GetGameObject().GetComponent<engine::UIRect>()->Stretch(kIconInset, kIconInset, kIconInset, kIconInset);

    engine::UIText* count = ScreenStyle::Label(body, "Count", "", 34.0f, ScreenStyle::kText, true);
    // Anchored to the body's top right corner; as a child of the body it scales along with the
    // pops.
    ScreenStyle::Place(count, {1.0f, 0.0f}, {56.0f, 44.0f}, {-6.0f, 8.0f});
    count->GetGameObject().SetActive(false);

    // The animator belongs on the root, because the track path "Body" is looked up from there.
    auto* animator = root.AddComponent<engine::Animator>(EntryController());
    auto* item = root.AddComponent<PowerUpGaugeItemScript>();
    item->fillBar = fill;
    item->powerUpGUIImage = icon;
    item->countText = count;
    item->animator = animator;
    root.AddComponent<PowerUpGaugeItemAnimationHandleScript>()->animator = animator;
  });
}

}  // namespace game
