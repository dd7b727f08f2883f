// EnemyTemplates: builders for the enemy manager, one spiked enemy, its development hint and its spike.
#pragma once

#include <memory>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"

namespace engine {
class AnimatorController;
}  // namespace engine

namespace game {

class ArtLibrary;

/// The designer values of one spiked enemy (see SphereSpikeEnemyManagerScript).
struct SphereSpikeEnemyDef {
  float minScaleSize = 0.5f;
  float maxScaleSize = 0.7f;
  float scaleIncreaseRate = 0.01f;  ///< local scale per frame, added every frame
  float extraScaleForHint = 0.5f;
  int tapCountForDestroy = 3;
  /// World units across the spike's picture at spike scale 1 and enemy scale 1; its collider
  /// reaches halfway along the spikes.
  float spikeSize = 2.0f;
  /// Drawn above the diamonds and below the hero.
  int sortingOrder = 30;
};

/// The designer values of the enemy manager: difficulty level -> limit and scale.
struct EnemyManagerDef {
  engine::Curve difficultyNoOfLumpsAtATimeMap = engine::Curve::Linear(1.0f, 1.0f, 5.0f, 3.0f);
  engine::Curve difficultyLumpScaleMap = engine::Curve::Linear(1.0f, 0.9f, 5.0f, 1.2f);
  SphereSpikeEnemyDef enemy;
};

/// Names of the enemy templates' objects, for tests and the play scene.
struct EnemyTemplateNames {
  static constexpr const char* kManager = "EnemyManager";
  static constexpr const char* kEnemy = "SphereSpikeEnemy";
  static constexpr const char* kHint = "DevelopmentHint";
  static constexpr const char* kSpike = "SphereSpike";
  static constexpr const char* kBurst = "Burst";  ///< under the spike, inactive until the burst
};

/// The spike's controller, shared by every spike: triggers "spawn", "live", "tap", "destroy";
/// states "Idle" (default, before "spawn"), "Spawn", "Live", "Tap" and "Burst". Spawn ends with
/// SPAWN_COMPLETED and Tap with TAP_COMPLETED (each answered with "live"); "destroy" reaches
/// Burst from any other state, and Burst ends with BURST_COMPLETED once its particles are gone.
std::shared_ptr<const engine::AnimatorController> MakeSphereSpikeController();

/// A faint red scar on the field where the spike will grow, pulsing slowly; no collider.
engine::Template MakeDevelopmentHintTemplate(int sortingOrder = 29);

/// The spike: tagged "Enemy", the red spiked sphere art, a solid disc collider that grows with
/// it, an Animator playing MakeSphereSpikeController() with SphereSpikeEnemyScript, and an
/// inactive "Burst" particle child that the burst switches on. `art` (the enemy picture)
/// defaults to the runtime's ArtLibrary service at build time, else one of its own.
engine::Template MakeSphereSpikeTemplate(const SphereSpikeEnemyDef& def = {},
                                         std::shared_ptr<const ArtLibrary> art = nullptr);

/// One enemy: a root with SphereSpikeEnemyManagerScript carrying `def` and the two templates
/// above.
engine::Template MakeSphereSpikeEnemyManagerTemplate(const SphereSpikeEnemyDef& def = {},
                                                     std::shared_ptr<const ArtLibrary> art = nullptr);

/// The per-run enemy manager "EnemyManager": EnemyManagerScript with the curves and the enemy
/// template. For the play manager's enemyManagerTemplate.
engine::Template MakeEnemyManagerTemplate(const EnemyManagerDef& def = {},
                                          std::shared_ptr<const ArtLibrary> art = nullptr);

}  // namespace game
