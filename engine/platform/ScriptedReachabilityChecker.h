// ScriptedReachabilityChecker: a reachability checker whose checks the caller plays out by hand.
#pragma once

#include "engine/platform/ReachabilityChecker.h"

namespace engine {

/// For tests and offline runs: nothing happens on its own. The caller begins, finishes and
/// times out checks, and each call raises the same events a real checker would, at once.
class ScriptedReachabilityChecker final : public ReachabilityChecker {
 public:
  void StartChecking() override;
  ReachabilityStatus Status() const override { return status_; }

  /// How many times StartChecking was called.
  int StartRequests() const { return startRequests_; }
  bool IsChecking() const { return startRequests_ > 0; }

  /// Raises OnCheckStarted.
  void BeginCheck();
  /// Takes `status`, raises OnCheckFinished, then OnStatusChanged when it differs from before.
  void FinishCheck(ReachabilityStatus status);
  /// Raises OnCheckTimeout; the status stays.
  void TimeOutCheck();

 private:
  ReachabilityStatus status_ = ReachabilityStatus::CheckPending;
  int startRequests_ = 0;
};

}  // namespace engine
