// PowerUpTemplates: the power-up tokens, their clips and controller, and the manager with its four templates.
#include "game/play/powerups/PowerUpTemplates.h"

#include <string>

#include "engine/anim/AnimationClip.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/particles/ParticleAttractor.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/CircleCollider.h"
#include "engine/render/Camera.h"
#include "engine/render/ParticleRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UIRect.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/play/common/FloatAndRotateEffectScript.h"
#include "game/play/common/PickupAnimation.h"
#include "game/play/powerups/InkRefillPowerUpScript.h"
#include "game/play/powerups/MagnetPowerUpScript.h"
#include "game/play/powerups/ParticleAttractorsScript.h"
#include "game/play/powerups/PowerUpScript.h"
#include "game/play/powerups/ShielPowerUpScript.h"
#include "game/play/powerups/TimeMultiplierPowerUpScript.h"

namespace game {
namespace {

using Names = PowerUpTemplateNames;
using POWERUP_TYPE = PowerUpManagerScript::POWERUP_TYPE;
using engine::AnimatedProperty;
using engine::AnimationTrack;
using engine::Interpolation;

// The kinds share their animation-state values; the shield's enumeration names them here.
using AnimationState = ShielPowerUpScript::SHIELD_POWERUP_ANIMATION_STATES;

// Clip lengths, seconds. The burst lasts as long as its particles' flight to the gauge.
constexpr float kSpawnSeconds = 0.4f;
// Length of one full breath, up and back; the clip loops, so this is also its period.
constexpr float kPulseSeconds = 1.2f;
// Long enough for the sparks to reach the HUD from anywhere on the field.
constexpr float kBurstSeconds = 1.4f;
constexpr float kExpireSeconds = 0.5f;

// The state travels as a plain integer, so its value must mean the same in each kind's
// enumeration; ENABLE_ATTRACTOR, for instance, is 2 for the time multiplier. Reordering one
// enumeration alone would make that kind misread the shared clips' events.
void AddEvent(engine::AnimationClip& clip, float time, AnimationState state) {
  clip.AddEvent(time, ShielPowerUpScript::kAnimationEventFunction, static_cast<int>(state));
}

std::shared_ptr<engine::AnimationClip> SpawnClip() {
  auto clip = std::make_shared<engine::AnimationClip>("spawn", kSpawnSeconds);
  // Overshoots on purpose: the holder grows from nothing to 1.2 in 0.25 s and settles to 1.0 over
  // the last 0.15 s. The final 1.0 equals the first key of the pulse, so the change of clip causes
  // no jump in size.
  clip->AddTrack(AnimationTrack(Names::kHolder, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 0.0f)
                     .Key(0.25f, 1.2f)
                     .Key(kSpawnSeconds, 1.0f));
  // Placed at the very end of the clip, when the holder has reached its resting size.
  AddEvent(*clip, kSpawnSeconds, AnimationState::SPAWN_COMPLETED);
  return clip;
}

// A gentle breathing of the token while it waits to be caught.
std::shared_ptr<engine::AnimationClip> PulseClip() {
  auto clip = std::make_shared<engine::AnimationClip>("move", kPulseSeconds, true);
  // The first and last keys are both 1.0, so the loop has no visible seam; the peak of 1.08 falls
  // at 0.6 s.
  clip->AddTrack(AnimationTrack(Names::kHolder, AnimatedProperty::SCALE, Interpolation::SMOOTH)
                     .Key(0.0f, 1.0f)
                     .Key(kPulseSeconds * 0.5f, 1.08f)
                     .Key(kPulseSeconds, 1.0f));
  return clip;
}

std::shared_ptr<engine::AnimationClip> BurstClip() {
  auto clip = PickupAnimation::BurstClip(Names::kBurst, kBurstSeconds);
  // The attractor is asked for 0.05 s into the burst, early enough that nearly the whole particle
  // flight is left for the pull.
  AddEvent(*clip, 0.05f, AnimationState::ENABLE_ATTRACTOR);
  AddEvent(*clip, kBurstSeconds, AnimationState::BURST_COMPLETED);
  return clip;
}

std::shared_ptr<engine::AnimationClip> ExpireClip() {
  auto clip = PickupAnimation::ExpireClip(Names::kGhost, kExpireSeconds, 0.2f);
  // Shares kExpireSeconds with the clip's length, so the event moves along when the fade is made
  // longer or shorter.
  AddEvent(*clip, kExpireSeconds, AnimationState::EXPIRE_COMPLETED);
  return clip;
}

// Holds bare string pointers and owns nothing, so the strings must outlive it.
struct KindLook {
  const char* name;
  const char* token;
  engine::Color color;
  engine::Color colorAlt;
};

// Used in two places: MakePowerUpTemplate takes the template's name from it, BuildPowerUp the
// token and the two burst colours.
KindLook LookOf(POWERUP_TYPE type) {
  switch (type) {
    case POWERUP_TYPE::MAGNET:
      return {"MagnetPowerUp", ArtLibrary::kPowerUpMagnet, engine::Color::Hex(0xFF4D5E), engine::Color::Hex(0xFFD2D6)};
    case POWERUP_TYPE::INK_REFILL:
      return {"InkRefillPowerUp", ArtLibrary::kPowerUpInk, engine::Color::Hex(0x3D8BFF), engine::Color::Hex(0xD4E6FF)};
    case POWERUP_TYPE::SHIELD:
      return {"ShieldPowerUp", ArtLibrary::kPowerUpShield, engine::Color::Hex(0x3DDC84), engine::Color::Hex(0xD6FFE6)};
    case POWERUP_TYPE::TIME_MULTIPLIER:
      return {"TimeMultiplierPowerUp", ArtLibrary::kPowerUpStar, engine::Color::Hex(0xFFD23D), engine::Color::Hex(0xFFF4C8)};
  }
  return {"PowerUp", ArtLibrary::kPowerUpShield, engine::Color::White(), engine::Color::White()};
}

engine::ParticleSystemDef BurstParticles(int count, const KindLook& look) {
  engine::ParticleSystemDef def;
  def.duration = 0.1f;
  def.looping = false;
  // The burst object stays inactive until the burst clip, so playing on enable ties the emission
  // to the catch and not to the spawn.
  def.playOnEnable = true;
  // No steady stream: the single burst at time 0 is the whole emission, so exactly count particles
  // are asked for.
  def.rateOverTime = 0.0f;
  def.bursts = {{0.0f, count}};
  // Lifetimes run from 1.12 s to 1.33 s (0.8 and 0.95 of 1.4 s), so a particle emitted as the clip
  // starts is gone at least 0.07 s before BURST_COMPLETED.
  def.lifetimeMin = kBurstSeconds * 0.8f;
  def.lifetimeMax = kBurstSeconds * 0.95f;
  def.speedMin = 1.5f;
  def.speedMax = 4.0f;
  def.sizeMin = 0.08f;
  def.sizeMax = 0.2f;
  def.startColor = look.color;
  def.startColorAlt = look.colorAlt;
  def.spreadDegrees = 180.0f;
  def.shapeRadius = 0.25f;
  def.drag = 2.0f;
  def.sizeOverLifetime = engine::Curve::Linear(0.0f, 1.0f, 1.0f, 0.3f);
  // Room for the whole burst and no more; a count of 0 or less still gives a capacity of 1.
  def.maxParticles = count > 0 ? count : 1;
  return def;
}

// Adds a square sprite, with size used for both width and height, and returns the renderer so the
// caller can tint it or list it for blinking.
engine::SpriteRenderer* AddSprite(engine::GameObject& object, engine::SpritePtr sprite, float size, int order) {
  auto* renderer = object.AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(std::move(sprite));
  renderer->SetSize({size, size});
  renderer->SetSortingOrder(order);
  return renderer;
}

// Kind needs a default constructor and a burstParticles member. The particles are assigned after
// the component has been added, so its constructor cannot use them.
template <class Kind>
Kind* AddKind(engine::GameObject& root, engine::ParticleSystem* burst) {
  auto* kind = root.AddComponent<Kind>();
  kind->burstParticles = burst;
  return kind;
}

// Builds root -> Burst, Ghost, Holder -> Item. Burst and ghost are siblings of the holder because
// PowerUpScript removes the holder at the catch or the decay, and they have to remain for the
// closing animation.
void BuildPowerUp(engine::GameObject& root, POWERUP_TYPE type, const PowerUpDef& def, const ArtLibrary& art,
                  const std::shared_ptr<const engine::AnimatorController>& controller) {
  engine::Runtime& runtime = engine::Runtime::Current();
  const KindLook look = LookOf(type);
  root.SetTag(MyConstants::TAG_POWER_UP);
  auto* animator = root.AddComponent<engine::Animator>(controller);

  // The burst and the ghost come first so the kind component can be handed its particles.
  engine::GameObject* burst = runtime.CreateObject(Names::kBurst, &root);
  auto* particles = burst->AddComponent<engine::ParticleSystem>(BurstParticles(def.burstParticleCount, look));
  auto* particleRenderer = burst->AddComponent<engine::ParticleRenderer>();
  particleRenderer->SetSprite(art.Find(ArtLibrary::kParticle));
  // Two above the token, so with the default order of 31 the sparks draw at 33, over both token
  // and ghost.
  particleRenderer->SetSortingOrder(def.sortingOrder + 2);
  burst->SetActive(false);

  engine::GameObject* ghost = runtime.CreateObject(Names::kGhost, &root);
  // Uses the same sprite, size and order as the live token, so the ghost can take its place when
  // the holder goes.
  AddSprite(*ghost, art.Find(look.token), def.size, def.sortingOrder)->SetColor(engine::Color::White().WithAlpha(0.8f));
  ghost->SetActive(false);

  switch (type) {
    case POWERUP_TYPE::MAGNET: AddKind<MagnetPowerUpScript>(root, particles); break;
    case POWERUP_TYPE::INK_REFILL: AddKind<InkRefillPowerUpScript>(root, particles); break;
    case POWERUP_TYPE::SHIELD: AddKind<ShielPowerUpScript>(root, particles); break;
    case POWERUP_TYPE::TIME_MULTIPLIER: AddKind<TimeMultiplierPowerUpScript>(root, particles); break;
  }

  // The spawn and pulse clips find this object by the same kHolder name; creating it under another
  // name would leave their tracks without a target.
  engine::GameObject* holder = runtime.CreateObject(Names::kHolder, &root);
  // Shares the holder with the spawn and pulse tracks, which set only its scale, while this effect
  // moves and turns it.
  auto* bob = holder->AddComponent<FloatAndRotateEffectScript>();
  bob->_distance = def.floatDistance;
  bob->_speed = def.floatSpeed;
  bob->SetRotationSpeed(def.turnSpeed);

  // Has to stay "Item" directly below the holder to match the path in Names::kItem.
  engine::GameObject* item = runtime.CreateObject("Item", holder);
  auto* token = AddSprite(*item, art.Find(look.token), def.size, def.sortingOrder);
  auto* collider = item->AddComponent<engine::CircleCollider>();
  // With the default values the circle lies just inside the token: radius 0.45 against a half
  // width of 0.475.
  collider->SetRadius(def.colliderRadius);
  collider->SetTrigger(true);
  auto* powerUp = item->AddComponent<PowerUpScript>();
  powerUp->powerUpInfo.type = type;
  powerUp->powerUpInfo.countable = type == POWERUP_TYPE::SHIELD;
  powerUp->powerUpInfo.powerUpGUIImage = art.Find(look.token);
  powerUp->difficultyTimeForDecayMap = def.difficultyTimeForDecayMap;
  powerUp->isParented = true;
  // The animator sits on the root, two levels above this component, so it is handed over here.
  // Left unset, PowerUpScript would remove objects without playing a burst or an expiry.
  powerUp->animator = animator;
  // Only the live token is listed, so the ghost takes no part in the blink.
  powerUp->currentMeshRenderer.emplace_back(token);
}

}  // namespace

// PowerUpScript fires the trigger constant of its own kind, so each kind's burst and expire
// strings must equal the shield's used here; a differing string would name a trigger this
// controller was not given.
std::shared_ptr<const engine::AnimatorController> MakePowerUpAnimatorController() {
  // The kinds share one controller; the shield's trigger constants name it for all four.
  return PickupAnimation::MakeController(
      {MyConstants::SHIELD_POWERUP_SPAWN_ANIMATION_TRIGGER_STATE, MyConstants::SHIELD_POWERUP_MOVE_ANIMATION_TRIGGER_STATE,
       MyConstants::SHIELD_POWERUP_BURST_ANIMATION_TRIGGER_STATE, MyConstants::SHIELD_POWERUP_EXPIRE_ANIMATION_TRIGGER_STATE},
      {PickupAnimation::HiddenClip(Names::kHolder), SpawnClip(), PulseClip(), BurstClip(), ExpireClip()});
}

engine::Template MakePowerUpTemplate(POWERUP_TYPE type, const PowerUpDef& def, std::shared_ptr<const ArtLibrary> art) {
  // Made once per template, outside the lambda, so every power-up built from that template uses
  // the same controller.
  auto controller = MakePowerUpAnimatorController();
  // Captures by value, so the template stays usable after the caller's def and art are gone.
  return engine::Template(LookOf(type).name, [type, def, art, controller](engine::GameObject& root) {
    // Resolved when a power-up is built, not when the template is made, so a null art is looked up
    // at that later moment. The local pointer also holds the library while BuildPowerUp works with
    // a reference to it.
    const std::shared_ptr<const ArtLibrary> library = ArtLibrary::InUse(art);
    BuildPowerUp(root, type, def, *library, controller);
  });
}

ParticleAttractorsScript* FillParticleAttractors(engine::GameObject& attractors, engine::Camera* worldCamera,
                                                 engine::UIRect* diamondCounter) {
  engine::Runtime& runtime = attractors.GetRuntime();
  auto* script = attractors.AddComponent<ParticleAttractorsScript>();
  script->worldCamera = worldCamera;
  script->diamondCounterAnchor = diamondCounter;
  // Quick enough to cross the whole view within the burst, soft enough to curve on the way.
  engine::ParticleAttractorDef def;
  def.maxSpeed = 22.0f;
  def.steering = 5.0f;
  def.arrivalRadius = 0.3f;
  // Captures by reference, which is fine because it is called only within this function; each call
  // gives a separate child with the same pull settings.
  const auto make = [&](const char* name) {
    engine::GameObject* object = runtime.CreateObject(name);
    object->SetParent(&attractors, false);
    auto* affector = object->AddComponent<engine::ParticleAttractor>(def);
    // Switched off at both levels, component and object, so activating the object alone does not
    // start the pull.
    affector->SetEnabled(false);
    object->SetActive(false);
    return object;
  };
  script->MagnetParticleAttractor(make("magnetParticleAttractor"));
  script->InkParticleAttractor(make("inkParticleAttractor"));
  script->ShieldParticleAttractor(make("shieldParticleAttractor"));
  script->MultiplierParticleAttractor(make("multiplierParticleAttractor"));
  script->DiamondParticleAttractor(make("diamondParticleAttractor"));
  return script;
}

engine::Template MakePowerUpManagerTemplate(const PowerUpManagerDef& def, std::shared_ptr<const ArtLibrary> art) {
  // The four templates are made once here and captured by value, so each manager built later
  // receives copies of the same ones. All four share def.powerUp; they differ only in what type
  // selects.
  engine::Template magnet = MakePowerUpTemplate(POWERUP_TYPE::MAGNET, def.powerUp, art);
  engine::Template ink = MakePowerUpTemplate(POWERUP_TYPE::INK_REFILL, def.powerUp, art);
  engine::Template shield = MakePowerUpTemplate(POWERUP_TYPE::SHIELD, def.powerUp, art);
  engine::Template star = MakePowerUpTemplate(POWERUP_TYPE::TIME_MULTIPLIER, def.powerUp, art);
  return engine::Template(Names::kPowerUpManager, [def, magnet, ink, shield, star](engine::GameObject& root) {
    root.SetTag(MyConstants::TAG_MANAGER);
    auto* manager = root.AddComponent<PowerUpManagerScript>();
    manager->minSpawnPointSpaceRelaxation = def.minSpawnPointSpaceRelaxation;
    manager->maxSpawnAttempts = def.maxSpawnAttempts;
    manager->difficultySpawnTimeMap = def.difficultySpawnTimeMap;
    manager->testingDifficultySpawnTimeMap = def.testingDifficultySpawnTimeMap;
    manager->testSpawnTime = def.testSpawnTime;
    manager->testingSpawnTime = def.testingSpawnTime;
    manager->testSpawnFrequency = def.testSpawnFrequency;
    // The pairing of field and template decides which kind appears, and since all have the same
    // C++ type a swapped pair would still build.
    manager->magnetPowerUpTemplate = magnet;
    manager->inkRefillPowerUpTemplate = ink;
    manager->shieldPowerUpTemplate = shield;
    manager->timeMultiplierPowerUpTemplate = star;
  });
}

}  // namespace game
