// EnemyTemplates: the spiked enemy drawn and animated in code, and the manager that spawns it.
#include "game/play/enemies/EnemyTemplates.h"

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/ShapeRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/play/enemies/EnemyManagerScript.h"
#include "game/play/enemies/SphereSpikeEnemyManagerScript.h"
#include "game/play/enemies/SphereSpikeEnemyScript.h"

namespace game {
namespace {

using engine::AnimatedProperty;
using engine::AnimationClip;
using engine::AnimationTrack;
using engine::Interpolation;
using Names = EnemyTemplateNames;
using AnimationState = SphereSpikeEnemyScript::SPHERE_SPIKE_ENEMY_ANIMATION_STATES;

// The enemy picture's spiked outline reaches 124 of its 256-pixel frame's 128-pixel half width
// and the ball 90: a disc at 0.42 of the picture's width stops the hero on the spikes, not
// only on the ball.
constexpr float kColliderRadiusOfSize = 0.42f;
// Seconds. The burst's particles live at most kBurstParticleLife, so the spike (and the
// particles on it) goes only once they have faded.
constexpr float kBurstParticleLife = 0.55f;
// Outlasts the longest particle life by 0.15 s (0.7 - 0.55); keep it the larger of the two when
// either changes.
constexpr float kBurstSeconds = 0.7f;

// The clips share one handler name, and the enum value, carried as an int, tells the script which
// animation has finished.
void AddEvent(AnimationClip& clip, float time, AnimationState state) {
  clip.AddEvent(time, SphereSpikeEnemyScript::kAnimationEventFunction, static_cast<int>(state));
}

// The fade is over at 0.2 s while the turn from -90 degrees runs on to 0.3 s, so the spike is
// fully opaque for the last third. The event sits at the clip's end, when the rotation has reached
// the 0 that LiveClip() starts from.
std::shared_ptr<const AnimationClip> SpawnClip() {
  auto clip = std::make_shared<AnimationClip>("spawn", 0.3f);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA).Key(0.0f, 0.0f).Key(0.2f, 1.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ROTATION, Interpolation::SMOOTH).Key(0.0f, -90.0f).Key(0.3f, 0.0f));
  AddEvent(*clip, 0.3f, AnimationState::SPAWN_COMPLETED);
  return clip;
}

std::shared_ptr<const AnimationClip> LiveClip() {
  // A slow menacing breath with a sway; both end where they start, so the loop is seamless.
  auto clip = std::make_shared<AnimationClip>("live", 1.6f, true);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(0.8f, 1.06f)
                     .Key(1.6f, 1.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ROTATION, Interpolation::SMOOTH)
                     .Key(0.0f, 0.0f)
                     .Key(0.4f, 8.0f)
                     .Key(1.2f, -8.0f)
                     .Key(1.6f, 0.0f));
  // A single key holds the spike opaque for the whole loop, whatever alpha the state before it had
  // reached.
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA).Key(0.0f, 1.0f));
  return clip;
}

// A squash to 0.8, an overshoot to 1.12 and back to 1, the scale at which LiveClip() begins, so
// the return to "Live" shows no jump in size. The event waits for that last key.
std::shared_ptr<const AnimationClip> TapClip() {
  auto clip = std::make_shared<AnimationClip>("tap", 0.25f);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(0.06f, 0.8f)
                     .Key(0.15f, 1.12f)
                     .Key(0.25f, 1.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA).Key(0.0f, 0.7f).Key(0.15f, 1.0f));
  AddEvent(*clip, 0.25f, AnimationState::TAP_COMPLETED);
  return clip;
}

std::shared_ptr<const AnimationClip> BurstClip() {
  // A pop, then nothing: shrinking to zero takes the collider with it, so the hero cannot die
  // on a spike that has already burst while its particles fly.
  auto clip = std::make_shared<AnimationClip>("burst", kBurstSeconds);
  // The burst child is built inactive; switching it on at time 0 is what starts its particles,
  // through playOnEnable in BurstParticles(). The track finds the child by name, so both places
  // use Names::kBurst.
  clip->AddTrack(AnimationTrack(Names::kBurst, AnimatedProperty::ACTIVE).Key(0.0f, 1.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::SCALE).Key(0.0f, 1.0f).Key(0.08f, 1.3f).Key(0.16f, 0.0f));
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA).Key(0.0f, 1.0f).Key(0.16f, 0.0f));
  // The spike is gone from view at 0.16 s, but completion is reported at 0.7 s, which leaves the
  // particles the rest of the clip to play out.
  AddEvent(*clip, kBurstSeconds, AnimationState::BURST_COMPLETED);
  return clip;
}

std::shared_ptr<const AnimationClip> HintPulseClip() {
  auto clip = std::make_shared<AnimationClip>("pulse", 1.6f, true);
  clip->AddTrack(AnimationTrack("", AnimatedProperty::ALPHA, Interpolation::SMOOTH)
                     .Key(0.0f, 0.6f)
                     .Key(0.8f, 1.0f)
                     .Key(1.6f, 0.6f));
  // "Ring" must match the name of the child made in MakeDevelopmentHintTemplate(). The swell peaks
  // together with the alpha at 0.8 s, where the ring's 0.8 grows to 0.8 * 1.08 = 0.864, just past
  // the scar's 0.85.
  clip->AddTrack(AnimationTrack("Ring", AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(0.8f, 1.08f)
                     .Key(1.6f, 1.0f));
  return clip;
}

// One shot of particles: the steady rate is zero and a single burst of 28 goes out at time 0, well
// within the limit of 64. The system does not loop, so one activation gives one burst.
engine::ParticleSystemDef BurstParticles() {
  engine::ParticleSystemDef def;
  def.duration = 0.1f;
  def.looping = false;
  def.playOnEnable = true;
  def.rateOverTime = 0.0f;
  def.bursts = {{0.0f, 28}};
  def.lifetimeMin = 0.3f;
  // Tied to the constant that kBurstSeconds is measured against, so that a longer life is not set
  // here unnoticed.
  def.lifetimeMax = kBurstParticleLife;
  def.speedMin = 2.0f;
  def.speedMax = 5.5f;
  def.sizeMin = 0.08f;
  def.sizeMax = 0.22f;
  def.startColor = engine::Color::Hex(0xE53935);
  def.startColorAlt = engine::Color::Hex(0xFFB74D);
  def.spreadDegrees = 180.0f;
  def.shapeRadius = 0.3f;
  def.drag = 2.5f;
  // Each particle shrinks to a fifth of its starting size: the largest goes from 0.22 to 0.044,
  // the smallest from 0.08 to 0.016.
  def.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.2f);
  def.colorOverLifetime = {{0.0f, engine::Color::White()}, {1.0f, engine::Color::White().WithAlpha(0.0f)}};
  def.maxParticles = 64;
  return def;
}

}  // namespace

// No state moves on because its clip has ended: the clips report through their events, and a
// trigger has to be set for each change. A tap has a transition from "Live" alone, so it cannot
// cut into "Spawn" or restart "Tap". "Burst" can be entered from any state and has no transition
// of its own leading out. "Idle" has no clip and waits for the spawn trigger.
std::shared_ptr<const engine::AnimatorController> MakeSphereSpikeController() {
  auto controller = std::make_shared<engine::AnimatorController>();
  controller->AddTrigger(MyConstants::SPHERE_SPIKE_ENEMY_SPAWN_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::SPHERE_SPIKE_ENEMY_LIVE_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::SPHERE_SPIKE_ENEMY_TAP_ANIMATION_TRIGGER_STATE)
      .AddTrigger(MyConstants::SPHERE_SPIKE_ENEMY_DESTROY_ANIMATION_TRIGGER_STATE)
      .AddState("Idle")
      .AddState("Spawn", SpawnClip())
      .AddState("Live", LiveClip())
      .AddState("Tap", TapClip())
      .AddState("Burst", BurstClip())
      .SetDefaultState("Idle")
      .AddTriggerTransition("Idle", "Spawn", MyConstants::SPHERE_SPIKE_ENEMY_SPAWN_ANIMATION_TRIGGER_STATE)
      .AddTriggerTransition("Spawn", "Live", MyConstants::SPHERE_SPIKE_ENEMY_LIVE_ANIMATION_TRIGGER_STATE)
      .AddTriggerTransition("Tap", "Live", MyConstants::SPHERE_SPIKE_ENEMY_LIVE_ANIMATION_TRIGGER_STATE)
      .AddTriggerTransition("Live", "Tap", MyConstants::SPHERE_SPIKE_ENEMY_TAP_ANIMATION_TRIGGER_STATE)
      .AddTriggerTransition(engine::AnimatorController::kAnyState, "Burst",
                            MyConstants::SPHERE_SPIKE_ENEMY_DESTROY_ANIMATION_TRIGGER_STATE);
  return controller;
}

engine::Template MakeDevelopmentHintTemplate(int sortingOrder) {
  // Built on the first call and then shared by all hints; the controller is const, so sharing it
  // is no risk to the others.
  static const std::shared_ptr<const engine::AnimatorController> controller = [] {
    auto c = std::make_shared<engine::AnimatorController>();
    c->AddState("Pulse", HintPulseClip());
    return c;
  }();
  // The sorting order is captured by value because the builder runs when the template is
  // instantiated, after this function has returned.
  return engine::Template(Names::kHint, [sortingOrder](engine::GameObject& root) {
    auto* scar = root.AddComponent<engine::ShapeRenderer>();
    scar->SetCircle(0.85f);
    scar->SetColor(engine::Color::Hex(0x7F0F0F, 0.35f));
    scar->SetSortingOrder(sortingOrder);
    engine::GameObject* ring = engine::Runtime::Current().CreateObject("Ring", &root);
    auto* outline = ring->AddComponent<engine::ShapeRenderer>();
    outline->SetCircle(0.8f);
    outline->SetOutline(0.06f);
    outline->SetColor(engine::Color::Hex(0xE53935, 0.55f));
    outline->SetSortingOrder(sortingOrder);
    root.AddComponent<engine::Animator>(controller);
  });
}

// Builds the spike itself: picture, collider, animator and script on the root, with the burst
// particles on a child. The definition and the art pointer are copied into the builder, since the
// caller's `def` may be a temporary that is gone by the time a spike is made.
engine::Template MakeSphereSpikeTemplate(const SphereSpikeEnemyDef& def, std::shared_ptr<const ArtLibrary> art) {
  static const std::shared_ptr<const engine::AnimatorController> controller = MakeSphereSpikeController();
  return engine::Template(Names::kSpike, [def, art](engine::GameObject& root) {
    // Resolved inside the builder, so the library is chosen when a spike is made and not when the
    // template is.
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    root.SetTag(MyConstants::TAG_ENEMY);
    auto* picture = root.AddComponent<engine::SpriteRenderer>();
    picture->SetSprite(library->Find(ArtLibrary::kEnemy));
    // The same value sizes the collider below: a picture 1 unit across gets a disc of radius 0.42.
    // Change spikeSize and both follow.
    picture->SetSize({def.spikeSize, def.spikeSize});
    picture->SetSortingOrder(def.sortingOrder);
    // Solid and without a body: a fixed shape the hero touches (and, shielded, bounces off).
    root.AddComponent<engine::CircleCollider>()->SetRadius(def.spikeSize * kColliderRadiusOfSize);
    root.AddComponent<engine::Animator>(controller);
    root.AddComponent<SphereSpikeEnemyScript>();

    engine::GameObject* burst = engine::Runtime::Current().CreateObject(Names::kBurst, &root);
    burst->AddComponent<engine::ParticleSystem>(BurstParticles());
    auto* particles = burst->AddComponent<engine::ParticleRenderer>();
    particles->SetSprite(library->Find(ArtLibrary::kParticle));
    // One above the picture, so the particles are drawn over the popping spike.
    particles->SetSortingOrder(def.sortingOrder + 1);
    // Off until BurstClip() switches it on; left active, it would be free to play its burst at
    // spawn.
    burst->SetActive(false);
  });
}

// Wraps the two visible parts into one enemy. Instantiating the result makes just the root with
// its script; the hint and the spike are handed over as templates for the script to use.
engine::Template MakeSphereSpikeEnemyManagerTemplate(const SphereSpikeEnemyDef& def,
                                                     std::shared_ptr<const ArtLibrary> art) {
  // One below the spike, so the hint stays behind it: with a sorting order of 20, the hint is at
  // 19, the spike at 20 and its particles at 21.
  engine::Template hint = MakeDevelopmentHintTemplate(def.sortingOrder - 1);
  engine::Template spike = MakeSphereSpikeTemplate(def, std::move(art));
  return engine::Template(Names::kEnemy, [def, hint, spike](engine::GameObject& root) {
    auto* enemy = root.AddComponent<SphereSpikeEnemyManagerScript>();
    enemy->developmentHintTemplate = hint;
    enemy->sphereSpikeTemplate = spike;
    enemy->minScaleSize = def.minScaleSize;
    enemy->maxScaleSize = def.maxScaleSize;
    enemy->scaleIncreaseRate = def.scaleIncreaseRate;
    enemy->extraScaleForHint = def.extraScaleForHint;
    enemy->tapCountForDestroy = def.tapCountForDestroy;
  });
}

// The outermost of the nested templates: the enemy template is built once here, and each manager
// made from the result receives it for its own spawns.
engine::Template MakeEnemyManagerTemplate(const EnemyManagerDef& def, std::shared_ptr<const ArtLibrary> art) {
  engine::Template enemy = MakeSphereSpikeEnemyManagerTemplate(def.enemy, std::move(art));
  return engine::Template(Names::kManager, [def, enemy](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* manager = root.AddComponent<EnemyManagerScript>();
    manager->sphereSpikeEnemyManagerTemplate = enemy;
    // These replace the script's own defaults, constant curves of 1 that would allow one enemy at
    // a time at scale 1 whatever the level.
    manager->difficultyNoOfLumpsAtATimeMap = def.difficultyNoOfLumpsAtATimeMap;
    manager->difficultyLumpScaleMap = def.difficultyLumpScaleMap;
  });
}

}  // namespace game
