// Tests of the connectivity listener over a scripted reachability checker.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "engine/platform/ScriptedReachabilityChecker.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"
#include "game/services/InternetConnectionListenerScript.h"
#include "game/services/InternetConnectionListenerTemplates.h"

namespace game {
namespace {

using engine::ReachabilityStatus;

// Checks a listener that answers whether the device is online, using the results of a scripted
// reachability checker. Boot instantiates the template and runs one frame, so the listener starts
// and subscribes; a test then begins, finishes or times out checks, and Ask raises the listener's
// event for its answer. That answer follows the last finished check and is offline before the
// first. The checker has to be registered before Boot, as SetUp does.
constexpr const char* kTimeoutLine = "Check timed out! Unable to determine internet connection";

class ConnectionListener : public ::testing::Test {
 protected:
  void SetUp() override { runtime.SetService<engine::ReachabilityChecker>(&checker); }

  InternetConnectionListenerScript* Boot() {
    engine::GameObject* object = runtime.Instantiate(MakeInternetConnectionListenerTemplate());
    auto* listener = object->GetComponent<InternetConnectionListenerScript>();
    runtime.Frame(0.02);
    return listener;
  }
  bool Ask(InternetConnectionListenerScript* listener) {
    // The answer comes from a handler, so the subscription is checked first; otherwise a false
    // could come from an event nobody serves.
    EXPECT_TRUE(listener->IsConnectedToInternet.HasHandlers());
    return listener->IsConnectedToInternet.Raise();
  }

  // The checker outlives the runtime, as the engine's services outlive the scene objects.
  engine::ScriptedReachabilityChecker checker;
  engine::Runtime runtime;
};

TEST_F(ConnectionListener, StartsTheCheckerAndAnswersOfflineUntilAConnectedCheck) {
  InternetConnectionListenerScript* listener = Boot();
  EXPECT_EQ(checker.StartRequests(), 1);
  EXPECT_FALSE(Ask(listener));  // straight after boot, nothing has finished yet

  // A check that has only begun is no result, so the answer stays offline.
  checker.BeginCheck();
  EXPECT_FALSE(Ask(listener));

  struct Step {
    ReachabilityStatus status;
    bool connected;
  };
  // Connected sits between the offline results, so the answer has to turn both ways: false, true,
  // false, true.
  const Step steps[] = {
      {ReachabilityStatus::CaptivePortal, false},
      {ReachabilityStatus::Connected, true},
      {ReachabilityStatus::NoConnection, false},
      {ReachabilityStatus::Connected, true},
  };
  for (const Step& step : steps) {
    checker.FinishCheck(step.status);
    EXPECT_EQ(Ask(listener), step.connected) << static_cast<int>(step.status);
  }
}

TEST_F(ConnectionListener, TimeoutLogsAndKeepsTheLastAnswer) {
  InternetConnectionListenerScript* listener = Boot();
  // Connected comes first so that the kept answer, true, differs from the one at boot. A timeout
  // that reset it would show up as false.
  checker.FinishCheck(ReachabilityStatus::Connected);

  engine::ScopedLogCapture capture;
  checker.BeginCheck();
  checker.TimeOutCheck();
  EXPECT_EQ(capture.Count(kTimeoutLine), 1);
  EXPECT_TRUE(Ask(listener));
}

// Sits after the listener on its object, so its OnDestroy runs once the listener's has, while
// the listener's memory is still there to ask the events about.
class AfterListenerDestroyed : public engine::Component {
 public:
  std::function<void()> check;
  // Calling an empty std::function throws, so check must be set before the object is destroyed.
  void OnDestroy() override { check(); }
};

TEST_F(ConnectionListener, DestroyedListenerLeavesNoHandlers) {
  using Listener = InternetConnectionListenerScript;
  // Pairs each checker event with the handler bound to it, so the same list proves the bindings
  // exist after Boot and are gone after the destroy.
  const struct {
    engine::Event<void()>* event;
    void (Listener::*handler)();
  } subscriptions[] = {
      {&checker.OnCheckStarted, &Listener::OnNetCheckStarted},
      {&checker.OnCheckFinished, &Listener::OnNetCheckFinished},
      {&checker.OnStatusChanged, &Listener::OnNetConnectionStatusChanged},
      {&checker.OnCheckTimeout, &Listener::OnNetCheckTimeout},
  };
  Listener* listener = Boot();
  for (const auto& s : subscriptions) EXPECT_TRUE(s.event->Contains(listener, s.handler));

  bool checked = false;
  auto* after = listener->GetGameObject().AddComponent<AfterListenerDestroyed>();
  // Contains sees dead bindings too, so a handler merely skipped would still show here.
  after->check = [&] {
    checked = true;
    for (const auto& s : subscriptions) EXPECT_FALSE(s.event->Contains(listener, s.handler));
    EXPECT_FALSE(listener->IsConnectedToInternet.Contains(listener, &Listener::OnIsConnectedToInternetRequest));
  };
  runtime.Destroy(&listener->GetGameObject());
  runtime.Frame(0.02);
  // The expectations above live in a callback. Without this flag the test would pass even if the
  // callback never ran.
  EXPECT_TRUE(checked);
}

TEST_F(ConnectionListener, WithoutACheckerWarnsOnceAndAnswersOffline) {
  runtime.SetService<engine::ReachabilityChecker>(nullptr);
  // Opened before Boot, so a warning given while the listener starts is counted along with those
  // from the two questions. One in total means the questions do not repeat it.
  engine::ScopedLogCapture capture;
  InternetConnectionListenerScript* listener = Boot();
  EXPECT_FALSE(Ask(listener));
  EXPECT_FALSE(Ask(listener));
  EXPECT_EQ(capture.Warnings(), 1);
  EXPECT_EQ(checker.StartRequests(), 0);
}

TEST_F(ConnectionListener, TemplateKeepsTheListenerAcrossSceneLoads) {
  runtime.Scenes().Register("Next", [](engine::Scene&) {});
  InternetConnectionListenerScript* listener = Boot();
  // The Ref can be tested for whether its object still lives, which the raw pointer cannot tell
  // after a scene load.
  engine::Ref<InternetConnectionListenerScript> kept = listener;
  runtime.Scenes().LoadScene("Next");
  runtime.Frame(0.02);
  runtime.Frame(0.02);
  ASSERT_TRUE(kept);
  EXPECT_EQ(kept->GetGameObject().Name(), "InternetConnectionListener");
}

}  // namespace
}  // namespace game
