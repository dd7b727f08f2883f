// HeroTemplates: the hero ball's objects, its physics, its faces and looks, its controller and clips.
#include "game/play/hero/HeroTemplates.h"

#include <array>
#include <string>
#include <utility>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/play/hero/HeroAnimationManagerScript.h"
#include "game/play/hero/HeroScript.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Interpolation;
using Names = HeroTemplateNames;
using AnimState = HeroAnimationManagerScript::HERO_ANIMATION_STATE;

// The faces fill their frame up to a ring of 118 of 128 pixels: drawn this much larger than the
// collider, the ball's rim lies on the collider's edge.
constexpr float kFaceFrameOverBall = 128.0f / 118.0f;

// Paths below the animated object.
const std::string kBodyPath = Names::kBody;
// The looks and expressions hang under the body, because BuildHero creates them as its children.
// The literal names here must match those passed to AddFace, or the clips' tracks would point at
// objects that don't exist.
const std::string kHappyPath = std::string(Names::kBody) + "/HappyFace";
const std::string kSurprisedPath = std::string(Names::kBody) + "/SurprisedFace";
const std::string kShieldPath = std::string(Names::kBody) + "/" + Names::kShieldLook;
const std::string kMagnetPath = std::string(Names::kBody) + "/" + Names::kMagnetLook;
// The dead face and the burst are siblings of the body, so they can still show once the body is
// hidden.
const std::string kDeadPath = Names::kDeadFace;
const std::string kBurstPath = Names::kDeathBurst;

// The state travels as a plain int argument, so the clips need no event function per state.
void AddEvent(AnimationClip& clip, float time, AnimState state) {
  clip.AddEvent(time, HeroAnimationManagerScript::kAnimationEventFunction, static_cast<int>(state));
}

// Builds an on/off track, where 1 is active and 0 inactive. STEP holds a value until the next key,
// so the keys {0, 1} and {0.4, 0} keep an object on for 0.4 s and then off for the rest of the
// clip.
AnimationTrack Switch(const std::string& path, std::initializer_list<std::pair<float, float>> keys) {
  AnimationTrack track(path, AnimatedProperty::ACTIVE, Interpolation::STEP);
  for (const auto& [time, on] : keys) track.Key(time, on);
  return track;
}

// The ball pops out of nothing, a little past its size, looking surprised.
std::shared_ptr<AnimationClip> MakeSpawnClip(const char* name, float seconds, bool blink) {
  auto clip = std::make_shared<AnimationClip>(name, seconds);
  AnimationTrack scale(kBodyPath, AnimatedProperty::SCALE, Interpolation::SMOOTH);
  // The overshoot scales with the clip: a 0.5 s spawn peaks at 1.15 after 0.3 s, a 0.6 s respawn
  // after 0.36 s, and both end at exactly 1.
  scale.Key(0.0f, 0.0f).Key(seconds * 0.6f, 1.15f).Key(seconds, 1.0f);
  clip->AddTrack(std::move(scale));
  clip->AddTrack(Switch(kSurprisedPath, {{0.0f, 1.0f}, {seconds * 0.8f, 0.0f}}));
  // These looks are switched off explicitly because Spawn and Respawn can be entered from any
  // state. Coming from Die or Burst, the dead face or the sparks would otherwise still be on, and
  // the idle clips have no tracks that turn those two off.
  clip->AddTrack(Switch(kHappyPath, {{0.0f, 0.0f}}));
  clip->AddTrack(Switch(kShieldPath, {{0.0f, 0.0f}}));
  clip->AddTrack(Switch(kMagnetPath, {{0.0f, 0.0f}}));
  clip->AddTrack(Switch(kDeadPath, {{0.0f, 0.0f}}));
  clip->AddTrack(Switch(kBurstPath, {{0.0f, 0.0f}}));
  if (blink) {
    // Back from the dead: it flickers while it settles.
    AnimationTrack alpha(kBodyPath, AnimatedProperty::ALPHA, Interpolation::STEP);
    const int flickers = 6;
    // Even steps are opaque and odd ones faint: over 0.6 s the keys fall at 0, 0.1, 0.2 and so on
    // up to 0.5 s. The product is a float before the division, so no step is lost to integer
    // rounding.
    for (int i = 0; i < flickers; ++i) alpha.Key(seconds * static_cast<float>(i) / flickers, i % 2 == 0 ? 1.0f : 0.35f);
    // The loop's last key, i = 5, leaves alpha at 0.35; this one brings the body back to opaque.
    alpha.Key(seconds, 1.0f);
    clip->AddTrack(std::move(alpha));
  }
  AddEvent(*clip, 0.0f, AnimState::SPAWN_STARTED);
  // Reaching the end of the clip doesn't leave the state by itself. The controller goes on to Idle
  // only on the idle trigger, so this event is the signal that the pop-in has finished.
  AddEvent(*clip, seconds, AnimState::HERO_SPAWN_OVER);
  return clip;
}

// A slow breath, with the power-up looks on or off.
std::shared_ptr<AnimationClip> MakeIdleClip(const char* name, bool shield, bool magnet) {
  constexpr float kBreath = 1.6f;
  auto clip = std::make_shared<AnimationClip>(name, kBreath, true);
  AnimationTrack scale(kBodyPath, AnimatedProperty::SCALE, Interpolation::SMOOTH);
  // The squash nearly keeps the ball's area (1.04 × 0.96 = 0.998), and equal first and last keys
  // let one breath run into the next without a jump.
  scale.Key(0.0f, engine::Vec3{1.0f, 1.0f, 1.0f})
      .Key(kBreath * 0.5f, engine::Vec3{1.04f, 0.96f, 1.0f})
      .Key(kBreath, engine::Vec3{1.0f, 1.0f, 1.0f});
  clip->AddTrack(std::move(scale));
  // Each idle clip keys both looks, on or off, so a change from IdleShield to Idle really removes
  // the shield instead of leaving the last clip's value.
  clip->AddTrack(Switch(kShieldPath, {{0.0f, shield ? 1.0f : 0.0f}}));
  clip->AddTrack(Switch(kMagnetPath, {{0.0f, magnet ? 1.0f : 0.0f}}));
  // Diamonds flying in make it happy.
  clip->AddTrack(Switch(kHappyPath, {{0.0f, magnet ? 1.0f : 0.0f}}));
  clip->AddTrack(Switch(kSurprisedPath, {{0.0f, 0.0f}}));
  return clip;
}

// The face goes, the dead face shudders and sinks; the body stops at the first moment.
std::shared_ptr<AnimationClip> MakeDieClip() {
  constexpr float kSeconds = 0.7f;
  auto clip = std::make_shared<AnimationClip>("die", kSeconds);
  clip->AddTrack(Switch(kDeadPath, {{0.0f, 1.0f}}));
  AnimationTrack scale(kDeadPath, AnimatedProperty::SCALE, Interpolation::SMOOTH);
  scale.Key(0.0f, 1.0f).Key(0.15f, 1.2f).Key(kSeconds, 0.9f);
  clip->AddTrack(std::move(scale));
  AnimationTrack wobble(kDeadPath, AnimatedProperty::ROTATION, Interpolation::SMOOTH);
  // The swings shrink and change side every 0.15 s. The first one coincides with the largest
  // scale, and the last key returns the face upright.
  wobble.Key(0.0f, 0.0f).Key(0.15f, -14.0f).Key(0.3f, 11.0f).Key(0.45f, -6.0f).Key(kSeconds, 0.0f);
  clip->AddTrack(std::move(wobble));
  AddEvent(*clip, 0.0f, AnimState::DIE_ANIMATION_STARTED);
  return clip;
}

// The run is over for good: the dead face bursts into sparks.
std::shared_ptr<AnimationClip> MakeBurstClip(float seconds) {
  auto clip = std::make_shared<AnimationClip>("burst", seconds);
  clip->AddTrack(Switch(kDeadPath, {{0.0f, 0.0f}}));
  // Activating the object is what starts the sparks, since their system has playOnEnable set.
  clip->AddTrack(Switch(kBurstPath, {{0.0f, 1.0f}}));
  // The clip lasts deathBurstSeconds, which is also the longest spark lifetime, so the event comes
  // when the last spark has faded.
  AddEvent(*clip, seconds, AnimState::BURST_COMPLETED);
  return clip;
}

}  // namespace

engine::ParticleSystemDef HeroDeathBurstDef(const HeroTemplateDef& def) {
  engine::ParticleSystemDef burst;
  burst.duration = def.deathBurstSeconds;
  burst.looping = false;
  burst.playOnEnable = true;
  // Nothing is emitted over time; the single burst at 0 s releases every spark. maxParticles below
  // is the same count, so the two must change together or sparks would be cut off.
  burst.rateOverTime = 0.0f;
  burst.bursts = {{0.0f, def.deathBurstParticles}};
  // The lower bound is fixed while the upper follows the def, so deathBurstSeconds has to stay at
  // 0.45 or more for the range to be in order.
  burst.lifetimeMin = 0.45f;
  burst.lifetimeMax = def.deathBurstSeconds;
  burst.speedMin = 2.0f;
  burst.speedMax = 5.5f;
  burst.sizeMin = 0.12f;
  burst.sizeMax = 0.28f;
  burst.startColor = engine::Color::Hex(0xF59E0B);
  burst.startColorAlt = engine::Color::Hex(0xFFE08A);
  burst.spreadDegrees = 180.0f;
  burst.shapeRadius = def.radius * 0.5f;
  burst.gravity = {0.0f, -4.0f, 0.0f};
  burst.drag = 1.5f;
  // Sparks shrink to a fifth of their size while their alpha falls to 0, so they fade out rather
  // than vanish at a visible size.
  burst.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
  burst.colorOverLifetime = {{0.0f, engine::Color::White()}, {1.0f, engine::Color{1.0f, 1.0f, 1.0f, 0.0f}}};
  burst.maxParticles = def.deathBurstParticles;
  return burst;
}

namespace {

engine::GameObject* AddFace(engine::GameObject* parent, const char* name, engine::SpritePtr sprite, float size,
                            int order, bool active) {
  engine::GameObject* face = engine::Runtime::Current().CreateObject(name, parent);
  auto* renderer = face->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSize({size, size});
  renderer->SetSortingOrder(order);
  face->SetActive(active);
  return face;
}

void BuildHero(engine::GameObject& root, const HeroTemplateDef& def, const ArtLibrary& art,
               const std::shared_ptr<const engine::AnimatorController>& controller) {
  engine::Runtime& runtime = engine::Runtime::Current();
  // The physics goes on the root first, so the RigidBody is already there when HeroScript joins
  // it.
  AddHeroBody(root, def);

  auto* hero = root.AddComponent<HeroScript>();
  // These values replace the component's own defaults, which can differ: jumpTapSpeed is 0 in a
  // bare HeroScript but 3.5 from a default def.
  hero->jumpUpVector = def.jumpUpVector;
  hero->jumpTapSpeed = def.jumpTapSpeed;
  hero->shieldDeflectionForce = def.shieldDeflectionForce;

  // The pictures sit below the root, so the clips' scaling and wobbling never reach the collider
  // or the body's motion.
  engine::GameObject* animated = runtime.CreateObject(Names::kAnimation, &root);
  auto* animator = animated->AddComponent<engine::Animator>(controller);
  auto* animationManager = animated->AddComponent<HeroAnimationManagerScript>();

  const float size = HeroFaceSize(def);
  const int order = def.sortingOrder;
  using Expression = ArtLibrary::HeroExpression;
  // Layers stack upwards from the def's order. With 50, the plain face is at 50, expressions at
  // 51, the magnet at 52, the shield at 53 and the sparks at 54. The dead face can share 50
  // because it takes the body's place.
  engine::GameObject* face = AddFace(animated, Names::kBody, art.Hero(Expression::NORMAL), size, order, true);
  AddFace(face, "HappyFace", art.Hero(Expression::HAPPY), size, order + 1, false);
  AddFace(face, "SurprisedFace", art.Hero(Expression::SURPRISED), size, order + 1, false);
  AddFace(face, Names::kMagnetLook, art.Find(ArtLibrary::kHeroMagnet), size, order + 2, false);
  AddFace(face, Names::kShieldLook, art.Find(ArtLibrary::kHeroShield), size, order + 3, false);
  AddFace(animated, Names::kDeadFace, art.Hero(Expression::DEAD), size, order, false);

  engine::GameObject* burst = runtime.CreateObject(Names::kDeathBurst, animated);
  burst->AddComponent<engine::ParticleSystem>(HeroDeathBurstDef(def));
  auto* sparks = burst->AddComponent<engine::ParticleRenderer>();
  sparks->SetSprite(art.Find(ArtLibrary::kParticle));
  sparks->SetSortingOrder(order + 4);
  burst->SetActive(false);

  // Listing the body is enough, since its child faces and looks disappear with it.
  animationManager->objectsToHideOnDestroy = {face};
  hero->animator = animator;
  hero->animationManager = animationManager;
}

}  // namespace

void AddHeroBody(engine::GameObject& root, const HeroTemplateDef& def) {
  root.SetTag(MyConstants::TAG_HERO);

  auto* body = root.AddComponent<engine::RigidBody>();
  body->SetMass(def.mass);
  body->SetGravityScale(def.gravityScale);
  body->SetLinearDamping(def.linearDamping);
  // The face stays upright however the ball lands.
  body->SetFreezeRotation(true);
  // Continuous detection keeps a fast ball from passing through a thin collider between two
  // physics steps.
  body->SetContinuous(true);

  auto* collider = root.AddComponent<engine::CircleCollider>();
  collider->SetRadius(def.radius);
  // The order is friction, bounciness, threshold. All three are floats, so swapping them would
  // still compile.
  collider->SetMaterial({def.friction, def.bounciness, def.bounceThreshold});
}

// With radius 0.45 the ball is 0.9 across and the picture 0.9 × 128 / 118 = 0.976, whose 118-pixel
// ring measures 0.9 again.
float HeroFaceSize(const HeroTemplateDef& def) { return 2.0f * def.radius * kFaceFrameOverBall; }

std::shared_ptr<const engine::AnimatorController> MakeHeroAnimatorController(const HeroTemplateDef& def) {
  using engine::AnimatorCondition;
  using engine::AnimatorController;
  using engine::AnimatorTransition;
  const std::string magnet = MyConstants::HERO_MAGNET_POWERUP_ANIMATION_BOOL_STATE;
  const std::string shield = MyConstants::HERO_SHIELD_POWERUP_ANIMATION_BOOL_STATE;

  auto controller = std::make_shared<AnimatorController>();
  controller->AddTrigger(MyConstants::HERO_SPAWN_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::HERO_RESPAWN_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::HERO_IDLE_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::HERO_DIE_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::HERO_CONFIRMED_DIE_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::HERO_BURST_COMPLETED_ANIMATION_TRIGGER_STATE)
      .AddBool(magnet)
      .AddBool(shield);

  controller->AddState("Spawn", MakeSpawnClip("spawn", 0.5f, false));
  // One row per combination of the two bools. The rows create the idle states here and the
  // transitions between them further down, so a state name is written only once.
  struct Look {
    const char* state;
    bool shield;
    bool magnet;
  };
  const std::array<Look, 4> looks{{{"Idle", false, false},
                                   {"IdleShield", true, false},
                                   {"IdleMagnet", false, true},
                                   {"IdleShieldMagnet", true, true}}};
  for (const Look& look : looks) controller->AddState(look.state, MakeIdleClip(look.state, look.shield, look.magnet));
  controller->AddState("Die", MakeDieClip());
  controller->AddState("Burst", MakeBurstClip(def.deathBurstSeconds));
  // A resting state without a clip: only the any-state triggers lead out of it.
  controller->AddState("Gone");
  controller->AddState("Respawn", MakeSpawnClip("respawn", 0.6f, true));
  controller->SetDefaultState("Spawn");

  // Whenever the hero appears it pops in again, even over a spawn already playing, so the
  // trigger never lingers.
  AnimatorTransition spawn{AnimatorController::kAnyState, "Spawn",
                           {AnimatorCondition::Trigger(MyConstants::HERO_SPAWN_ANIMATION_TRIGGER_STATE)}};
  spawn.canTransitionToSelf = true;
  controller->AddTransition(spawn);
  // Death can interrupt any state, a spawn still playing included.
  controller->AddTransition({AnimatorController::kAnyState, "Die",
                             {AnimatorCondition::Trigger(MyConstants::HERO_DIE_ANIMATION_TRIGGER_STATE)}});
  controller->AddTransition({AnimatorController::kAnyState, "Respawn",
                             {AnimatorCondition::Trigger(MyConstants::HERO_RESPAWN_ANIMATION_TRIGGER_STATE)}});
  // Both entries land on the plain look, even with a power-up running. If the shield bool is
  // already true, the transitions below then carry Idle on to IdleShield.
  controller->AddTriggerTransition("Spawn", "Idle", MyConstants::HERO_IDLE_ANIMATION_TRIGGER_STATE);
  controller->AddTriggerTransition("Respawn", "Idle", MyConstants::HERO_IDLE_ANIMATION_TRIGGER_STATE);

  // The looks follow the two bools from whichever look is showing.
  for (const Look& from : looks) {
    for (const Look& to : looks) {
      // Comparing the pointers is enough, as both names come from the same table and each row
      // holds a different literal.
      if (from.state == to.state) continue;
      // Each transition tests both bools, so at most one target fits and a look that already
      // matches stays put. When the magnet comes on during IdleShield, only IdleShieldMagnet
      // qualifies, with no detour through Idle.
      controller->AddTransition({from.state, to.state,
                                 {to.magnet ? AnimatorCondition::IsTrue(magnet) : AnimatorCondition::IsFalse(magnet),
                                  to.shield ? AnimatorCondition::IsTrue(shield) : AnimatorCondition::IsFalse(shield)}});
    }
  }

  // The death plays out before the final burst may begin.
  AnimatorTransition burst{"Die", "Burst",
                          {AnimatorCondition::Trigger(MyConstants::HERO_CONFIRMED_DIE_ANIMATION_TRIGGER_STATE)}};
  // The trigger alone isn't enough: a confirmation arriving 0.2 s into the 0.7 s death clip waits
  // for the clip to finish.
  burst.hasExitTime = true;
  burst.exitTime = 1.0f;
  controller->AddTransition(burst);
  controller->AddTriggerTransition("Burst", "Gone", MyConstants::HERO_BURST_COMPLETED_ANIMATION_TRIGGER_STATE);
  return controller;
}

engine::Template MakeHeroTemplate(const HeroTemplateDef& def, std::shared_ptr<const ArtLibrary> art) {
  // Built once, outside the builder, so all heroes from this template share one controller. The
  // builder captures by value because it runs after this function has returned.
  auto controller = MakeHeroAnimatorController(def);
  return engine::Template(Names::kRoot, [def, art, controller](engine::GameObject& root) {
    // The library is looked up at each build, and this local pointer keeps it alive while
    // BuildHero works through a plain reference.
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    BuildHero(root, def, *library, controller);
  });
}

}  // namespace game
