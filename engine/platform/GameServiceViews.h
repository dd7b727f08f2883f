// GameServiceViews: the desktop game service's own leaderboards and achievements overlays, built from UI objects.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/platform/GameServiceContent.h"

namespace engine {

class GameObject;
class Runtime;

/// What the leaderboards overlay shows of one board.
struct LeaderboardView {
  GameServiceBoard board;
  struct Run {
    std::int64_t value = 0;
    std::int64_t unixSeconds = 0;
    std::int64_t diamonds = -1;  ///< -1: not known
    std::int64_t seconds = -1;
  };
  /// The player's best runs, best first; the first is the all-time best.
  std::vector<Run> runs;
};

/// What the achievements overlay shows of one achievement.
struct AchievementView {
  GameServiceAchievement achievement;
  std::optional<std::int64_t> unlockedUnixSeconds;
};

/// Both overlays are a canvas of their own at `sortOrder`, kept across scene loads, whose
/// full-view backdrop takes every press; a close button (kCloseButtonName) calls `close`. They
/// lay out on the 1080 x 1920 reference, so they read the same at 540 x 960 as in a large
/// window.
class GameServiceViews {
 public:
  static constexpr const char* kLeaderboardsName = "GameServiceLeaderboards";
  static constexpr const char* kAchievementsName = "GameServiceAchievements";
  static constexpr const char* kCloseButtonName = "GameServiceCloseButton";
  /// The row of a board's all-time best ("<board id>Best") and of each achievement
  /// ("Achievement:<id>").
  static constexpr const char* kBestSuffix = "Best";
  static constexpr const char* kAchievementPrefix = "Achievement:";

  static GameObject* BuildLeaderboards(Runtime& runtime, const GameServiceContent& content,
                                       const std::vector<LeaderboardView>& boards, int sortOrder,
                                       std::function<void()> close);
  static GameObject* BuildAchievements(Runtime& runtime, const GameServiceContent& content,
                                       const std::vector<AchievementView>& achievements, int sortOrder,
                                       std::function<void()> close);

  /// "1,234,567": thousands apart, as a scoreboard prints them; any value a file holds.
  static std::string Number(std::int64_t value);
  /// "26 Dec 2026" in local time.
  static std::string Date(std::int64_t unixSeconds);
  /// "2:05" (minutes and seconds) or "1:02:05".
  static std::string Duration(std::int64_t seconds);
};

}  // namespace engine
