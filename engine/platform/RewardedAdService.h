// RewardedAdService: the native-services side of rewarded video ads, as the game's ad wrapper sees it.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

/// How a shown ad ended, as the ad network reports it.
enum class AdShowResult { Finished, Skipped, Failed };

/// The result's name as the network spells it ("Finished", "Skipped", "Failed").
constexpr std::string_view AdShowResultName(AdShowResult result) {
  switch (result) {
    case AdShowResult::Finished: return "Finished";
    case AdShowResult::Skipped: return "Skipped";
    case AdShowResult::Failed: return "Failed";
  }
  return "Failed";
}

/// Reached as Runtime::GetService<RewardedAdService>(). One ad is loaded at a time and is used
/// up by showing it.
///
/// Every `done` is called exactly once, later, on the main thread inside a runtime frame, never
/// inside the call that asked: callers may change their own state after asking and still see
/// the answer after it. A request made while the same kind of request is pending replaces the
/// pending `done` (the earlier one is never called).
class RewardedAdService {
 public:
  virtual ~RewardedAdService() = default;

  /// The identifiers the network issued for the game: its app and its rewarded ad unit. Kept
  /// in the service's ad settings until written again.
  virtual void WriteAdSettings(std::string appId, std::string rewardedUnitId) = 0;
  /// Starts the ad client with the settings written so far.
  virtual void Initialize(std::function<void(bool ok)> done) = 0;
  /// Loads a rewarded ad to show later.
  virtual void LoadRewarded(std::function<void(bool ok)> done) = 0;
  /// Whether a loaded ad is waiting to be shown.
  virtual bool IsRewardedReady() const = 0;
  /// Shows the loaded ad over everything. When no ad is ready nothing is shown and `done` is
  /// never called (ask IsRewardedReady first).
  virtual void ShowRewarded(std::function<void(AdShowResult)> done) = 0;
};

}  // namespace engine
