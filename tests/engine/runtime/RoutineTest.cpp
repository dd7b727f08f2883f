// Tests of routines: waits measured in frames and seconds, time scale 0, and their endings.
#include <gtest/gtest.h>

#include <vector>

#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// An empty component, needed because routines are started on a component and end with its object.
class Host : public Component {};

// The coroutine keeps copies of the pointers, so what they point at must outlive the routine.
Routine WaitThenMark(double seconds, std::uint64_t* doneFrame, Time* time) {
  co_await WaitForSeconds(seconds);
  *doneFrame = time->FrameCount();
}

struct SecondsCase {
  double fps;
  double wait;
  std::uint64_t framesAfterStart;  // frames after the one in which the wait began
};

class WaitForSecondsAtFrameRate : public ::testing::TestWithParam<SecondsCase> {};

// One frame runs before the routine starts, so the wait begins from a running clock. The frame in
// which it began is subtracted at the end, which leaves only the frames spent waiting.
TEST_P(WaitForSecondsAtFrameRate, EndsOnTheFirstFrameWhenTheTimeHasPassed) {
  const SecondsCase c = GetParam();
  Runtime runtime;
  Host* host = runtime.CreateObject("host")->AddComponent<Host>();
  runtime.Frame(1.0 / c.fps);
  const std::uint64_t startFrame = runtime.GetTime().FrameCount();
  // Zero stands for "not done yet"; it cannot be mistaken for a result because a frame has already
  // been counted.
  std::uint64_t doneFrame = 0;
  host->StartRoutine(WaitThenMark(c.wait, &doneFrame, &runtime.GetTime()));
  // The cap of 1000 frames keeps a wait that never ends from hanging the test. doneFrame would
  // then still be 0, and the unsigned difference below would wrap and fail the comparison.
  for (int i = 0; i < 1000 && doneFrame == 0; ++i) runtime.Frame(1.0 / c.fps);
  EXPECT_EQ(doneFrame - startFrame, c.framesAfterStart);
}

// The expected count is the wait times the frame rate, rounded up to whole frames: 0.25 s at 60
// frames per second is 15. A wait of zero seconds still gives up one frame.
INSTANTIATE_TEST_SUITE_P(Rates, WaitForSecondsAtFrameRate,
                         ::testing::Values(SecondsCase{30, 1.0, 30}, SecondsCase{60, 1.0, 60},
                                           SecondsCase{144, 1.0, 144}, SecondsCase{60, 0.25, 15},
                                           SecondsCase{30, 0.05, 2},  // 0.033 not enough, 0.067 is
                                           SecondsCase{144, 0.5, 72}, SecondsCase{60, 0.0, 1}));

Routine Steps(std::vector<int>* out) {
  out->push_back(1);
  co_await NextFrame();
  out->push_back(2);
  co_await WaitForEndOfFrame();
  out->push_back(3);
}

TEST(Routines, RunAtOnceToTheFirstWaitThenOnTheFrameLoop) {
  Runtime runtime;
  Host* host = runtime.CreateObject("host")->AddComponent<Host>();
  std::vector<int> out;
  RoutineHandle handle = host->StartRoutine(Steps(&out));
  // The code before the first co_await runs inside StartRoutine, before any frame.
  EXPECT_EQ(out, (std::vector<int>{1}));
  runtime.Frame(0.016);
  EXPECT_EQ(out, (std::vector<int>{1, 2, 3}));  // end of frame is the same frame
  EXPECT_FALSE(handle.IsRunning());
  EXPECT_EQ(runtime.RoutineCount(), 0u);
}

Routine Forever(int* ticks) {
  // Has no end of its own, so it shows whether stopping, destroying or deactivating really ends a
  // routine.
  while (true) {
    co_await WaitForSeconds(0.1);
    ++*ticks;
  }
}

TEST(Routines, ScaledWaitsFreezeAtTimeScaleZeroAndUnscaledOnesRunOn) {
  Runtime runtime;
  Host* host = runtime.CreateObject("host")->AddComponent<Host>();
  int scaled = 0;
  bool realtimeDone = false;
  host->StartRoutine(Forever(&scaled));
  // The lambda takes a pointer parameter instead of capturing: parameters are copied into the
  // coroutine, while captures stay in the lambda object and could be gone when it resumes.
  auto realtime = [](bool* done) -> Routine {
    co_await WaitForSecondsRealtime(0.5);
    *done = true;
  };
  runtime.GetTime().SetTimeScale(0.0f);
  host->StartRoutine(realtime(&realtimeDone));
  // Sixty frames of 1/60 s make one second of real time, well past the 0.5 s wait, yet no scaled
  // time passes.
  for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
  EXPECT_EQ(scaled, 0);
  EXPECT_TRUE(realtimeDone);
  EXPECT_EQ(runtime.GetTime().FixedNow(), 0.0);  // no physics steps either
  runtime.GetTime().SetTimeScale(1.0f);
  for (int i = 0; i < 60; ++i) runtime.Frame(1.0 / 60);
  // A wait of 0.1 s takes 6 frames at 60 frames per second, so 60 frames give 10 ticks. Time spent
  // at scale zero counts for nothing.
  EXPECT_EQ(scaled, 10);
}

TEST(Routines, EndWithTheirObjectDestroyedOrDeactivatedAndOnStop) {
  Runtime runtime;
  int ticksA = 0, ticksB = 0, ticksC = 0;
  GameObject* a = runtime.CreateObject("a");
  GameObject* b = runtime.CreateObject("b");
  GameObject* c = runtime.CreateObject("c");
  a->AddComponent<Host>()->StartRoutine(Forever(&ticksA));
  b->AddComponent<Host>()->StartRoutine(Forever(&ticksB));
  Host* hostC = c->AddComponent<Host>();
  RoutineHandle handleC = hostC->StartRoutine(Forever(&ticksC));
  runtime.Destroy(a);
  b->SetActive(false);
  hostC->StopRoutine(handleC);
  b->SetActive(true);  // reactivation does not bring a routine back
  // Half a second of frames would allow several ticks of 0.1 s, so a total of zero shows that all
  // three routines have ended.
  for (int i = 0; i < 30; ++i) runtime.Frame(1.0 / 60);
  EXPECT_EQ(ticksA + ticksB + ticksC, 0);
  EXPECT_EQ(runtime.RoutineCount(), 0u);
}

// Destroys its own object from inside a routine and keeps going until its next wait.
class SelfDestroyer : public Component {
 public:
  Routine Run(bool* after) {
    co_await NextFrame();
    // The object must stay usable until the routine next suspends, because the routine is still
    // running as a member of one of its components.
    Destroy(&GetGameObject());
    *after = true;
    co_await NextFrame();
    ADD_FAILURE() << "resumed after its object was destroyed";
  }
};

TEST(Routines, DestroyingTheOwnerFromInsideTheRoutineIsSafe) {
  Runtime runtime;
  auto* host = runtime.CreateObject("host")->AddComponent<SelfDestroyer>();
  bool after = false;
  host->StartRoutine(host->Run(&after));
  for (int i = 0; i < 5; ++i) runtime.Frame(1.0 / 60);
  // The flag shows that the code after Destroy ran, and the object count that the destruction did
  // take place.
  EXPECT_TRUE(after);
  EXPECT_EQ(runtime.ObjectCount(), 0u);
}

TEST(Routines, AwaitingAnotherRoutineAndAConditionWaitsForIt) {
  Runtime runtime;
  Host* host = runtime.CreateObject("host")->AddComponent<Host>();
  bool flag = false;
  std::vector<int> order;
  auto child = [](std::vector<int>* o) -> Routine {
    co_await WaitForSeconds(0.1);
    o->push_back(1);
  };
  // The child lambda is passed by value, so the copy it is started from lives in the parent's own
  // coroutine.
  auto parent = [](Host* h, std::vector<int>* o, bool* f, decltype(child) c) -> Routine {
    co_await h->StartRoutine(c(o));
    o->push_back(2);
    co_await WaitUntil([f] { return *f; });
    o->push_back(3);
  };
  host->StartRoutine(parent(host, &order, &flag, child));
  // Twenty frames are a third of a second, enough for the child's 0.1 s. The parent then stays at
  // the condition, since the flag is still false.
  for (int i = 0; i < 20; ++i) runtime.Frame(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{1, 2}));
  flag = true;
  runtime.Frame(1.0 / 60);
  EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
}

}  // namespace
}  // namespace engine
