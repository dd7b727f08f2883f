// MyPrefs: each operation as a read and a write of one typed entry of the settings store.
#include "game/core/MyPrefs.h"

#include <charconv>
#include <limits>
#include <optional>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"

namespace game {
namespace {

using C = MyConstants;

// Gives writers the store, or logs a warning naming the key that will be lost and returns nullptr.
// Reads go to MyPrefs::Store() directly instead, so a missing store stays silent for them. Callers
// must test the result before writing.
engine::SettingsStore* WritableStore(std::string_view key) {
  engine::SettingsStore* store = MyPrefs::Store();
  if (!store) engine::Log::Warning("No settings store: " + std::string(key) + " was not saved");
  return store;
}

// Integer entries.

int ReadInt(std::string_view key) {
  // The fallback 0 is used twice, for a missing store and as GetInt's default, so callers cannot
  // tell an absent entry from a stored 0.
  const engine::SettingsStore* store = MyPrefs::Store();
  return store ? store->GetInt(key, 0) : 0;
}

void WriteInt(std::string_view key, int value) {
  if (engine::SettingsStore* store = WritableStore(key)) store->SetInt(key, value);
}

// Resolves the store once for both the read and the write, so a missing store costs one warning
// and changes nothing. An absent key counts as 0 and becomes 1.
void IncrementInt(std::string_view key) {
  engine::SettingsStore* store = WritableStore(key);
  if (!store) return;
  const int current = store->HasKey(key) ? store->GetInt(key, 0) : 0;
  // Adding 1 to the largest int would be undefined behaviour, so at 2147483647 the same value is
  // written back.
  store->SetInt(key, current < std::numeric_limits<int>::max() ? current + 1 : current);
}

// Decimal text entries. A text that is not a whole decimal number of the width (optional
// leading minus, digits only, in range) is treated as if the key were absent.

template <class Int>
std::optional<Int> ReadDecimal(std::string_view key) {
  const engine::SettingsStore* store = MyPrefs::Store();
  if (!store || !store->HasKey(key)) return std::nullopt;
  // Held in a local because from_chars works on raw pointers into this text, and ptr is compared
  // with end after the parse.
  const std::string text = store->GetString(key);
  Int value{};
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use and still reports success, so "12x"
  // parses as 12 and only ptr != end rejects it. Read as 32 bits, "2147483648" fails through ec as
  // out of range, although the same text is valid for a 64-bit read.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return value;
}

// Folds every failure of ReadDecimal (no store, no key, unusable text) into 0, the starting value
// that the adders and the comparison below build on.
template <class Int>
Int ReadDecimalOrZero(std::string_view key) {
  return ReadDecimal<Int>(key).value_or(Int{0});
}

// std::to_string yields plain digits with an optional leading minus, exactly the form ReadDecimal
// accepts, so a value reads back unchanged when the same width is used on both sides.
template <class Int>
void WriteDecimal(std::string_view key, Int value) {
  if (engine::SettingsStore* store = WritableStore(key)) store->SetString(key, std::to_string(value));
}

// A sum can overflow only when both operands have the same sign, so the sign of b alone tells
// which limit was passed. For 32 bits, 2147483647 + 1 overflows with b > 0 and stays 2147483647.
template <class Int>
Int SaturatingAdd(Int a, Int b) {
  Int sum{};
  if (!__builtin_add_overflow(a, b, &sum)) return sum;
  return b > 0 ? std::numeric_limits<Int>::max() : std::numeric_limits<Int>::min();
}

// Read, add, write back: "40" plus 5 becomes "45". Unusable text counts as 0 and is replaced, so
// "40x" plus 5 becomes "5". A negative amount lowers the total. Without a store the read is silent
// and the write gives the one warning.
void AddToDecimal(std::string_view key, std::int64_t amount) {
  WriteDecimal<std::int64_t>(key, SaturatingAdd(ReadDecimalOrZero<std::int64_t>(key), amount));
}

// The 32-bit width must match the getters of the counters, which read the same keys as
// std::int32_t. The first call on an absent key stores "1".
void CountOne(std::string_view key) {
  WriteDecimal<std::int32_t>(key, SaturatingAdd(ReadDecimalOrZero<std::int32_t>(key), std::int32_t{1}));
}

// An absent or unusable entry compares as 0, so 1 beats it while 0 and negative values do not.
bool IsGreaterThanStored(std::string_view key, std::int64_t value) {
  return ReadDecimalOrZero<std::int64_t>(key) < value;
}

// With "50" stored, 50 leaves the entry alone and 51 replaces it. When the value does not win, no
// write is attempted, so a missing store gives no warning either.
void StoreIfGreater(std::string_view key, std::int64_t value) {
  if (IsGreaterThanStored(key, value)) WriteDecimal<std::int64_t>(key, value);
}

// Every non-achievement key, in the order the run report lists them.
constexpr const char* kTableKeys[] = {
    C::FIRST_TIME_GAME_RUN_PREFS_KEY,
    C::GAME_ALREADY_LAUNCHED_BEFORE_PREFS_KEY,
    C::GAME_LAUNCH_COUNT_PREFS_KEY,
    C::GAME_PLAYED_COUNT_PREFS_KEY,
    C::GAME_MUSIC_STATE_PREFS_KEY,
    C::GAME_SOUND_STATE_PREFS_KEY,
    C::CURRENT_USER_HIGHSCORE_PREFS_KEY,
    C::CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY,
    C::CURRENT_USER_TOTAL_HIGHSCORE_PREFS_KEY,
    C::CURRENT_USER_TOTAL_DIAMOND_HIGHSCORE_PREFS_KEY,
    C::TOTAL_TIME_PLAYED_PREFS_KEY,
    C::HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY,
    C::NEW_PERSONAL_BEST_REACHED_COUNT_PREFS_KEY,
    C::SHIELD_USED_COUNT_PREFS_KEY,
    C::ENEMY_TAPPED_AND_DESTROYED_COUNT_PREFS_KEY,
    C::TOTAL_MAGNET_POWER_UP_CATCH_COUNT_PREFS_KEY,
    C::TOTAL_STAR_POWER_UP_CATCH_COUNT_PREFS_KEY,
    C::TOTAL_SHIELD_POWER_UP_CATCH_COUNT_PREFS_KEY,
    C::TOTAL_INK_POWER_UP_CATCH_COUNT_PREFS_KEY,
};

// Keeps each entry's stored type in the JSON. Whatever is neither text nor a 32-bit integer is
// taken as bool, and std::get throws std::bad_variant_access on anything else, so a further
// alternative in StoreValue needs its own branch before the last line.
engine::Json ToJson(const engine::StoreValue& value) {
  if (const auto* text = std::get_if<std::string>(&value)) return engine::Json(*text);
  if (const auto* number = std::get_if<std::int32_t>(&value)) return engine::Json(static_cast<int>(*number));
  return engine::Json(std::get<bool>(value));
}

}  // namespace

// Looks the service up afresh on each call and caches nothing, so a store registered or cleared
// later takes effect at the next operation. Both steps can come up empty, which is why callers
// check for nullptr.
engine::SettingsStore* MyPrefs::Store() {
  const engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  return runtime ? runtime->GetService<engine::SettingsStore>() : nullptr;
}

// Launch and first run

void MyPrefs::IncrementGameLaunchCount() { IncrementInt(C::GAME_LAUNCH_COUNT_PREFS_KEY); }
int MyPrefs::GetGameLaunchCount() { return ReadInt(C::GAME_LAUNCH_COUNT_PREFS_KEY); }

// Writes two separate entries. SetGameNotRunningForFirstTime later resets only the first-run one,
// so the launched-before mark outlasts it.
void MyPrefs::SetGameIsRunningForFirstTime() {
  WriteInt(C::FIRST_TIME_GAME_RUN_PREFS_KEY, 1);
  SetGameAlreadyLaunchedBefore();
}

void MyPrefs::SetGameAlreadyLaunchedBefore() { WriteInt(C::GAME_ALREADY_LAUNCHED_BEFORE_PREFS_KEY, 1); }
void MyPrefs::SetGameNotRunningForFirstTime() { WriteInt(C::FIRST_TIME_GAME_RUN_PREFS_KEY, 0); }
// Only an exact 1 counts as true; an absent entry reads as 0 and so means no. The other integer
// switches in this class are tested the same way.
bool MyPrefs::IsGameStartingForTheFirstTime() { return ReadInt(C::FIRST_TIME_GAME_RUN_PREFS_KEY) == 1; }
bool MyPrefs::GetGameAlreadyLaunchedStatus() { return ReadInt(C::GAME_ALREADY_LAUNCHED_BEFORE_PREFS_KEY) == 1; }

// Settings

void MyPrefs::SetGameMusicOn() { WriteInt(C::GAME_MUSIC_STATE_PREFS_KEY, 1); }

void MyPrefs::SetGameMusicOff() {
  WriteInt(C::GAME_MUSIC_STATE_PREFS_KEY, 0);
  engine::Log::Info("Music off in prefs");
}

bool MyPrefs::IsGameMusicOn() { return ReadInt(C::GAME_MUSIC_STATE_PREFS_KEY) == 1; }

void MyPrefs::SetGameSoundOn() { WriteInt(C::GAME_SOUND_STATE_PREFS_KEY, 1); }

void MyPrefs::SetGameSoundOff() {
  WriteInt(C::GAME_SOUND_STATE_PREFS_KEY, 0);
  engine::Log::Info("Sound off in prefs");
}

bool MyPrefs::IsGameSoundOn() { return ReadInt(C::GAME_SOUND_STATE_PREFS_KEY) == 1; }

// Runs

void MyPrefs::IncrementGamePlayedCount() { IncrementInt(C::GAME_PLAYED_COUNT_PREFS_KEY); }
int MyPrefs::GetGamePlayedCount() { return ReadInt(C::GAME_PLAYED_COUNT_PREFS_KEY); }

// Bests

bool MyPrefs::IsHighScore(std::int64_t score) { return IsGreaterThanStored(C::CURRENT_USER_HIGHSCORE_PREFS_KEY, score); }
// Once a score has been stored here, IsHighScore answers false for that same score, so a caller
// that needs the answer must ask before calling this.
void MyPrefs::SetCurrentUserHighscore(std::int64_t score) { StoreIfGreater(C::CURRENT_USER_HIGHSCORE_PREFS_KEY, score); }
std::int64_t MyPrefs::GetCurrentUserHighscore() {
  return ReadDecimalOrZero<std::int64_t>(C::CURRENT_USER_HIGHSCORE_PREFS_KEY);
}

bool MyPrefs::IsDiamondHighScore(std::int64_t diamondsCollected) {
  return IsGreaterThanStored(C::CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY, diamondsCollected);
}
void MyPrefs::SetCurrentUserDiamondHighscore(std::int64_t diamondsCollected) {
  StoreIfGreater(C::CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY, diamondsCollected);
}
std::int64_t MyPrefs::GetCurrentUserDiamondHighscore() {
  return ReadDecimalOrZero<std::int64_t>(C::CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY);
}

bool MyPrefs::IsHighestTimePlayedPerGame(std::int64_t timePlayed) {
  return IsGreaterThanStored(C::HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY, timePlayed);
}
// Keeps the longest time by the same rule as the scores: with "95" stored, 95 changes nothing and
// 96 is written. AddToTotalTimePlayed uses a different key, so neither call updates the other.
void MyPrefs::SetHighestTimePlayedPerGame(std::int64_t timePlayed) {
  StoreIfGreater(C::HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY, timePlayed);
}
std::int64_t MyPrefs::GetHighestTimePlayedPerGame() {
  return ReadDecimalOrZero<std::int64_t>(C::HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY);
}

// Totals

void MyPrefs::AddToCurrentUserTotalHighscore(std::int64_t score) { AddToDecimal(C::CURRENT_USER_TOTAL_HIGHSCORE_PREFS_KEY, score); }
std::int64_t MyPrefs::GetCurrentUserTotalHighscore() {
  return ReadDecimalOrZero<std::int64_t>(C::CURRENT_USER_TOTAL_HIGHSCORE_PREFS_KEY);
}

void MyPrefs::AddToCurrentUserTotalDiamondHighscore(std::int64_t diamondsCollected) {
  AddToDecimal(C::CURRENT_USER_TOTAL_DIAMOND_HIGHSCORE_PREFS_KEY, diamondsCollected);
}
std::int64_t MyPrefs::GetCurrentUserTotalDiamondHighscore() {
  return ReadDecimalOrZero<std::int64_t>(C::CURRENT_USER_TOTAL_DIAMOND_HIGHSCORE_PREFS_KEY);
}

void MyPrefs::AddToTotalTimePlayed(std::int64_t totalTimePlayed) { AddToDecimal(C::TOTAL_TIME_PLAYED_PREFS_KEY, totalTimePlayed); }
std::int64_t MyPrefs::GetTotalTimePlayed() { return ReadDecimalOrZero<std::int64_t>(C::TOTAL_TIME_PLAYED_PREFS_KEY); }

// Lifetime counters

void MyPrefs::SetANewPersonalBestReachedCount() { CountOne(C::NEW_PERSONAL_BEST_REACHED_COUNT_PREFS_KEY); }
// Reads at the 32-bit width CountOne writes. Changing the width on one side only could make large
// stored values read as 0.
int MyPrefs::GetNewPersonalBestReachedCount() { return ReadDecimalOrZero<std::int32_t>(C::NEW_PERSONAL_BEST_REACHED_COUNT_PREFS_KEY); }
void MyPrefs::SetShieldUsedNowCount() { CountOne(C::SHIELD_USED_COUNT_PREFS_KEY); }
int MyPrefs::GetShieldUsedCount() { return ReadDecimalOrZero<std::int32_t>(C::SHIELD_USED_COUNT_PREFS_KEY); }
void MyPrefs::SetAEnemyTappedAndDestroyedCount() { CountOne(C::ENEMY_TAPPED_AND_DESTROYED_COUNT_PREFS_KEY); }
int MyPrefs::GetEnemyTappedAndDestroyedCount() { return ReadDecimalOrZero<std::int32_t>(C::ENEMY_TAPPED_AND_DESTROYED_COUNT_PREFS_KEY); }
void MyPrefs::SetAMagnetPowerUpCaughtNowCount() { CountOne(C::TOTAL_MAGNET_POWER_UP_CATCH_COUNT_PREFS_KEY); }
int MyPrefs::GetMagnetPowerUpCaughtCount() { return ReadDecimalOrZero<std::int32_t>(C::TOTAL_MAGNET_POWER_UP_CATCH_COUNT_PREFS_KEY); }
void MyPrefs::SetAStarPowerUpCaughtNowCount() { CountOne(C::TOTAL_STAR_POWER_UP_CATCH_COUNT_PREFS_KEY); }
int MyPrefs::GetStarPowerUpCaughtCount() { return ReadDecimalOrZero<std::int32_t>(C::TOTAL_STAR_POWER_UP_CATCH_COUNT_PREFS_KEY); }
void MyPrefs::SetAShieldPowerUpCaughtNowCount() { CountOne(C::TOTAL_SHIELD_POWER_UP_CATCH_COUNT_PREFS_KEY); }
int MyPrefs::GetShieldPowerUpCaughtCount() { return ReadDecimalOrZero<std::int32_t>(C::TOTAL_SHIELD_POWER_UP_CATCH_COUNT_PREFS_KEY); }
void MyPrefs::SetAInkPowerUpCaughtNowCount() { CountOne(C::TOTAL_INK_POWER_UP_CATCH_COUNT_PREFS_KEY); }
int MyPrefs::GetInkPowerUpCaughtCount() { return ReadDecimalOrZero<std::int32_t>(C::TOTAL_INK_POWER_UP_CATCH_COUNT_PREFS_KEY); }

// Achievements

void MyPrefs::SetAAchievementUnlockedNow(std::string_view achievementId) {
  // The identifier itself is the store key and is not checked against ListOfAvailableAchievements,
  // so a misspelt one would be saved but ignored by the list-driven methods below.
  if (engine::SettingsStore* store = WritableStore(achievementId)) store->SetBool(achievementId, true);
}

bool MyPrefs::IsTheAchievementUnlocked(std::string_view achievementId) {
  const engine::SettingsStore* store = Store();
  return store && store->GetBool(achievementId, false);
}

// Built on the first call and kept until the program ends, so the returned reference stays valid.
// A new achievement must be added here, or AllStoredKeys omits it and the Lord of Driftwink does
// not wait for it.
const std::vector<std::string>& MyPrefs::ListOfAvailableAchievements() {
  static const std::vector<std::string> achievements{
      C::ACHIEVEMENT_FIRST_DIAMOND,
      C::ACHIEVEMENT_A_10_BEFORE_A_TON,
      C::ACHIEVEMENT_YOU_ARE_TWENTIFIED,
      C::ACHIEVEMENT_ENOUGH_BUT_NOT_ENOUGH,
      C::ACHIEVEMENT_I_WEIGH_A_TON_NOW,
      C::ACHIEVEMENT_EASY_DIAMONDS,
      C::ACHIEVEMENT_OPPA_DIAMOND_STYLE,
      C::ACHIEVEMENT_A_STAR_OF_DIAMONDS,
      C::ACHIEVEMENT_EAT_DIAMOND_BREATHE_DIAMOND,
      C::ACHIEVEMENT_MY_FIRST_BEST,
      C::ACHIEVEMENT_LOVE_BEATING_MY_RECORDS,
      C::ACHIEVEMENT_THRICE_AND_MORE,
      C::ACHIEVEMENT_KING_OF_CONSISTENCY,
      C::ACHIEVEMENT_I_HATE_ENEMIES,
      C::ACHIEVEMENT_LOVE_FOR_ATTRACTION,
      C::ACHIEVEMENT_DEAR_TIME_PLEASE_FAST_FORWARD,
      C::ACHIEVEMENT_I_AM_SHIELDED,
      C::ACHIEVEMENT_INK_TANK,
      C::ACHIEVEMENT_SHIELDED_ME,
      C::ACHIEVEMENT_HALF_AN_HOUR_FUN,
      C::ACHIEVEMENT_ONE_HOUR_AND_STILL_RUNNING,
      C::ACHIEVEMENT_LORD_OF_DRIFTWINK,
  };
  return achievements;
}

// Needs the other 21 listed flags and stops at the first one missing. Without a store every flag
// reads false, so the loop returns false at its first entry.
bool MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement() {
  const std::string_view lord = C::ACHIEVEMENT_LORD_OF_DRIFTWINK;
  if (IsTheAchievementUnlocked(lord)) return false;
  for (const std::string& id : ListOfAvailableAchievements()) {
    // Its own flag is known to be unset here, so without this skip the loop could never finish and
    // the answer would always be false.
    if (id == lord) continue;
    if (!IsTheAchievementUnlocked(id)) return false;
  }
  return true;
}

engine::Json MyPrefs::AllStoredKeys() {
  engine::Json out = engine::Json::Object();
  const engine::SettingsStore* store = Store();
  if (!store) return out;
  const engine::StoreEntries& entries = store->Entries();
  auto add = [&](std::string_view key) {
    // Copies the raw stored value without parsing it, so text such as "12x" appears here as it is
    // while its getter answers 0. Absent keys are left out rather than listed with a default.
    if (const auto it = entries.find(key); it != entries.end()) out.Set(std::string(key), ToJson(it->second));
  };
  for (const char* key : kTableKeys) add(key);
  for (const std::string& id : ListOfAvailableAchievements()) add(id);
  return out;
}

}  // namespace game
