// GameTuning: every designer value of the game, read once at start from assets/tuning.json.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Json.h"

namespace game {

/// Sections follow the game's pieces. Units are in the key names of the file.
struct GameTuning {
  struct Game {
    int targetFrameRate = 60;
    bool showTestAds = true;
    std::string splashSceneName = "QuorvaneTitleScene";
    std::string playSceneName = "PlayScene";
  } game;

  struct Splash {
    float bannerDurationSeconds = 3.5f;
    float copyrightThresholdSeconds = 1.5f;
  } splash;

  struct Title {
    float maxDissolveThreshold = 1.0f;
    float minDissolveThreshold = 0.0f;
    float unDissolveSteps = 60.0f;
    float dissolveSteps = 30.0f;
  } title;

  struct ReadyHint {
    float maxPlayedGamesToForceHint = 3.0f;
    float idleSecondsBeforeHint = 6.0f;
  } readyHint;

  struct Play {
    /// The play state entered on launches after the first: "TITLE_REVEAL" or "READY_TO_START".
    std::string startState = "TITLE_REVEAL";
    int diamondScoreMultiplier = 50;
    int maxChancesForExtraLife = 1;
  } play;

  struct Screens {
    int restartCountdownStartAt = 3;
    int secondChanceCountdownStartAt = 3;
    float secondChanceOfferSeconds = 5.0f;
    float secondChanceOfferSpeed = 1.0f;
    /// How long the note about a share (where the picture went) stays on screen.
    float shareToastSeconds = 4.0f;
  } screens;

  /// The help screen's moving pictures.
  struct Help {
    /// The sample score counts up to this and starts again.
    float sampleScoreRestartSeconds = 10.0f;
    /// Each picture of the drag and tap flip-books shows this long.
    float flipBookSecondsPerPicture = 0.25f;
  } help;

  /// World units; the camera follows the hero between the two heights.
  struct Field {
    float cameraMinY = -4.0f;
    float cameraMaxY = 4.0f;
    /// Seconds; after a line is drawn (the camera holds still meanwhile) it glides back.
    float cameraEaseBackSeconds = 0.4f;
    float overlayTopY = -4.0f;
    float overlayBottomY = 4.0f;
    float parallaxKeySpeed = 1.0f;
    float parallaxScrollLimit = 1.2f;
  } field;

  /// The how-to-play tutorial's script: the simulated finger's pace and the steps' moments.
  struct Tutorial {
    /// Fraction of a path between two sampled finger positions.
    float pointInterval = 0.04f;
    /// Seconds between two finger positions.
    float drawIntervalSeconds = 0.035f;
    /// World units added to every path point.
    float offsetX = 0.0f;
    float offsetY = 0.0f;
    /// Frames the tapped hand stays up.
    float tapHideFrames = 24.0f;
    /// Seconds from the hero's death to the rules panel.
    float descriptionDelaySeconds = 1.2f;
    /// The scripted lines' life before they crumble and their collapse step, in line ticks.
    float lineLifeTicks = 180.0f;
    float collapseStepTicks = 3.0f;
    /// Seconds from the scene's start to each step (the first line is drawn at once).
    float firstJumpSeconds = 2.4f;
    float secondLineSeconds = 2.8f;
    float thirdLineSeconds = 4.6f;
    float secondJumpSeconds = 6.6f;
    /// Seconds the diamonds stay.
    float diamondLifetimeSeconds = 30.0f;
    /// The hold every scripted tap reports (seconds: the jump's height) and the hero's bounce
    /// (0..1), calmer than in play so the short story stays on screen.
    float jumpTapSeconds = 0.15f;
    float heroBounciness = 0.5f;
    /// The jump's sideways part (the upward part is the hero's own), so the hops carry the hero
    /// from one line to the next.
    float heroJumpX = 0.0f;
  } tutorial;
  /// The intro story: when the hero sets off and arrives (its journeys begin as it reaches each
  /// stretch of the path), how its words follow one another, how the finger draws the line, and
  /// the camera's zoom. Seconds from the story's start unless named otherwise.
  struct Story {
    float heroStartSeconds = 1.5f;
    float heroEndSeconds = 32.0f;
    float firstWordDelaySeconds = 0.3f;
    float wordIntervalSeconds = 0.45f;
    /// How far the glow behind the hero trails it.
    float trailSeconds = 0.8f;
    /// Path parameter between two of the finger's points, and between two of the hero's.
    float fingerPointInterval = 0.0035f;
    float heroPointInterval = 0.001f;
    /// Over game time in seconds: the finger's pause between points, and the line's ticks
    /// between two collapse steps.
    engine::Curve drawIntervalSeconds = engine::Curve::Constant(0.05f);
    engine::Curve subsequentCollapseTicks = engine::Curve::Constant(3.0f);
    float maxTimeBeforeCollapseTicks = 180.0f;
    bool doNotCollapseLines = true;
    /// Orthographic half-heights (world units) and easing speeds of the two zooms.
    float defaultCameraSize = 6.5f;
    float firstCameraSize = 5.0f;
    float firstChangeSpeed = 1.5f;
    float firstChangeBackSpeed = 1.0f;
    float secondCameraSize = 9.0f;
    float secondChangeSpeed = 1.0f;
    float secondChangeBackSpeed = 1.0f;
    /// Degrees per second of game time: the cap on the camera's turn while going downhill.
    float smoothLookAtSpeed = 2.0f;
    /// Share per second of the gap to the hero that the camera closes.
    float cameraCatchUpPerSecond = 3.0f;
    /// How long the closing image stays before the story hands back.
    float closingImageSeconds = 1.5f;
  } story;

  /// Parses and validates; on failure answers nullopt with a message naming the file, the key
  /// and what was expected.
  static std::optional<GameTuning> FromJson(const engine::Json& root, const std::string& fileName,
                                            std::string* error);
  static std::optional<GameTuning> Load(const std::string& path, std::string* error);
  /// The largest tuning file read (it is a few kilobytes).
  static constexpr std::size_t kMaxFileBytes = std::size_t{1} << 20;
  /// The file's JSON object, or nullopt with a message naming the file and the line (or why the
  /// file itself cannot be used: missing, not a regular file, over kMaxFileBytes).
  static std::optional<engine::Json> ReadFile(const std::string& path, std::string* error);

  /// Where tuning.json is for the executable at `exe`, first found: the installed game's data
  /// folder (share/driftwink beside the bin/ folder holding the executable), the checkout the
  /// build was made from (DRIFTWINK_ASSETS_DIR), an assets/ folder beside or above the
  /// executable; else "assets/tuning.json" in the working folder. So an installed game runs
  /// from any folder on its own data even while its checkout is still there.
  static std::string PathFor(const std::filesystem::path& exe);
  /// PathFor the running executable.
  static std::string DefaultPath();

  /// The values in force; the defaults above until SetCurrent.
  static const GameTuning& Current();
  static void SetCurrent(const GameTuning& tuning);
};

}  // namespace game
