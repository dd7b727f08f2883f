// DiamondTemplates: builds the diamond (its look, clips, burst and husk) and the two managers' templates.
#include "game/play/diamonds/DiamondTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/diamonds/DiamondManagerScript.h"
#include "game/play/diamonds/DiamondParentScript.h"
#include "game/play/diamonds/DiamondScript.h"
#include "game/play/common/DifficultyManagerScript.h"
#include "game/play/common/PickupAnimation.h"

namespace game {
namespace {

using Names = DiamondTemplateNames;
using AnimationState = DiamondParentScript::DIAMOND_ANIMATION_STATES;
using engine::AnimatedProperty;
using engine::AnimationTrack;
using engine::Interpolation;

// Clip lengths, seconds. The burst lasts as long as its particles (and their flight to the HUD
// counter, once something attracts them).
constexpr float kSpawnSeconds = 0.35f;
// One round of the glint, which repeats until another trigger takes over.
constexpr float kSparkleSeconds = 1.6f;
// Also sets the longest particle life in BurstParticles, 0.9 of this. Particles emitted at the
// start are thus gone by 0.9 s, before the event at 1.0 s destroys the root.
constexpr float kBurstSeconds = 1.0f;
// The husk's whole time on screen; the root is destroyed when it is over.
constexpr float kExpireSeconds = 0.5f;

// The clips address their targets by these names and BuildDiamond creates the body, burst and husk
// under them, so both sides have to use the same constants.
constexpr const char* kBody = Names::kBody;
constexpr const char* kGlint = Names::kGlint;
constexpr const char* kBurst = Names::kBurst;
constexpr const char* kGhost = Names::kGhost;

// The function name is the one DiamondParentScript compares against, and the state travels as the
// int that it casts back. An event added under another name would be ignored there.
void AddEvent(engine::AnimationClip& clip, float time, AnimationState state) {
  clip.AddEvent(time, DiamondParentScript::kAnimationEventFunction, static_cast<int>(state));
}

// A pop just past full size; the glint lights up as it settles.
std::shared_ptr<engine::AnimationClip> SpawnClip() {
  auto clip = std::make_shared<engine::AnimationClip>("spawn", kSpawnSeconds);
  // The body grows from 0 to 1.2 at 0.22 s and settles at 1.0 at 0.35 s. The last key has to be
  // full size, since the "move" clip that follows has no track for the body.
  clip->AddTrack(AnimationTrack(kBody, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 0.0f)
                     .Key(0.22f, 1.2f)
                     .Key(kSpawnSeconds, 1.0f));
  clip->AddTrack(AnimationTrack(kGlint, AnimatedProperty::ALPHA).Key(0.0f, 0.0f).Key(kSpawnSeconds, 1.0f));
  // Answered with the "move" trigger, so the sparkle starts once the body has settled. Without
  // this event the diamond would not go on to its sparkle.
  AddEvent(*clip, kSpawnSeconds, AnimationState::SPAWN_COMPLETED);
  return clip;
}

// While alive only the glint moves: the body keeps its collider still.
std::shared_ptr<engine::AnimationClip> SparkleClip() {
  auto clip = std::make_shared<engine::AnimationClip>("move", kSparkleSeconds, true);
  // The first and last keys are equal, here and in the alpha track, so the loop closes without a
  // jump: 0.55 at 0 s, 1.1 at 0.8 s and 0.55 again at 1.6 s.
  clip->AddTrack(AnimationTrack(kGlint, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 0.55f)
                     .Key(kSparkleSeconds * 0.5f, 1.1f)
                     .Key(kSparkleSeconds, 0.55f));
  clip->AddTrack(AnimationTrack(kGlint, AnimatedProperty::ALPHA, Interpolation::SMOOTH)
                     .Key(0.0f, 0.35f)
                     .Key(kSparkleSeconds * 0.5f, 1.0f)
                     .Key(kSparkleSeconds, 0.35f));
  // This track does not return to its start: at the loop the angle drops from 90 back to 0. That
  // happens while the glint is at its smallest and faintest.
  clip->AddTrack(AnimationTrack(kGlint, AnimatedProperty::ROTATION).Key(0.0f, 0.0f).Key(kSparkleSeconds, 90.0f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> BurstClip() {
  auto clip = PickupAnimation::BurstClip(kBurst, kBurstSeconds);
  // Slightly after the start, so the particles emitted at time 0 can already exist when they are
  // handed to the attractors.
  AddEvent(*clip, 0.05f, AnimationState::ENABLE_ATTRACTOR);
  // Placed at the very end because it destroys the root, and the particles with it; an earlier
  // time would cut their flight short.
  AddEvent(*clip, kBurstSeconds, AnimationState::DIAMOND_BURST_COMPLETED);
  return clip;
}

// The husk of an uncollected diamond shrinks and fades where it was.
std::shared_ptr<engine::AnimationClip> ExpireClip() {
  auto clip = PickupAnimation::ExpireClip(kGhost, kExpireSeconds, 0.25f);
  // The body is already gone by now, so this event is what removes the root and the husk.
  AddEvent(*clip, kExpireSeconds, AnimationState::DIAMOND_EXPIRE_COMPLETED);
  return clip;
}

// A single shot: the rate over time is 0, so the one burst at time 0 emits all `count` particles.
// Lifetimes run from 0.5 s to 0.9 s, which keeps them inside the burst clip.
engine::ParticleSystemDef BurstParticles(int count) {
  engine::ParticleSystemDef def;
  def.duration = 0.1f;
  def.looping = false;
  def.playOnEnable = true;
  def.rateOverTime = 0.0f;
  def.bursts = {{0.0f, count}};
  def.lifetimeMin = 0.5f;
  def.lifetimeMax = kBurstSeconds * 0.9f;
  def.speedMin = 1.5f;
  def.speedMax = 4.0f;
  def.sizeMin = 0.07f;
  def.sizeMax = 0.18f;
  def.startColor = engine::Color::Hex(0x40E9FF);
  def.startColorAlt = engine::Color::Hex(0xE6FDFF);
  def.spreadDegrees = 180.0f;
  def.shapeRadius = 0.2f;
  def.drag = 2.0f;
  // Particles shrink from full size to 0.3 of it over their life.
  def.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
  // Opaque for the first 70 percent of a particle's life, then fading out: one that lives 0.9 s
  // starts to fade at 0.63 s.
  def.colorOverLifetime = {{0.0f, engine::Color::White()},
                           {0.7f, engine::Color::White()},
                           {1.0f, engine::Color::White().WithAlpha(0.0f)}};
  // One burst is all there is, so its count is also the capacity. A count of zero or less still
  // gives a capacity of 1.
  def.maxParticles = count > 0 ? count : 1;
  return def;
}

// Draws the sprite as a square of side `size`. The renderer is returned so that a caller can go on
// to tint it, as is done for the husk.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, engine::SpritePtr sprite, float size, int order) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSize({size, size});
  renderer->SetSortingOrder(order);
  return renderer;
}

// The root holds the animator and DiamondParentScript, with the body, the burst and the husk as
// its children; the glint is a child of the body. This split carries the ending: DiamondScript
// destroys its own object, and the glint with it, while the root stays to play the burst or the
// expiry.
void BuildDiamond(engine::GameObject& root, const DiamondDef& def, const ArtLibrary& art,
                  const std::shared_ptr<const engine::AnimatorController>& controller) {
  engine::Runtime& runtime = engine::Runtime::Current();
  root.SetTag(MyConstants::TAG_DIAMOND);
  auto* animator = root.AddComponent<engine::Animator>(controller);
  auto* parent = root.AddComponent<DiamondParentScript>();

  engine::GameObject* body = runtime.CreateObject(kBody, &root);
  // Tagged like the root because the collider sits here, so whatever touches the diamond meets
  // this object and not the root.
  body->SetTag(MyConstants::TAG_DIAMOND);
  AddSprite(*body, art.Find(ArtLibrary::kDiamond), def.size, def.sortingOrder);
  auto* collider = body->AddComponent<engine::CircleCollider>();
  collider->SetRadius(def.colliderRadius);
  // A trigger reports the overlap without pushing back, so a catch does not deflect the hero.
  collider->SetTrigger(true);
  auto* diamond = body->AddComponent<DiamondScript>();
  diamond->difficutlyTimeForDecayMap = def.difficutlyTimeForDecayMap;
  diamond->difficutlyMoveSpeedMap = def.difficutlyMoveSpeedMap;
  diamond->difficutlyMoveDistanceMap = def.difficutlyMoveDistanceMap;
  diamond->minAllowedDistanceFromNeighbour = def.minAllowedDistanceFromNeighbour;
  diamond->minMagnetAttractionDistance = def.minMagnetAttractionDistance;
  diamond->magnetAttractionForce = def.magnetAttractionForce;
  // The root's animator, not one on the body: the burst and expiry triggers are set just before
  // the body is destroyed and must reach something that stays.
  diamond->animator = animator;

  // The glint sits on the crown's upper left facet.
  engine::GameObject* glint = runtime.CreateObject("Glint", body);
  // Offset and size are fractions of the diamond's size, so the glint keeps its place on the
  // facet: a size of 2 puts it at -0.34, 0.56. As a child of the body it also follows the pop of
  // the spawn clip.
  glint->GetTransform().SetLocalPosition({-0.17f * def.size, 0.28f * def.size, 0.0f});
  AddSprite(*glint, art.Find(ArtLibrary::kDiamondGlint), 0.55f * def.size, def.sortingOrder + 1);

  engine::GameObject* burst = runtime.CreateObject(kBurst, &root);
  auto* particles = burst->AddComponent<engine::ParticleSystem>(BurstParticles(def.burstParticleCount));
  auto* particleRenderer = burst->AddComponent<engine::ParticleRenderer>();
  particleRenderer->SetSprite(art.Find(ArtLibrary::kParticle));
  // Drawn over the body and the husk at the base order and the glint at one above it.
  particleRenderer->SetSortingOrder(def.sortingOrder + 2);
  // The particles play as soon as their object is enabled, so it has to stay off until the burst
  // is due.
  burst->SetActive(false);
  // Lets the root's script hand these particles to the attractors and take them back.
  parent->burstParticles = particles;

  // A sibling of the body, so it is still there to shrink and fade after the body has been
  // destroyed. It has the same sprite and size in a duller colour, and stays hidden until the
  // expiry.
  engine::GameObject* ghost = runtime.CreateObject(kGhost, &root);
  AddSprite(*ghost, art.Find(ArtLibrary::kDiamond), def.size, def.sortingOrder)
      ->SetColor(engine::Color::Hex(0x7FA3B5));
  ghost->SetActive(false);
}

}  // namespace

std::shared_ptr<const engine::AnimatorController> MakeDiamondAnimatorController() {
  // The two lists go together by order: the hidden clip comes first and has no trigger, then
  // spawn, move, burst and expire stand in the order of their triggers. Moving an entry in one
  // list means moving it in the other.
  return PickupAnimation::MakeController(
      {MyConstants::DIAMOND_SPAWN_ANIMATION_TRIGGER_STATE, MyConstants::DIAMOND_MOVE_ANIMATION_TRIGGER_STATE,
       MyConstants::DIAMOND_BURST_ANIMATION_TRIGGER_STATE, MyConstants::DIAMOND_EXPIRE_ANIMATION_TRIGGER_STATE},
      {PickupAnimation::HiddenClip(kBody), SpawnClip(), SparkleClip(), BurstClip(), ExpireClip()});
}

// The controller is made once and shared by the diamonds built from this template. The definition
// is captured by value, so the caller's copy need not outlive the call. The art library is looked
// up at each build and not when the template is made.
engine::Template MakeDiamondTemplate(const DiamondDef& def, std::shared_ptr<const ArtLibrary> art) {
  auto controller = MakeDiamondAnimatorController();
  return engine::Template(Names::kRoot, [def, art, controller](engine::GameObject& root) {
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    BuildDiamond(root, def, *library, controller);
  });
}

engine::Template MakeDiamondManagerTemplate(const DiamondManagerDef& def, std::shared_ptr<const ArtLibrary> art) {
  // Made once, outside the builder, so managers built from this template use the same diamond
  // template and controller.
  engine::Template diamond = MakeDiamondTemplate(def.diamond, std::move(art));
  return engine::Template(Names::kDiamondManager, [def, diamond](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* manager = root.AddComponent<DiamondManagerScript>();
    manager->diamondTemplate = diamond;
    manager->minSpawnPointSpaceRelaxation = def.minSpawnPointSpaceRelaxation;
    manager->minNoOfDiamondsOnScreen = def.minNoOfDiamondsOnScreen;
    manager->minScale = def.minScale;
    manager->maxScale = def.maxScale;
    manager->maxSpawnAttempts = def.maxSpawnAttempts;
    // The pause between spawns is not set here, since the manager reads it from the curve below on
    // each unpaused physics step. The target number comes from this curve in the same way, and
    // minNoOfDiamondsOnScreen serves only until the first reading.
    manager->difficultyNoOfDiamondsMap = def.difficultyNoOfDiamondsMap;
    manager->difficultyTimeBetweenDiamondSpawnsMap = def.difficultyTimeBetweenDiamondSpawnsMap;
  });
}

// The diamond manager and the diamonds evaluate their own curves at the level
// DifficultyManagerScript reports, so the limits and curves copied here affect spawning, lifetime
// and wobble alike.
engine::Template MakeDifficultyManagerTemplate(const DifficultyManagerDef& def) {
  return engine::Template(DiamondTemplateNames::kDifficultyManager, [def](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* manager = root.AddComponent<DifficultyManagerScript>();
    manager->maxDifficultyLevel = def.maxDifficultyLevel;
    manager->playTimeThresholdForDiffcultyIncreaseMap = def.playTimeThresholdForDiffcultyIncreaseMap;
    manager->diamondThresholdForDiffcultyIncreaseMap = def.diamondThresholdForDiffcultyIncreaseMap;
    manager->difficutyWithTimeIncreaseMap = def.difficutyWithTimeIncreaseMap;
    manager->difficutyOnDiamondCatchTimeIncreaseMap = def.difficutyOnDiamondCatchTimeIncreaseMap;
  });
}

}  // namespace game
