// DiamondTemplates: the diamond, the diamond manager and the difficulty manager templates, with their curves.
#pragma once

#include <memory>
#include <vector>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Template.h"

namespace engine {
class AnimatorController;
}  // namespace engine

namespace game {

class ArtLibrary;

/// The designer values of one diamond (see DiamondScript). Curves are indexed by the difficulty
/// level (0 .. 5); keys are {level, value, in tangent, out tangent}.
struct DiamondDef {
  /// Seconds a diamond lives, counted in whole seconds: 7 for a beginner, 3.5 at the top.
  engine::Curve difficutlyTimeForDecayMap{std::vector<engine::CurveKey>{
      {0.0f, 7.0f, 0.0f, -1.0f}, {1.0f, 6.0f, -0.83f, -0.83f}, {2.5f, 5.0f, -0.67f, -0.67f},
      {4.0f, 4.0f, -0.58f, -0.58f}, {5.0f, 3.5f, -0.5f, 0.0f}}};
  /// World units per physics step (0.02 s): still at 0, about 1.2 units a second at the top.
  engine::Curve difficutlyMoveSpeedMap{std::vector<engine::CurveKey>{
      {0.0f, 0.0f, 0.0f, 0.008f}, {1.0f, 0.008f, 0.006f, 0.006f}, {3.0f, 0.016f, 0.00425f, 0.00425f},
      {5.0f, 0.025f, 0.0045f, 0.0f}}};
  /// World units either way from where the diamond was set up.
  engine::Curve difficutlyMoveDistanceMap{std::vector<engine::CurveKey>{
      {0.0f, 0.0f, 0.0f, 0.35f}, {1.0f, 0.35f, 0.26f, 0.26f}, {3.0f, 0.7f, 0.16f, 0.16f}, {5.0f, 1.0f, 0.15f, 0.0f}}};
  float minAllowedDistanceFromNeighbour = 0.8f;  ///< world units
  float minMagnetAttractionDistance = 4.0f;      ///< world units
  float magnetAttractionForce = 10.0f;           ///< world units per second
  float size = 0.9f;                             ///< world units across at scale 1
  float colliderRadius = 0.42f;                  ///< world units at scale 1
  int sortingOrder = 30;                         ///< above lines, below the hero
  int burstParticleCount = 18;
};

/// The designer values of the diamond manager (see DiamondManagerScript).
struct DiamondManagerDef {
  float minSpawnPointSpaceRelaxation = 1.0f;  ///< world units
  float minNoOfDiamondsOnScreen = 2.0f;
  float minScale = 0.85f;
  float maxScale = 1.1f;
  int maxSpawnAttempts = 24;
  /// Diamonds at a time: two for a beginner, four at the top (2.5 allows three).
  engine::Curve difficultyNoOfDiamondsMap{std::vector<engine::CurveKey>{
      {0.0f, 2.0f, 0.0f, 0.5f}, {1.0f, 2.5f, 0.5f, 0.5f}, {2.0f, 3.0f, 0.4f, 0.4f},
      {3.5f, 3.5f, 0.33f, 0.33f}, {5.0f, 4.0f, 0.33f, 0.0f}}};
  /// Seconds between spawns, counted in whole seconds: 2 up to level 4, then 1.
  engine::Curve difficultyTimeBetweenDiamondSpawnsMap{std::vector<engine::CurveKey>{
      {0.0f, 2.0f, 0.0f, 0.0f}, {1.0f, 2.0f, 0.0f, -0.33f}, {2.5f, 1.5f, -0.33f, -0.33f},
      {4.0f, 1.0f, -0.37f, -0.37f}, {5.0f, 0.6f, -0.4f, 0.0f}}};
  DiamondDef diamond;
};

/// The designer values of the difficulty manager (see DifficultyManagerScript).
struct DifficultyManagerDef {
  float maxDifficultyLevel = 5.0f;
  /// Whole seconds played -> level: calm for the first half minute (0.35 at 30 s), 1 at a
  /// minute, 2 at two, 3.5 at four and the top, 5, at seven minutes.
  engine::Curve playTimeThresholdForDiffcultyIncreaseMap{std::vector<engine::CurveKey>{
      {0.0f, 0.0f, 0.0f, 0.008f}, {30.0f, 0.35f, 0.0167f, 0.0167f}, {60.0f, 1.0f, 0.0192f, 0.0192f},
      {120.0f, 2.0f, 0.0146f, 0.0146f}, {240.0f, 3.5f, 0.0104f, 0.0104f}, {420.0f, 5.0f, 0.006f, 0.0f}}};
  /// Diamonds caught in the run -> level: 1 at twenty, 2 at 45, 3.5 at 90, 5 at 160.
  engine::Curve diamondThresholdForDiffcultyIncreaseMap{std::vector<engine::CurveKey>{
      {0.0f, 0.0f, 0.0f, 0.03f}, {8.0f, 0.3f, 0.048f, 0.048f}, {20.0f, 1.0f, 0.049f, 0.049f},
      {45.0f, 2.0f, 0.0367f, 0.0367f}, {90.0f, 3.5f, 0.0274f, 0.0274f}, {160.0f, 5.0f, 0.015f, 0.0f}}};
  /// Level -> the ink refilled per physics step while not drawing, and per caught diamond: the
  /// ink comes back more slowly as the game hardens.
  engine::Curve difficutyWithTimeIncreaseMap = engine::Curve::Linear(0.0f, 0.0012f, 5.0f, 0.0007f);
  engine::Curve difficutyOnDiamondCatchTimeIncreaseMap = engine::Curve::Linear(0.0f, 0.2f, 5.0f, 0.12f);
};

/// Names of the diamond template's objects, for tests and the play scene.
struct DiamondTemplateNames {
  static constexpr const char* kRoot = "Diamond";     ///< Animator + DiamondParentScript
  static constexpr const char* kBody = "Body";        ///< DiamondScript, trigger collider, sprite
  static constexpr const char* kGlint = "Body/Glint";  ///< the sparkle over the crown
  static constexpr const char* kBurst = "Burst";      ///< the burst particles, off until caught
  static constexpr const char* kGhost = "Ghost";      ///< the fading husk an expiry leaves
  static constexpr const char* kDiamondManager = "DiamondManager";
  static constexpr const char* kDifficultyManager = "DifficultyManager";
};

/// The diamond root's controller, shared by every diamond: states "Hidden" (default, the body
/// at scale 0), "Spawn" (a pop, ending with SPAWN_COMPLETED), "Move" (the looping sparkle),
/// "Burst" (the burst particles switched on, ENABLE_ATTRACTOR early, DIAMOND_BURST_COMPLETED
/// once the particles have had time to reach the HUD) and "Expire" (the husk shrinks and
/// fades, DIAMOND_EXPIRE_COMPLETED); triggers "spawn" (Hidden -> Spawn), "move" (Spawn -> Move),
/// "destroy" and "expire" (from any state).
std::shared_ptr<const engine::AnimatorController> MakeDiamondAnimatorController();

/// One diamond: root "Diamond" (tag "Diamond") with the Animator and DiamondParentScript, over
/// "Body" (tag "Diamond": DiamondScript, a trigger CircleCollider and the cyan diamond sprite,
/// with "Glint" above it), the inactive "Burst" particles and the inactive "Ghost". `art`
/// defaults to the runtime's ArtLibrary service at build time, else one of its own.
engine::Template MakeDiamondTemplate(const DiamondDef& def = {}, std::shared_ptr<const ArtLibrary> art = nullptr);

/// The per-run diamond manager: "DiamondManager" with DiamondManagerScript, its curves and the
/// diamond template. For the play manager's diamondManagerTemplate.
engine::Template MakeDiamondManagerTemplate(const DiamondManagerDef& def = {},
                                            std::shared_ptr<const ArtLibrary> art = nullptr);

/// The difficulty manager: "DifficultyManager" with DifficultyManagerScript and its curves.
/// For the play manager's difficultyManagerTemplate.
engine::Template MakeDifficultyManagerTemplate(const DifficultyManagerDef& def = {});

}  // namespace game
