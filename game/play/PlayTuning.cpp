// PlayTuning: every key is required, so a typo in the file is an error, not a silent default.
#include "game/play/PlayTuning.h"

#include "game/core/TuningReader.h"

namespace game {
namespace {

// Turns the tuning file's JSON into one PlayTuning value and keeps the copy that is in force for
// the whole process. FromJson fills a local value through a TuningReader and hands it back only if
// the reader ends without an error. It does not touch the stored copy: the caller has to pass the
// result to SetCurrent before Current shows it, so a failed read leaves the values in force as
// they were.
PlayTuning& Storage() {
  // A function-local static is built on first use, so Current works even when called while other
  // static objects are still being set up.
  static PlayTuning tuning;
  return tuning;
}

}  // namespace

// Reads every section without stopping at a failure and asks the reader once at the end. A new
// field needs a line here as well as its member, or it keeps its default whatever the file says.
std::optional<PlayTuning> PlayTuning::FromJson(const engine::Json& root, const std::string& fileName,
                                               std::string* error) {
  TuningReader r(root, fileName);
  PlayTuning t;

  // The short names in the sections below are references into t, so each assignment writes
  // straight into the value that is returned.
  InputManagerSettings& in = t.input;
  // The two numbers after a key are its lower and upper bound, in the unit the key names. Here
  // 0.001 to 0.1 of the view's height means 0.1 to 10 percent.
  in.maxDragToleranceViewHeights = r.Float("input.maxDragToleranceViewHeights", 0.001f, 0.1f);
  in.distanceFromCamera = r.Float("input.distanceFromCameraWorldUnits", -10.0f, 10.0f);
  in.tapRaycastDistance = r.Float("input.tapRaycastDistanceWorldUnits", 0.0f, 100.0f);
  in.tapTimeMaxThreshold = r.Float("input.tapTimeMaxThresholdSeconds", 0.01f, 2.0f);
  in.considerOverGUI = r.Bool("input.considerOverGUI");

  LineTemplateDef& l = t.lines;
  l.maxTimeBeforeCollapsingTicks = r.Float("lines.lifeBeforeCollapseTicks", 1.0f, 1000.0f);
  // Curves are read without bounds at this call, unlike the single numbers around them.
  l.subsequentCollapseTimeMap = r.CurveAt("lines.collapseStepTicksByLevel");
  l.minPointDifferenceToIgnore = r.Float("lines.minPointSpacingWorldUnits", 0.01f, 1.0f);
  l.lineSegmentSize = r.Float("lines.segmentSizeWorldUnits", 0.01f, 1.0f);
  l.zExtrusion = r.Float("lines.zExtrusionWorldUnits", 0.01f, 2.0f);
  l.yExtrusion = r.Float("lines.yExtrusionWorldUnits", 0.02f, 1.0f);
  l.friction = r.Float("lines.friction", 0.0f, 1.0f);
  l.bounciness = r.Float("lines.bounciness", 0.0f, 1.0f);
  l.debrisPerSecond = r.Float("lines.debrisPerSecond", 0.0f, 200.0f);
  l.debrisLifetimeSeconds = r.Float("lines.debrisLifetimeSeconds", 0.1f, 3.0f);
  l.debrisSize = r.Float("lines.debrisSizeWorldUnits", 0.01f, 0.5f);
  l.selfDestructTime = r.Float("lines.emptyLineStaysSeconds", 0.0f, 5.0f);

  HeroTemplateDef& h = t.hero;
  h.radius = r.Float("hero.radiusWorldUnits", 0.2f, 1.0f);
  h.mass = r.Float("hero.massKg", 0.1f, 10.0f);
  h.gravityScale = r.Float("hero.gravityScale", 0.0f, 3.0f);
  h.linearDamping = r.Float("hero.linearDampingPerSecond", 0.0f, 2.0f);
  h.bounciness = r.Float("hero.bounciness", 0.0f, 1.0f);
  h.friction = r.Float("hero.friction", 0.0f, 1.0f);
  h.bounceThreshold = r.Float("hero.bounceThresholdMetresPerSecond", 0.0f, 5.0f);
  h.jumpUpVector.x = r.Float("hero.jumpUpX", -20.0f, 20.0f);
  // The upward part has a lower bound of 10, so it cannot be zero or point down, while the
  // sideways part above may have either sign.
  h.jumpUpVector.y = r.Float("hero.jumpUpY", 10.0f, 120.0f);
  h.jumpTapSpeed = r.Float("hero.jumpTapSpeedMetresPerSecond", 0.0f, 15.0f);
  h.shieldDeflectionForce = r.Float("hero.shieldDeflectionForce", 0.0f, 500.0f);
  h.deathBurstSeconds = r.Float("hero.deathBurstSeconds", 0.2f, 3.0f);
  h.deathBurstParticles = r.Int("hero.deathBurstParticles", 0, 200);

  DifficultyManagerDef& d = t.difficulty;
  d.maxDifficultyLevel = r.Float("difficulty.maxDifficultyLevel", 1.0f, 10.0f);
  d.playTimeThresholdForDiffcultyIncreaseMap = r.CurveAt("difficulty.levelBySecondsPlayed");
  d.diamondThresholdForDiffcultyIncreaseMap = r.CurveAt("difficulty.levelByDiamondsCaught");
  // The key says what this curve holds, ink refill per step by level, which the member's name does
  // not; the next line is the same case for refill per diamond.
  d.difficutyWithTimeIncreaseMap = r.CurveAt("difficulty.inkRefillPerStepByLevel");
  d.difficutyOnDiamondCatchTimeIncreaseMap = r.CurveAt("difficulty.inkRefillPerDiamondByLevel");

  DiamondManagerDef& m = t.diamonds;
  m.minSpawnPointSpaceRelaxation = r.Float("diamonds.minSpawnPointSpaceRelaxationWorldUnits", 0.1f, 5.0f);
  m.minNoOfDiamondsOnScreen = r.Float("diamonds.minNoOfDiamondsOnScreen", 0.0f, 10.0f);
  m.minScale = r.Float("diamonds.minScale", 0.3f, 2.0f);
  // The lower bound is the minScale read just before, so the order of these two lines matters.
  // With a minScale of 0.8 the range asked for here is 0.8 to 2.0, which keeps the pair from being
  // reversed.
  m.maxScale = r.Float("diamonds.maxScale", m.minScale, 2.0f);
  m.maxSpawnAttempts = r.Int("diamonds.maxSpawnAttempts", 1, 200);
  m.difficultyNoOfDiamondsMap = r.CurveAt("diamonds.diamondsAtATimeByLevel");
  m.difficultyTimeBetweenDiamondSpawnsMap = r.CurveAt("diamonds.secondsBetweenSpawnsByLevel");
  DiamondDef& one = m.diamond;
  one.difficutlyTimeForDecayMap = r.CurveAt("diamonds.lifetimeSecondsByLevel");
  one.difficutlyMoveSpeedMap = r.CurveAt("diamonds.wobbleWorldUnitsPerStepByLevel");
  one.difficutlyMoveDistanceMap = r.CurveAt("diamonds.wobbleRangeWorldUnitsByLevel");
  one.minAllowedDistanceFromNeighbour = r.Float("diamonds.neighbourProbeWorldUnits", 0.0f, 5.0f);
  one.minMagnetAttractionDistance = r.Float("diamonds.magnetRadiusWorldUnits", 0.0f, 20.0f);
  one.magnetAttractionForce = r.Float("diamonds.magnetPullWorldUnitsPerSecond", 0.0f, 100.0f);
  one.size = r.Float("diamonds.sizeWorldUnits", 0.1f, 4.0f);
  one.colliderRadius = r.Float("diamonds.colliderRadiusWorldUnits", 0.05f, 2.0f);

  EnemyManagerDef& e = t.enemies;
  e.difficultyNoOfLumpsAtATimeMap = r.CurveAt("enemies.enemiesAtATimeByLevel");
  e.difficultyLumpScaleMap = r.CurveAt("enemies.enemyScaleByLevel");
  e.enemy.minScaleSize = r.Float("enemies.minSpikeScale", 0.1f, 2.0f);
  // Bounded below by the minScaleSize read on the line before, as with the diamond scales, so that
  // line has to stay first.
  e.enemy.maxScaleSize = r.Float("enemies.maxSpikeScale", e.enemy.minScaleSize, 2.0f);
  e.enemy.scaleIncreaseRate = r.Float("enemies.spikeScaleIncreasePerFrame", 0.001f, 0.1f);
  e.enemy.extraScaleForHint = r.Float("enemies.extraHintScale", 0.0f, 2.0f);
  e.enemy.tapCountForDestroy = r.Int("enemies.tapsToBurst", 1, 10);
  e.enemy.spikeSize = r.Float("enemies.spikeSizeWorldUnits", 0.5f, 4.0f);

  PowerUpManagerDef& p = t.powerUps;
  p.minSpawnPointSpaceRelaxation = r.Float("powerUps.minSpawnSpaceWorldUnits", 0.3f, 3.0f);
  p.maxSpawnAttempts = r.Int("powerUps.maxSpawnAttempts", 1, 128);
  p.difficultySpawnTimeMap = r.CurveAt("powerUps.secondsBetweenSpawnsByLevel");
  p.powerUp.difficultyTimeForDecayMap = r.CurveAt("powerUps.lifetimeSecondsByLevel");
  p.powerUp.size = r.Float("powerUps.sizeWorldUnits", 0.2f, 3.0f);
  p.powerUp.colliderRadius = r.Float("powerUps.colliderRadiusWorldUnits", 0.05f, 2.0f);
  p.powerUp.floatDistance = r.Float("powerUps.bobDistanceWorldUnits", 0.0f, 0.5f);
  p.powerUp.floatSpeed = r.Float("powerUps.bobLegsPerSecond", 0.1f, 5.0f);
  p.powerUp.turnSpeed = r.Float("powerUps.turnDegreesPerSecond", 0.0f, 720.0f);

  // One check covers all the reads above; until it passes, t may hold values from failed reads and
  // must not leave this function.
  if (!r.Ok()) {
    // The error pointer is optional: with null the caller still learns of the failure from the
    // empty result, but not the reason.
    if (error) *error = r.Error();
    return std::nullopt;
  }
  return t;
}

// Hands out a reference to the stored object, so a caller that keeps it sees the new values after
// a later SetCurrent, while one that copied fields keeps the old ones.
const PlayTuning& PlayTuning::Current() { return Storage(); }
// Overwrites all sections at once and takes no lock, so it must not run while another thread reads
// Current.
void PlayTuning::SetCurrent(const PlayTuning& tuning) { Storage() = tuning; }

}  // namespace game
