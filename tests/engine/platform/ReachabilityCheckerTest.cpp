// Tests of the GIO reachability checker: the connectivity mapping, the frame-side events and a prompt shutdown.
#include <gio/gio.h>
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "engine/platform/GioReachabilityChecker.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

using Status = ReachabilityStatus;

TEST(GioReachabilityMapping, EachConnectivityAndAvailability) {
  struct Case {
    bool available;
    int connectivity;
    Status expected;
  };
  const Case cases[] = {
      {true, G_NETWORK_CONNECTIVITY_FULL, Status::Connected},
      {true, G_NETWORK_CONNECTIVITY_PORTAL, Status::CaptivePortal},
      {true, G_NETWORK_CONNECTIVITY_LIMITED, Status::NoConnection},
      {true, G_NETWORK_CONNECTIVITY_LOCAL, Status::NoConnection},
      {true, 99, Status::NoConnection},
      // The monitor's word that no network is there wins over a stale connectivity.
      {false, G_NETWORK_CONNECTIVITY_FULL, Status::NoConnection},
      {false, G_NETWORK_CONNECTIVITY_PORTAL, Status::NoConnection},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(GioReachabilityChecker::FromConnectivity(c.available, c.connectivity), c.expected)
        << "available " << c.available << " connectivity " << c.connectivity;
  }
}

// A probe the test steers from the main thread: a check waits for a permit, then gives the
// next queued answer, so the test decides how many checks finish and which one hangs.
struct ScriptedProbe {
  std::mutex mutex;
  std::condition_variable changed;
  std::vector<Status> answers;
  int permits = 0;
  int checks = 0;

  Status Next() {
    std::unique_lock lock(mutex);
    ++checks;
    changed.notify_all();
    changed.wait(lock, [&] { return permits > 0; });
    --permits;
    if (answers.empty()) return Status::NoConnection;
    const Status s = answers.front();
    answers.erase(answers.begin());
    return s;
  }
  void Allow(int n, std::vector<Status> more) {
    {
      std::lock_guard lock(mutex);
      permits += n;
      answers.insert(answers.end(), more.begin(), more.end());
    }
    changed.notify_all();
  }
};

class GioCheckerFrames : public ::testing::Test {
 protected:
  std::unique_ptr<GioReachabilityChecker> Make(double interval, double timeout, double grace = 1.0) {
    GioReachabilitySettings settings;
    settings.checkIntervalSeconds = interval;
    settings.checkTimeoutSeconds = timeout;
    settings.shutdownGraceSeconds = grace;
    std::shared_ptr<ScriptedProbe> p = probe;
    settings.probe = [p] { return p->Next(); };
    auto checker = std::make_unique<GioReachabilityChecker>(runtime, settings);
    checker->OnCheckStarted.Add(this, [this] { log.push_back("started"); });
    checker->OnCheckFinished.Add(this, [this, c = checker.get()] { log.push_back("finished " + Name(c->Status())); });
    checker->OnStatusChanged.Add(this, [this] { log.push_back("changed"); });
    checker->OnCheckTimeout.Add(this, [this] { log.push_back("timeout"); });
    return checker;
  }
  static std::string Name(Status s) {
    switch (s) {
      case Status::CheckPending: return "pending";
      case Status::NoConnection: return "none";
      case Status::CaptivePortal: return "portal";
      case Status::Connected: return "connected";
    }
    return "?";
  }
  // Runs frames until the event log holds `count` entries; the cap only keeps a broken
  // checker from hanging the suite.
  void FramesUntilLogged(std::size_t count) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (log.size() < count && std::chrono::steady_clock::now() < giveUp) {
      runtime.Frame(0.016);
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  Runtime runtime;
  std::shared_ptr<ScriptedProbe> probe = std::make_shared<ScriptedProbe>();
  std::vector<std::string> log;
};

TEST_F(GioCheckerFrames, RegistersAsServiceAndReportsChecksOnTheFrame) {
  probe->Allow(3, {Status::Connected, Status::Connected, Status::CaptivePortal});
  auto checker = Make(0.001, 10.0);
  EXPECT_EQ(runtime.GetService<ReachabilityChecker>(), checker.get());
  EXPECT_EQ(checker->Status(), Status::CheckPending);

  checker->StartChecking();
  checker->StartChecking();  // harmless: still one worker, one sequence of checks
  {
    std::unique_lock lock(probe->mutex);
    probe->changed.wait(lock, [&] { return probe->checks >= 4; });
  }
  // Nothing is raised off the frame: the worker only leaves news.
  EXPECT_TRUE(log.empty());

  FramesUntilLogged(9);
  const std::vector<std::string> expected = {"started", "finished connected", "changed",
                                             "started", "finished connected",
                                             "started", "finished portal", "changed", "started"};
  EXPECT_EQ(log, expected);
  EXPECT_EQ(checker->Status(), Status::CaptivePortal);

  probe->Allow(1, {});
  checker.reset();
  EXPECT_EQ(runtime.GetService<ReachabilityChecker>(), nullptr);
}

TEST_F(GioCheckerFrames, SlowCheckTimesOutOnceAndKeepsTheLastStatus) {
  probe->Allow(1, {Status::Connected});
  auto checker = Make(0.001, 0.2);
  checker->StartChecking();
  FramesUntilLogged(5);
  EXPECT_EQ(log, (std::vector<std::string>{"started", "finished connected", "changed", "started", "timeout"}));
  EXPECT_EQ(checker->Status(), Status::Connected);

  // The held check's late answer is dropped; the next check is reported as usual.
  log.clear();
  probe->Allow(2, {Status::CaptivePortal, Status::NoConnection});
  FramesUntilLogged(3);
  ASSERT_GE(log.size(), 3u);  // the next check may have started already
  EXPECT_EQ(std::vector<std::string>(log.begin(), log.begin() + 3),
            (std::vector<std::string>{"started", "finished none", "changed"}));
  EXPECT_EQ(checker->Status(), Status::NoConnection);
  probe->Allow(100, {});
}

TEST_F(GioCheckerFrames, ShutdownDoesNotWaitOutTheInterval) {
  probe->Allow(1, {Status::Connected});
  auto checker = Make(60.0, 10.0);
  checker->StartChecking();
  FramesUntilLogged(2);
  const auto before = std::chrono::steady_clock::now();
  checker.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(30));
}

TEST_F(GioCheckerFrames, ShutdownLeavesAStuckCheckBehind) {
  auto checker = Make(60.0, 10.0, 0.01);
  checker->StartChecking();
  {
    std::unique_lock lock(probe->mutex);
    probe->changed.wait(lock, [&] { return probe->checks > 0; });
  }
  {
    ScopedLogCapture capture;
    checker.reset();  // returns although the check is still held
    EXPECT_EQ(capture.Warnings(), 1);
  }
  probe->Allow(1, {});  // the left-behind worker ends on its own
}

TEST(GioReachabilityChecker, RealMonitorGivesOneOfTheStatuses) {
  Runtime runtime;
  ScopedLogCapture capture;
  auto checker = std::make_unique<GioReachabilityChecker>(runtime);
  std::atomic<int> finished = 0;
  checker->OnCheckFinished.Add(&finished, [&finished] { ++finished; });
  checker->StartChecking();
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (finished == 0 && std::chrono::steady_clock::now() < giveUp) {
    runtime.Frame(0.016);
    std::this_thread::sleep_for(std::chrono::milliseconds(2));
  }
  ASSERT_EQ(finished, 1);
  EXPECT_NE(checker->Status(), Status::CheckPending);
  const auto before = std::chrono::steady_clock::now();
  checker.reset();
  EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(3));
}

}  // namespace
}  // namespace engine
