// PowerUpTemplates: the four power-up templates, their shared controller and the power-up manager template.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"
#include "game/play/powerups/PowerUpManagerScript.h"

namespace engine {
class AnimatorController;
class Camera;
class GameObject;
class UIRect;
}  // namespace engine

namespace game {

class ArtLibrary;

class ParticleAttractorsScript;

/// The designer values of the power-ups (see PowerUpScript). Curves are indexed by the
/// difficulty level (0 .. 5); keys are {level, value, in tangent, out tangent}.
struct PowerUpDef {
  /// Seconds a power-up lives, counted in whole seconds: 6 for a beginner, 4 at the top.
  engine::Curve difficultyTimeForDecayMap = engine::Curve::Linear(0.0f, 6.0f, 5.0f, 4.0f);
  float size = 0.95f;            ///< world units across
  float colliderRadius = 0.45f;  ///< world units
  float floatDistance = 0.1f;    ///< world units the idle bob reaches either side of the rest point
  float floatSpeed = 1.0f;       ///< legs of the bob per second (top to bottom is one)
  float turnSpeed = 90.0f;       ///< degrees per second of the coin-like turn about the token's y axis
  int sortingOrder = 31;         ///< over diamonds, below the hero
  int burstParticleCount = 20;
};

/// The designer values of the power-up manager (see PowerUpManagerScript).
struct PowerUpManagerDef {
  float minSpawnPointSpaceRelaxation = 1.0f;  ///< world units
  int maxSpawnAttempts = 32;
  /// Seconds between power-ups: 12 for a beginner, 7 at the top.
  engine::Curve difficultySpawnTimeMap = engine::Curve::Linear(0.0f, 12.0f, 5.0f, 7.0f);
  engine::Curve testingDifficultySpawnTimeMap = engine::Curve::Constant(2.0f);
  bool testSpawnTime = false;
  float testingSpawnTime = 1.0f;
  bool testSpawnFrequency = false;
  PowerUpDef powerUp;
};

/// Names of a power-up template's objects.
struct PowerUpTemplateNames {
  static constexpr const char* kHolder = "Holder";       ///< bobs; goes on the catch or the decay
  static constexpr const char* kItem = "Holder/Item";    ///< PowerUpScript, trigger collider, token
  static constexpr const char* kBurst = "Burst";         ///< the burst particles, off until caught
  static constexpr const char* kGhost = "Ghost";         ///< the fading token an expiry leaves
  static constexpr const char* kPowerUpManager = "PowerUpManager";
};

/// The controller every power-up root shares: "Hidden" (default, the holder at scale 0),
/// "Spawn" (a pop, ending with SPAWN_COMPLETED), "Move" (a looping pulse), "Burst" (the
/// particles on, ENABLE_ATTRACTOR early, BURST_COMPLETED at the end) and "Expire" (the ghost
/// shrinks and fades, EXPIRE_COMPLETED); triggers "spawn" (Hidden -> Spawn), "move"
/// (Spawn -> Move), "destroy" and "expire" (from any state).
std::shared_ptr<const engine::AnimatorController> MakePowerUpAnimatorController();

/// One power-up of `type`: the root (Animator, the kind component) over the holder and its
/// item, with the inactive burst and ghost. Tokens: shield green, magnet red, star yellow, ink
/// blue. Only the shield is countable. `art` defaults to the runtime's ArtLibrary service.
engine::Template MakePowerUpTemplate(PowerUpManagerScript::POWERUP_TYPE type, const PowerUpDef& def = {},
                                     std::shared_ptr<const ArtLibrary> art = nullptr);

/// The per-run power-up manager with its four power-up templates. For the play manager's
/// powerUpManagerTemplate.
/// Fills the play manager's attractors object: a ParticleAttractorsScript and one inactive
/// attractor child per power-up kind ("magnetParticleAttractor", "inkParticleAttractor",
/// "shieldParticleAttractor", "multiplierParticleAttractor") and one for diamonds
/// ("diamondParticleAttractor", kept on `diamondCounter`). `worldCamera` draws the field.
ParticleAttractorsScript* FillParticleAttractors(engine::GameObject& attractors, engine::Camera* worldCamera,
                                                 engine::UIRect* diamondCounter);

engine::Template MakePowerUpManagerTemplate(const PowerUpManagerDef& def = {},
                                            std::shared_ptr<const ArtLibrary> art = nullptr);

}  // namespace game
