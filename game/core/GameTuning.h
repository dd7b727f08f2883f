// GameTuning: every designer value of the game, read once at start from assets/tuning.json.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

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
  } screens;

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

  /// The folder holding tuning.json: DRIFTWINK_ASSETS_DIR when it exists, else assets/ beside
  /// or above the executable.
  static std::string DefaultPath();

  /// The values in force; the defaults above until SetCurrent.
  static const GameTuning& Current();
  static void SetCurrent(const GameTuning& tuning);
};

}  // namespace game
