// HeroTemplates: the hero template (a bouncy ball with a face, its looks and its death burst) and its controller.
#pragma once

#include <memory>

#include "engine/runtime/Template.h"
#include "engine/runtime/Vec3.h"

namespace engine {
class AnimatorController;
class GameObject;
struct ParticleSystemDef;
}  // namespace engine

namespace game {

class ArtLibrary;

/// The designer values of the hero, world units and seconds.
struct HeroTemplateDef {
  float radius = 0.45f;            ///< the ball's collider and drawn size (diameter 2r)
  float mass = 1.0f;               ///< kilograms
  float gravityScale = 1.0f;       ///< times the world's gravity
  float linearDamping = 0.05f;     ///< per second
  float bounciness = 0.75f;        ///< restitution on lines (0..1)
  float friction = 0.2f;
  float bounceThreshold = 0.5f;    ///< metres per second below which an impact does not bounce
  engine::Vec3 jumpUpVector{0.0f, 45.0f, 0.0f};
  float jumpTapSpeed = 3.5f;       ///< metres per second every tap jump starts from
  float shieldDeflectionForce = 15.0f;
  int sortingOrder = 50;           ///< above lines, diamonds and enemies
  float deathBurstSeconds = 0.8f;  ///< the final burst's length
  int deathBurstParticles = 36;
};

/// Names of the hero template's objects, for tests and the play scene.
struct HeroTemplateNames {
  static constexpr const char* kRoot = "Hero";
  static constexpr const char* kAnimation = "HeroAnimation";  ///< Animator + animation manager
  static constexpr const char* kBody = "Body";                ///< hidden on death
  static constexpr const char* kDeadFace = "DeadFace";
  static constexpr const char* kShieldLook = "ShieldLook";
  static constexpr const char* kMagnetLook = "MagnetLook";
  static constexpr const char* kDeathBurst = "DeathBurst";
};

/// The ball every hero is: tag "Hero", a RigidBody and a CircleCollider of the bouncy material,
/// on `root`. Shared by the live hero and the tutorial's.
void AddHeroBody(engine::GameObject& root, const HeroTemplateDef& def);
/// World units across of the hero's face pictures.
float HeroFaceSize(const HeroTemplateDef& def);
/// The sparks the hero bursts into at the end.
engine::ParticleSystemDef HeroDeathBurstDef(const HeroTemplateDef& def);

/// The hero's controller, shared by every hero: states "Spawn", "Idle" (and its three looks
/// "IdleShield", "IdleMagnet", "IdleShieldMagnet", chosen by the bools "magnetpowerup" and
/// "shieldpowerup"), "Die", "Burst", "Gone" and "Respawn"; triggers "spawn", "idle", "die",
/// "dieconfirmed", "burstcompleted", "respawn". Its clips raise the animation manager's events:
/// Spawn and Respawn SPAWN_STARTED then HERO_SPAWN_OVER, Die DIE_ANIMATION_STARTED at its start,
/// Burst BURST_COMPLETED at its end.
std::shared_ptr<const engine::AnimatorController> MakeHeroAnimatorController(const HeroTemplateDef& def = {});

/// The hero: root "Hero" (tag "Hero") with a RigidBody, a CircleCollider of a bouncy material
/// and HeroScript; child "HeroAnimation" with the Animator and HeroAnimationManagerScript, over
/// the face ("Body", with the shield and magnet looks), the dead face and the death burst.
/// `art` (the faces) defaults to the runtime's ArtLibrary service at build time, else one of
/// its own.
engine::Template MakeHeroTemplate(const HeroTemplateDef& def = {},
                                  std::shared_ptr<const ArtLibrary> art = nullptr);

}  // namespace game
