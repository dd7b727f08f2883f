// MyPrefs: the one gateway to what the game remembers between launches.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Json.h"

namespace engine {
class SettingsStore;
}

namespace game {

/// Static operations over the settings store registered with the runtime
/// (`Runtime::SetService<engine::SettingsStore>`); whoever registers it clears the service
/// before the store goes. Without a store every read answers its default and every write is
/// dropped with a warning.
///
/// Encodings, fixed per key (keys in MyConstants): launch, played, first-run, launched-before,
/// music and sound are integer entries; best scores, totals and times are text holding a 64-bit
/// decimal; the lifetime counters are text holding a 32-bit decimal; each achievement is a
/// boolean under its own identifier. Absent keys read as 0 / off / false, silently. A stored
/// text that is not a decimal number of its width (or an entry of the wrong type) reads as
/// absent. Counters and totals stop at their type's maximum rather than wrap.
class MyPrefs {
 public:
  MyPrefs() = delete;

  // Launch and first run. Boot order: IncrementGameLaunchCount, then SetGameNotRunningForFirstTime
  // when launched before, else SetGameIsRunningForFirstTime with music and sound on.
  static void IncrementGameLaunchCount();
  static int GetGameLaunchCount();
  /// Marks this launch as the first, and the game as launched before.
  static void SetGameIsRunningForFirstTime();
  static void SetGameAlreadyLaunchedBefore();
  static void SetGameNotRunningForFirstTime();
  static bool IsGameStartingForTheFirstTime();
  static bool GetGameAlreadyLaunchedStatus();

  // Settings switches; off until first set.
  static void SetGameMusicOn();
  static void SetGameMusicOff();
  static bool IsGameMusicOn();
  static void SetGameSoundOn();
  static void SetGameSoundOff();
  static bool IsGameSoundOn();

  // Runs.
  static void IncrementGamePlayedCount();
  static int GetGamePlayedCount();

  // Bests: a new value is a best only when strictly greater than the stored one, and the
  // setters store it only then (so a 0 on a fresh install stores nothing).
  static bool IsHighScore(std::int64_t score);
  static void SetCurrentUserHighscore(std::int64_t score);
  static std::int64_t GetCurrentUserHighscore();
  static bool IsDiamondHighScore(std::int64_t diamondsCollected);
  static void SetCurrentUserDiamondHighscore(std::int64_t diamondsCollected);
  static std::int64_t GetCurrentUserDiamondHighscore();
  /// Longest single run, whole seconds.
  static bool IsHighestTimePlayedPerGame(std::int64_t timePlayed);
  static void SetHighestTimePlayedPerGame(std::int64_t timePlayed);
  static std::int64_t GetHighestTimePlayedPerGame();

  // Lifetime totals.
  static void AddToCurrentUserTotalHighscore(std::int64_t score);
  static std::int64_t GetCurrentUserTotalHighscore();
  static void AddToCurrentUserTotalDiamondHighscore(std::int64_t diamondsCollected);
  static std::int64_t GetCurrentUserTotalDiamondHighscore();
  /// Whole seconds.
  static void AddToTotalTimePlayed(std::int64_t totalTimePlayed);
  static std::int64_t GetTotalTimePlayed();

  // Lifetime counters: each setter adds one.
  static void SetANewPersonalBestReachedCount();
  static int GetNewPersonalBestReachedCount();
  static void SetShieldUsedNowCount();
  static int GetShieldUsedCount();
  static void SetAEnemyTappedAndDestroyedCount();
  static int GetEnemyTappedAndDestroyedCount();
  static void SetAMagnetPowerUpCaughtNowCount();
  static int GetMagnetPowerUpCaughtCount();
  /// The star is the time-multiplier power-up.
  static void SetAStarPowerUpCaughtNowCount();
  static int GetStarPowerUpCaughtCount();
  static void SetAShieldPowerUpCaughtNowCount();
  static int GetShieldPowerUpCaughtCount();
  static void SetAInkPowerUpCaughtNowCount();
  static int GetInkPowerUpCaughtCount();

  // Achievements: a flag is set only once the game service has confirmed the unlock.
  static void SetAAchievementUnlockedNow(std::string_view achievementId);
  static bool IsTheAchievementUnlocked(std::string_view achievementId);
  /// Every achievement identifier, the Lord of Driftwink last.
  static const std::vector<std::string>& ListOfAvailableAchievements();
  /// True when every other achievement is confirmed and this one is not.
  static bool ShouldUnlockTheLordOfDriftwinkAchievement();

  /// Every key this class owns that is present in the store, with its stored value in its own
  /// type (text as a JSON string, integer as a number, boolean as a boolean), in the order of
  /// the keys above and then the achievements. An empty object without a store.
  static engine::Json AllStoredKeys();

  /// The store in use: the runtime's settings-store service, or nullptr.
  static engine::SettingsStore* Store();
};

}  // namespace game
