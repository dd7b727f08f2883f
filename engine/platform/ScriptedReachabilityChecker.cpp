// ScriptedReachabilityChecker: raises the checker events when the caller says so.
#include "engine/platform/ScriptedReachabilityChecker.h"

namespace engine {

void ScriptedReachabilityChecker::StartChecking() { ++startRequests_; }

void ScriptedReachabilityChecker::BeginCheck() { OnCheckStarted.Raise(); }

void ScriptedReachabilityChecker::FinishCheck(ReachabilityStatus status) {
  const bool changed = status != status_;
  status_ = status;
  OnCheckFinished.Raise();
  if (changed) OnStatusChanged.Raise();
}

void ScriptedReachabilityChecker::TimeOutCheck() { OnCheckTimeout.Raise(); }

}  // namespace engine
