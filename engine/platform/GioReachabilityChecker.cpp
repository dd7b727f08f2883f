// GioReachabilityChecker: a worker thread reads GNetworkMonitor; the frame hook hands its news out as events.
#include "engine/platform/GioReachabilityChecker.h"

#include <gio/gio.h>

#include <condition_variable>
#include <mutex>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

struct GioReachabilityChecker::Shared {
  struct News {
    enum class Kind { STARTED, FINISHED } kind;
    std::uint64_t check = 0;
    Clock::time_point at;
    ReachabilityStatus status = ReachabilityStatus::CheckPending;
  };

  std::mutex mutex;
  std::condition_variable wake;      // the worker waits on it between checks
  std::condition_variable finished;  // the destructor waits on it for the worker to end
  bool stop = false;
  bool done = false;
  bool noMonitor = false;
  std::vector<News> news;

  // Set before the worker starts, read only by it.
  std::chrono::duration<double> interval{5.0};
  std::function<ReachabilityStatus()> probe;
};

namespace {

// GIO keeps its one monitor on the context it was created from, so that context has to live
// as long as the process does: it is made once and never freed.
GMainContext* MonitorContext() {
  static GMainContext* const context = g_main_context_new();
  return context;
}

}  // namespace

GioReachabilityChecker::GioReachabilityChecker(Runtime& runtime, GioReachabilitySettings settings)
    : runtime_(runtime),
      timeoutSeconds_(settings.checkTimeoutSeconds),
      shutdownGraceSeconds_(settings.shutdownGraceSeconds),
      shared_(std::make_shared<Shared>()) {
  shared_->interval = std::chrono::duration<double>(settings.checkIntervalSeconds);
  shared_->probe = std::move(settings.probe);
  runtime_.SetService<ReachabilityChecker>(this);
  runtime_.AddSubsystem(this);
}

GioReachabilityChecker::~GioReachabilityChecker() {
  {
    std::lock_guard lock(shared_->mutex);
    shared_->stop = true;
  }
  shared_->wake.notify_all();
  if (worker_.joinable()) {
    std::unique_lock lock(shared_->mutex);
    const bool ended = shared_->finished.wait_for(lock, std::chrono::duration<double>(shutdownGraceSeconds_),
                                                  [this] { return shared_->done; });
    lock.unlock();
    if (ended) {
      worker_.join();
    } else {
      // A check stuck inside the system: quitting must not wait on it. The worker keeps only
      // the shared state alive and ends by itself once the check returns.
      worker_.detach();
      Log::Warning("Connectivity check still running at shutdown; not waiting for it");
    }
  }
  if (Runtime::CurrentOrNull() == &runtime_) {
    runtime_.RemoveSubsystem(this);
    if (runtime_.GetService<ReachabilityChecker>() == this) runtime_.SetService<ReachabilityChecker>(nullptr);
  }
}

void GioReachabilityChecker::StartChecking() {
  if (worker_.joinable()) return;
  try {
    worker_ = std::thread(&GioReachabilityChecker::Work, shared_);
  } catch (const std::system_error&) {
    Log::Warning("Could not start the connectivity checks; the device counts as offline");
    status_ = ReachabilityStatus::NoConnection;
  }
}

ReachabilityStatus GioReachabilityChecker::FromConnectivity(bool networkAvailable, int connectivity) {
  if (!networkAvailable) return ReachabilityStatus::NoConnection;
  switch (connectivity) {
    case G_NETWORK_CONNECTIVITY_FULL:
      return ReachabilityStatus::Connected;
    case G_NETWORK_CONNECTIVITY_PORTAL:
      return ReachabilityStatus::CaptivePortal;
    default:
      return ReachabilityStatus::NoConnection;
  }
}

void GioReachabilityChecker::Work(std::shared_ptr<Shared> shared) {
  GMainContext* context = nullptr;
  GNetworkMonitor* monitor = nullptr;
  bool monitorAsked = false;

  const auto check = [&]() -> ReachabilityStatus {
    if (shared->probe) return shared->probe();
    if (!monitorAsked) {
      // Asked inside the first check, so a slow start of the system's monitor counts against
      // that check's timeout rather than stalling silently.
      monitorAsked = true;
      context = MonitorContext();
      g_main_context_push_thread_default(context);
      monitor = g_network_monitor_get_default();
      if (!monitor) {
        std::lock_guard lock(shared->mutex);
        shared->noMonitor = true;
      }
    }
    if (!monitor) return ReachabilityStatus::NoConnection;
    // Let the monitor take in whatever the system told it since the last check.
    while (g_main_context_iteration(context, FALSE)) {
    }
    return FromConnectivity(g_network_monitor_get_network_available(monitor) != FALSE,
                            static_cast<int>(g_network_monitor_get_connectivity(monitor)));
  };

  for (std::uint64_t id = 1;; ++id) {
    {
      std::lock_guard lock(shared->mutex);
      if (shared->stop) break;
      shared->news.push_back({Shared::News::Kind::STARTED, id, Clock::now(), ReachabilityStatus::CheckPending});
    }
    ReachabilityStatus status = ReachabilityStatus::NoConnection;
    try {
      status = check();
    } catch (...) {
      // A failing check reads as no connection; nothing may escape the worker.
    }
    std::unique_lock lock(shared->mutex);
    shared->news.push_back({Shared::News::Kind::FINISHED, id, Clock::now(), status});
    if (shared->wake.wait_for(lock, shared->interval, [&] { return shared->stop; })) break;
  }

  if (context) g_main_context_pop_thread_default(context);
  {
    std::lock_guard lock(shared->mutex);
    shared->done = true;
  }
  shared->finished.notify_all();
}

void GioReachabilityChecker::OnFrameBegin() {
  std::vector<Shared::News> news;
  bool noMonitor = false;
  {
    std::lock_guard lock(shared_->mutex);
    news.swap(shared_->news);
    noMonitor = shared_->noMonitor;
  }
  if (noMonitor && !warnedNoMonitor_) {
    warnedNoMonitor_ = true;
    Log::Warning("GIO gave no network monitor; the device counts as offline");
  }

  const auto timeout = std::chrono::duration<double>(timeoutSeconds_);
  for (const Shared::News& n : news) {
    if (n.kind == Shared::News::Kind::STARTED) {
      inFlight_ = n.check;
      inFlightSince_ = n.at;
      inFlightTimedOut_ = false;
      OnCheckStarted.Raise();
      continue;
    }
    if (n.check != inFlight_) continue;
    inFlight_ = 0;
    // Judged by the worker's own clock, so a long frame cannot make a quick check look slow.
    if (n.at - inFlightSince_ > timeout) {
      if (!inFlightTimedOut_) OnCheckTimeout.Raise();
      continue;
    }
    if (inFlightTimedOut_) continue;
    const bool changed = n.status != status_;
    status_ = n.status;
    OnCheckFinished.Raise();
    if (changed) OnStatusChanged.Raise();
  }

  if (inFlight_ != 0 && !inFlightTimedOut_ && Clock::now() - inFlightSince_ > timeout) {
    inFlightTimedOut_ = true;
    OnCheckTimeout.Raise();
  }
}

}  // namespace engine
