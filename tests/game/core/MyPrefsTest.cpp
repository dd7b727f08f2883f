// Tests of the statistics store: launch bookkeeping, bests, totals, counters, encodings, the Lord rule.
#include <gtest/gtest.h>

#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/store/SettingsStore.h"
#include "game/core/MyConstants.h"
#include "game/core/MyPrefs.h"

namespace game {
namespace {

using C = MyConstants;

// A runtime with a settings store on a fresh temporary folder; Reopen() is the next launch.
class Prefs : public ::testing::Test {
 protected:
  // Gives each test its own folder. mkdtemp replaces the X characters in place, so the pattern has
  // to be a writable array and not a string literal. A failed ASSERT returns before Open(),
  // leaving runtime and store null, which Close() allows for.
  void SetUp() override {
    char pattern[] = "/tmp/driftwink-prefs-XXXXXX";
    ASSERT_NE(mkdtemp(pattern), nullptr);
    folder = pattern;
    Open();
  }
  // The store is closed before its folder is deleted, so no open store is left pointing at a
  // missing directory.
  void TearDown() override {
    Close();
    std::filesystem::remove_all(folder);
  }

  // The runtime is handed a bare pointer to the store while the fixture keeps ownership, so the
  // two must be taken apart in the order Close() uses.
  void Open() {
    runtime = std::make_unique<engine::Runtime>();
    store = std::make_unique<engine::SettingsStore>(folder);
    runtime->SetService<engine::SettingsStore>(store.get());
  }
  // Order matters: the service is unregistered first, then the store is destroyed, then the
  // runtime. That way the runtime never holds a pointer to a dead store.
  void Close() {
    if (runtime) runtime->SetService<engine::SettingsStore>(nullptr);
    store.reset();
    runtime.reset();
  }
  // The folder stays the same and the store object is new, so whatever a test reads afterwards
  // must have come back from disk.
  void Reopen() {
    Close();
    Open();
  }

  // The game's boot bookkeeping, once per launch.
  static void Launch() {
    MyPrefs::IncrementGameLaunchCount();
    if (MyPrefs::GetGameAlreadyLaunchedStatus()) {
      MyPrefs::SetGameNotRunningForFirstTime();
    } else {
      // Music and sound are switched on in this branch alone. A later launch takes the other
      // branch and so leaves the player's own choice as it was.
      MyPrefs::SetGameIsRunningForFirstTime();
      MyPrefs::SetGameMusicOn();
      MyPrefs::SetGameSoundOn();
    }
  }

  std::string folder;
  std::unique_ptr<engine::Runtime> runtime;
  // Tests also use the store directly, to see the raw entries MyPrefs writes and to plant text it
  // would not write itself.
  std::unique_ptr<engine::SettingsStore> store;
};

TEST_F(Prefs, FirstAndSecondLaunch) {
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());
  EXPECT_FALSE(MyPrefs::IsGameSoundOn());
  EXPECT_FALSE(MyPrefs::IsGameStartingForTheFirstTime());

  Launch();
  EXPECT_EQ(MyPrefs::GetGameLaunchCount(), 1);
  EXPECT_TRUE(MyPrefs::IsGameStartingForTheFirstTime());
  EXPECT_TRUE(MyPrefs::GetGameAlreadyLaunchedStatus());
  EXPECT_TRUE(MyPrefs::IsGameMusicOn());
  EXPECT_TRUE(MyPrefs::IsGameSoundOn());
  // The default of -1 tells a missing entry apart from a stored 0 or 1.
  EXPECT_EQ(store->GetInt(C::FIRST_TIME_GAME_RUN_PREFS_KEY, -1), 1);
  {
    engine::ScopedLogCapture log;
    MyPrefs::SetGameMusicOff();
    EXPECT_TRUE(log.Contains("Music off in prefs"));
  }

  Reopen();
  Launch();
  EXPECT_EQ(MyPrefs::GetGameLaunchCount(), 2);
  EXPECT_FALSE(MyPrefs::IsGameStartingForTheFirstTime());
  EXPECT_EQ(store->GetInt(C::FIRST_TIME_GAME_RUN_PREFS_KEY, -1), 0);
  EXPECT_FALSE(MyPrefs::IsGameMusicOn());  // the player's choice stays
  EXPECT_TRUE(MyPrefs::IsGameSoundOn());

  MyPrefs::IncrementGamePlayedCount();
  MyPrefs::IncrementGamePlayedCount();
  EXPECT_EQ(MyPrefs::GetGamePlayedCount(), 2);
  EXPECT_EQ(store->GetInt(C::GAME_PLAYED_COUNT_PREFS_KEY, -1), 2);
}

// Pointers to the static MyPrefs functions of one best value, so that one test body can put all
// three through the same steps.
struct BestCase {
  const char* key;
  bool (*is)(std::int64_t);
  void (*set)(std::int64_t);
  std::int64_t (*get)();
};

TEST_F(Prefs, ABestIsStoredOnlyWhenStrictlyGreater) {
  for (const BestCase& c : {
           BestCase{C::CURRENT_USER_HIGHSCORE_PREFS_KEY, MyPrefs::IsHighScore, MyPrefs::SetCurrentUserHighscore,
                    MyPrefs::GetCurrentUserHighscore},
           BestCase{C::CURRENT_USER_DIAMOND_HIGHSCORE_PREFS_KEY, MyPrefs::IsDiamondHighScore,
                    MyPrefs::SetCurrentUserDiamondHighscore, MyPrefs::GetCurrentUserDiamondHighscore},
           BestCase{C::HIGHEST_TIME_PLAYED_PER_GAME_PREFS_KEY, MyPrefs::IsHighestTimePlayedPerGame,
                    MyPrefs::SetHighestTimePlayedPerGame, MyPrefs::GetHighestTimePlayedPerGame},
       }) {
    SCOPED_TRACE(c.key);
    // With nothing stored the best reads as 0. Zero is not strictly greater than that, so setting
    // it must not even create the key.
    EXPECT_FALSE(c.is(0));
    c.set(0);
    EXPECT_FALSE(store->HasKey(c.key));
    EXPECT_EQ(c.get(), 0);

    c.set(5000000000);  // beyond 32 bits
    EXPECT_EQ(store->GetString(c.key), "5000000000");
    // An equal value is no new best, and the lower 4999999999 leaves 5000000000 in place. Only
    // 5000000001, one more, replaces it.
    EXPECT_FALSE(c.is(5000000000));
    c.set(4999999999);
    EXPECT_EQ(c.get(), 5000000000);
    EXPECT_TRUE(c.is(5000000001));
    c.set(5000000001);
    EXPECT_EQ(c.get(), 5000000001);
  }
}

TEST_F(Prefs, TotalsAddUpAsDecimalText) {
  struct Case {
    const char* key;
    void (*add)(std::int64_t);
    std::int64_t (*get)();
  };
  for (const Case& c : {Case{C::CURRENT_USER_TOTAL_HIGHSCORE_PREFS_KEY, MyPrefs::AddToCurrentUserTotalHighscore,
                             MyPrefs::GetCurrentUserTotalHighscore},
                        Case{C::CURRENT_USER_TOTAL_DIAMOND_HIGHSCORE_PREFS_KEY,
                             MyPrefs::AddToCurrentUserTotalDiamondHighscore,
                             MyPrefs::GetCurrentUserTotalDiamondHighscore},
                        Case{C::TOTAL_TIME_PLAYED_PREFS_KEY, MyPrefs::AddToTotalTimePlayed, MyPrefs::GetTotalTimePlayed}}) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), 0);
    c.add(5);
    c.add(7);
    // The stored text is parsed, added to and written back as a number: 5 and then 7 give "12",
    // not "57".
    EXPECT_EQ(store->GetString(c.key), "12");
    EXPECT_EQ(c.get(), 12);
  }
}

struct CounterCase {
  const char* key;
  void (*add)();
  int (*get)();
};

// The keys are spelled out here instead of being taken from C, so changing the text of a constant
// fails the test. Players' saved counts are found by exactly this text, odd spellings included.
const CounterCase kCounters[] = {
    {"new_personal_best_reached_count_prefs_key", MyPrefs::SetANewPersonalBestReachedCount,
     MyPrefs::GetNewPersonalBestReachedCount},
    {"shield_used_count_prefs_key", MyPrefs::SetShieldUsedNowCount, MyPrefs::GetShieldUsedCount},
    {"enemy_tapped_and_destroyed_count_prefs_key", MyPrefs::SetAEnemyTappedAndDestroyedCount,
     MyPrefs::GetEnemyTappedAndDestroyedCount},
    {"total_magent_power_up_catch_count_prefs_key", MyPrefs::SetAMagnetPowerUpCaughtNowCount,
     MyPrefs::GetMagnetPowerUpCaughtCount},
    {"total_star_power_up_catch_count_prefs_key", MyPrefs::SetAStarPowerUpCaughtNowCount,
     MyPrefs::GetStarPowerUpCaughtCount},
    {"total_shield_power_up_catch_count_prefs_key", MyPrefs::SetAShieldPowerUpCaughtNowCount,
     MyPrefs::GetShieldPowerUpCaughtCount},
    {"total_ink_power_up_catch_count_prefs_key", MyPrefs::SetAInkPowerUpCaughtNowCount,
     MyPrefs::GetInkPowerUpCaughtCount},
};

TEST_F(Prefs, EachCounterAddsOneUnderItsOwnKey) {
  for (const CounterCase& c : kCounters) {
    SCOPED_TRACE(c.key);
    EXPECT_EQ(c.get(), 0);
    c.add();
    EXPECT_EQ(c.get(), 1);
    c.add();
    EXPECT_EQ(store->GetString(c.key), "2");
  }
  // The folder started empty and each counter was raised, so the number of entries equals the
  // number of counters only if every key is distinct and nothing else was written.
  EXPECT_EQ(store->Entries().size(), std::size(kCounters));  // no counter shares a key
}

TEST_F(Prefs, StoredTextThatIsNotADecimalOfItsWidthReadsAsAbsent) {
  // Picked by position: index 1 is the shield counter. Any counter would do, since the rule under
  // test concerns the text and not the key.
  const CounterCase& counter = kCounters[1];
  // Parsing is strict: no blanks, plus sign, separators or trailing letters. The last value is one
  // above the 32-bit maximum of 2147483647. Each reads as 0, so the next add starts afresh and
  // overwrites the bad text with "1".
  for (const char* bad : {"", "abc", "12x", " 12", "+5", "1,000", "2147483648"}) {
    SCOPED_TRACE(bad);
    store->SetString(counter.key, bad);
    EXPECT_EQ(counter.get(), 0);
    counter.add();
    EXPECT_EQ(store->GetString(counter.key), "1");
  }
  // One above the 64-bit maximum, so it reads as absent. The -3 below is a proper decimal and is
  // returned as it stands, with no clamping to zero.
  store->SetString(C::CURRENT_USER_HIGHSCORE_PREFS_KEY, "9223372036854775808");
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 0);
  store->SetString(C::CURRENT_USER_HIGHSCORE_PREFS_KEY, "-3");
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), -3);
  // Bests are kept as text. The integer 40 under the same key is therefore ignored rather than
  // converted, and a score of 1 already counts as a high score.
  store->SetInt(C::CURRENT_USER_HIGHSCORE_PREFS_KEY, 40);  // an entry of the wrong type
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 0);
  EXPECT_TRUE(MyPrefs::IsHighScore(1));
}

TEST_F(Prefs, CountersAndTotalsStopAtTheirMaximum) {
  store->SetString(C::SHIELD_USED_COUNT_PREFS_KEY, "2147483647");
  MyPrefs::SetShieldUsedNowCount();
  EXPECT_EQ(MyPrefs::GetShieldUsedCount(), 2147483647);
  // Adding 100 would pass the 64-bit maximum by 93, so the total stops at 9223372036854775807
  // instead of wrapping to a negative number.
  store->SetString(C::TOTAL_TIME_PLAYED_PREFS_KEY, "9223372036854775800");
  MyPrefs::AddToTotalTimePlayed(100);
  EXPECT_EQ(store->GetString(C::TOTAL_TIME_PLAYED_PREFS_KEY), "9223372036854775807");
}

TEST_F(Prefs, TheLordNeedsEveryOtherAchievementAndNotItself) {
  const auto& all = MyPrefs::ListOfAvailableAchievements();
  // The Lord is the last of the 22 entries. The loops below rely on that: their "+ 1 < size" bound
  // covers the other 21 and leaves it out.
  ASSERT_EQ(all.size(), 22u);
  EXPECT_EQ(all.front(), C::ACHIEVEMENT_FIRST_DIAMOND);
  EXPECT_EQ(all.back(), C::ACHIEVEMENT_LORD_OF_DRIFTWINK);

  EXPECT_FALSE(MyPrefs::IsTheAchievementUnlocked(C::ACHIEVEMENT_INK_TANK));
  EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());
  // Each round wipes the store and unlocks 20 of the 21 others, so every achievement takes a turn
  // as the single one missing.
  for (std::size_t missing = 0; missing + 1 < all.size(); ++missing) {
    store->DeleteAll();
    for (std::size_t i = 0; i + 1 < all.size(); ++i) {
      if (i != missing) MyPrefs::SetAAchievementUnlockedNow(all[i]);
    }
    EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement()) << all[missing];
  }
  // The last round left out index 20, which is size - 2. Unlocking it now completes the set
  // without starting over.
  MyPrefs::SetAAchievementUnlockedNow(all[all.size() - 2]);  // the last one missing above
  EXPECT_TRUE(MyPrefs::IsTheAchievementUnlocked(all[all.size() - 2]));
  EXPECT_TRUE(store->GetBool(all[all.size() - 2]));
  EXPECT_TRUE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());

  // Once the Lord is unlocked the answer turns to no, so it is not awarded again. Holding the Lord
  // alone, as tested after the wipe, does not count towards it either.
  MyPrefs::SetAAchievementUnlockedNow(C::ACHIEVEMENT_LORD_OF_DRIFTWINK);
  EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());
  store->DeleteAll();
  MyPrefs::SetAAchievementUnlockedNow(C::ACHIEVEMENT_LORD_OF_DRIFTWINK);
  EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());
}

TEST_F(Prefs, AllStoredKeysListsOurKeysWithTheirStoredValues) {
  Launch();
  MyPrefs::AddToCurrentUserTotalHighscore(12);
  MyPrefs::SetAAchievementUnlockedNow(C::ACHIEVEMENT_I_HATE_ENEMIES);
  // A key MyPrefs does not know, planted to show that it stays out of the listing.
  store->SetString("some_other_key", "x");

  const engine::Json all = MyPrefs::AllStoredKeys();
  // Compared as exact text, so order and types count too. The order is the listing's own: the
  // launch count is written first yet comes third. Flags stay integers, totals quoted text and
  // achievements booleans, and keys never written are left out.
  EXPECT_EQ(all.Dump(),
            R"({"first_time_game_run_prefs_key":1,"game_already_launched_before_prefs_key":1,)"
            R"("game_launch_count_prefs_key":1,"game_music_state_prefs_key":1,)"
            R"("game_sound_state_prefs_key":1,"user_total_highscore_prefs_key":"12",)"
            R"("ACHIEVEMENT_I_HATE_ENEMIES":true})");
}

// Uses plain TEST and not the fixture, because here the runtime must have no settings store
// registered.
TEST(PrefsWithoutStore, ReadsDefaultAndDropsWritesWithAWarning) {
  engine::Runtime runtime;
  engine::ScopedLogCapture log;
  MyPrefs::IncrementGameLaunchCount();
  MyPrefs::SetCurrentUserHighscore(10);
  EXPECT_EQ(MyPrefs::GetGameLaunchCount(), 0);
  EXPECT_EQ(MyPrefs::GetCurrentUserHighscore(), 0);
  EXPECT_FALSE(MyPrefs::ShouldUnlockTheLordOfDriftwinkAchievement());
  // One warning for each of the two writes; the reads in between add none.
  EXPECT_EQ(log.Warnings(), 2);
  EXPECT_EQ(MyPrefs::AllStoredKeys().Dump(), "{}");
}

}  // namespace
}  // namespace game
