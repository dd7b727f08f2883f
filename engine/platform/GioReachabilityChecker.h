// GioReachabilityChecker: the system's own view of internet connectivity, read from GIO's network monitor.
#pragma once

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

#include "engine/platform/ReachabilityChecker.h"
#include "engine/runtime/Subsystem.h"

namespace engine {

class Runtime;

/// How often and how patiently the checker looks.
struct GioReachabilitySettings {
  /// Seconds from the end of one check to the start of the next.
  double checkIntervalSeconds = 5.0;
  /// Seconds a check may run before OnCheckTimeout is raised and its result given up.
  double checkTimeoutSeconds = 3.0;
  /// Seconds the destructor waits for a check still running before leaving it behind.
  double shutdownGraceSeconds = 1.0;
  /// One check, run on the worker thread. Empty reads GIO's default network monitor; tests
  /// give their own to play slow, stuck or changing networks.
  std::function<ReachabilityStatus()> probe;
};

/// Asks the operating system (through GNetworkMonitor) what it already knows about the
/// network; the game sends no traffic of its own, resolves no name and probes no address.
///
/// Checks run on a worker thread, so a slow system never holds up a frame. The worker only
/// leaves news behind; the frame hook (OnFrameBegin) turns it into status and events on the
/// main thread. On construction the checker registers itself with the runtime as the
/// ReachabilityChecker service and as a subsystem; the destructor undoes both and stops the
/// worker at once, without waiting out the interval.
///
/// GIO's monitor is one per process and lives on the GLib main context it was first asked
/// from; the checker gives it a context of its own that the worker iterates before each check,
/// so the monitor's view stays current without any GLib main loop in the game.
class GioReachabilityChecker final : public ReachabilityChecker, public Subsystem {
 public:
  explicit GioReachabilityChecker(Runtime& runtime, GioReachabilitySettings settings = {});
  ~GioReachabilityChecker() override;
  GioReachabilityChecker(const GioReachabilityChecker&) = delete;
  GioReachabilityChecker& operator=(const GioReachabilityChecker&) = delete;

  void StartChecking() override;
  ReachabilityStatus Status() const override { return status_; }

  /// The status for GIO's answer: `connectivity` is a GNetworkConnectivity value. No network,
  /// a local-only or a limited one all count as no connection; unknown values too.
  static ReachabilityStatus FromConnectivity(bool networkAvailable, int connectivity);

  /// Raises the events for whatever the worker finished since the last frame, and the timeout
  /// of a check that has run too long.
  void OnFrameBegin() override;

 private:
  using Clock = std::chrono::steady_clock;
  struct Shared;

  static void Work(std::shared_ptr<Shared> shared);

  Runtime& runtime_;
  double timeoutSeconds_;
  double shutdownGraceSeconds_;
  std::shared_ptr<Shared> shared_;  // also held by the worker, which may outlive us if stuck
  std::thread worker_;

  ReachabilityStatus status_ = ReachabilityStatus::CheckPending;
  std::uint64_t inFlight_ = 0;  // the check started and not yet finished; 0 for none
  Clock::time_point inFlightSince_;
  bool inFlightTimedOut_ = false;
  bool warnedNoMonitor_ = false;
};

}  // namespace engine
