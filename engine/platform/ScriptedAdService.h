// ScriptedAdService: a rewarded-ad service whose every answer is given by a test, for the game's tests.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "engine/platform/RewardedAdService.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Runtime;

/// Registers itself as the runtime's RewardedAdService on construction (and as a subsystem, for
/// automatic answers) and unregisters on destruction.
///
/// Requests wait until the test answers them with Complete...; the test stands for the
/// network delivering its result on the main thread. A new request of a kind that is pending
/// replaces the pending one, as the service contract says. Readiness follows the answers (ready
/// after a successful load, used up by a show) unless the test forces "not ready".
///
/// With automatic answers set, requests still pending at the start of a frame are answered
/// there with the given outcome, for scene tests that only want the ad to work (or fail).
class ScriptedAdService final : public RewardedAdService, public Subsystem {
 public:
  struct AutoAnswers {
    std::optional<bool> initialize;
    std::optional<bool> load;
    std::optional<AdShowResult> show;
  };

  explicit ScriptedAdService(Runtime& runtime);
  ~ScriptedAdService() override;
  ScriptedAdService(const ScriptedAdService&) = delete;
  ScriptedAdService& operator=(const ScriptedAdService&) = delete;

  void WriteAdSettings(std::string appId, std::string rewardedUnitId) override;
  void Initialize(std::function<void(bool ok)> done) override;
  void LoadRewarded(std::function<void(bool ok)> done) override;
  bool IsRewardedReady() const override { return ready_ && !forceNotReady_; }
  void ShowRewarded(std::function<void(AdShowResult)> done) override;

  /// Answer the pending request; false (and nothing happens) when none is pending.
  bool CompleteInitialize(bool ok);
  bool CompleteLoad(bool ok);
  bool CompleteShow(AdShowResult result);

  bool InitializePending() const { return static_cast<bool>(initializeDone_); }
  bool LoadPending() const { return static_cast<bool>(loadDone_); }
  bool ShowPending() const { return static_cast<bool>(showDone_); }

  /// The plugin reports "not ready" whatever was loaded.
  void ForceNotReady(bool on) { forceNotReady_ = on; }
  void SetAutoAnswers(AutoAnswers answers) { auto_ = answers; }

  /// The last pair WriteAdSettings wrote, and how many writes there were.
  const std::string& AppId() const { return appId_; }
  const std::string& RewardedUnitId() const { return rewardedUnitId_; }
  int SettingsWrites() const { return settingsWrites_; }
  /// Requests asked so far; shows only count those made while ready.
  int InitializeRequests() const { return initializeRequests_; }
  int LoadRequests() const { return loadRequests_; }
  int ShowRequests() const { return showRequests_; }

  void OnFrameBegin() override;

 private:
  Runtime& runtime_;
  std::string appId_;
  std::string rewardedUnitId_;
  int settingsWrites_ = 0;
  int initializeRequests_ = 0;
  int loadRequests_ = 0;
  int showRequests_ = 0;
  bool ready_ = false;
  bool forceNotReady_ = false;
  AutoAnswers auto_;
  std::function<void(bool)> initializeDone_;
  std::function<void(bool)> loadDone_;
  std::function<void(AdShowResult)> showDone_;
};

}  // namespace engine
