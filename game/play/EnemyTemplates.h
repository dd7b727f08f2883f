// EnemyTemplates: builders for the enemy manager, one spiked enemy, its development hint and its spike.
#pragma once

#include <memory>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"

namespace engine {
class AnimatorController;
class ArtLibrary;
}  // namespace engine

namespace game {

/// The designer values of one spiked enemy (see SphereSpikeEnemyManagerScript).
struct SphereSpikeEnemyDef {
  float minScaleSize = 0.5f;
  float maxScaleSize = 0.7f;
  float scaleIncreaseRate = 0.01f;  ///< local scale per frame per frame
  float extraScaleForHint = 0.5f;
  int tapCountForDestroy = 3;
  /// World units across the spike's picture at spike scale 1 and enemy scale 1; its collider
  /// reaches halfway along the spikes.
  float spikeSize = 2.0f;
};

/// The designer values of the enemy manager: difficulty level -> limit and scale.
struct EnemyManagerDef {
  engine::Curve difficultyNoOfLumpsAtATimeMap = engine::Curve::Linear(1.0f, 1.0f, 5.0f, 3.0f);
  engine::Curve difficultyLumpScaleMap = engine::Curve::Linear(1.0f, 0.9f, 5.0f, 1.2f);
  SphereSpikeEnemyDef enemy;
};

/// The spike's controller: triggers "spawn", "live", "tap", "destroy"; states Idle (default),
/// Spawn, Live, Tap and Burst. Spawn and Tap end with SPAWN_COMPLETED and TAP_COMPLETED, Burst
/// with BURST_COMPLETED; "destroy" reaches Burst from any other state. Shared by every spike.
std::shared_ptr<const engine::AnimatorController> MakeSphereSpikeController();

/// A faint red scar on the field where the spike will grow, pulsing slowly; no collider.
engine::Template MakeDevelopmentHintTemplate();

/// The spike: tagged "Enemy", the red spiked sphere art, a solid disc collider that grows with
/// it, SphereSpikeEnemyScript with its Animator, and an inactive "Burst" particle child that the
/// burst clip switches on.
engine::Template MakeSphereSpikeTemplate(const engine::ArtLibrary& art, float spikeSize = 2.0f);

/// One enemy: a root with SphereSpikeEnemyManagerScript and the two templates above.
engine::Template MakeSphereSpikeEnemyManagerTemplate(const engine::ArtLibrary& art,
                                                     const SphereSpikeEnemyDef& def = {});

/// The per-run enemy manager: EnemyManagerScript with its curves and the enemy template. For
/// the play manager's enemyManagerTemplate.
engine::Template MakeEnemyManagerTemplate(const engine::ArtLibrary& art, const EnemyManagerDef& def = {});

}  // namespace game
