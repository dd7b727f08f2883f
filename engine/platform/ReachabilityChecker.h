// ReachabilityChecker: whether the device can reach the internet, checked again and again in the background.
#pragma once

#include "engine/runtime/Event.h"

namespace engine {

/// What the last finished check found. Until one has finished the status is CheckPending.
enum class ReachabilityStatus {
  CheckPending,
  /// No usable route to the internet (no network, or only a local or limited one).
  NoConnection,
  /// A network answers but sends everything to a sign-in page.
  CaptivePortal,
  Connected,
};

/// The game asks Status() whenever it needs an answer; the events tell it when a check starts,
/// finishes, changes the status or takes too long. Every event is raised on the main thread
/// inside a runtime frame, never from a background thread, so handlers may touch the scene.
class ReachabilityChecker {
 public:
  virtual ~ReachabilityChecker();

  /// Starts the repeated background checks. They go on for the checker's lifetime (a success
  /// does not stop them); calling again while they run changes nothing.
  virtual void StartChecking() = 0;
  /// The status found by the last finished check; a timed-out check leaves it as it was.
  virtual ReachabilityStatus Status() const = 0;

  Event<void()> OnCheckStarted;
  /// Raised after Status() has taken the check's result.
  Event<void()> OnCheckFinished;
  /// Raised after OnCheckFinished when that check changed Status().
  Event<void()> OnStatusChanged;
  /// A check ran past the time allowed; its result, if it ever comes, is dropped.
  Event<void()> OnCheckTimeout;
};

}  // namespace engine
