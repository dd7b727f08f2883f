// Tests of the frame pacer's decisions, on made-up times (no clock, no sleeping).
#include <gtest/gtest.h>

#include "engine/platform/FramePacer.h"

namespace engine {
namespace {

// Runs `frames` frames that each take `work` seconds, sleeping as told; answers the time taken.
double RunFrames(FramePacer& pacer, int frames, double work, double& clock) {
  const double start = clock;
  for (int i = 0; i < frames; ++i) {
    const double begin = clock;
    clock += work;
    clock += pacer.AfterFrame(begin, clock);
  }
  return clock - start;
}

TEST(FramePacer, CapsFastFramesToTheTargetRateWhenVsyncIsNotHonoured) {
  FramePacer pacer;
  pacer.SetTargetFrameRate(30);
  double clock = 100.0;
  EXPECT_NEAR(RunFrames(pacer, 300, 0.001, clock), 10.0, 1e-6);
  EXPECT_FALSE(pacer.VsyncHonoured());

  pacer.SetTargetFrameRate(-1);  // the display's rate: taken as 60
  RunFrames(pacer, 10, 0.001, clock);
  EXPECT_NEAR(RunFrames(pacer, 60, 0.001, clock), 1.0, 1e-6);
}

TEST(FramePacer, NeverSleepsOnTopOfVsyncAndNoticesWhenItStops) {
  FramePacer pacer;
  pacer.SetRefreshRate(144);
  double clock = 0.0;
  // Presenting waits for the display: frames take one refresh.
  RunFrames(pacer, 100, 1.0 / 144, clock);
  EXPECT_TRUE(pacer.VsyncHonoured());
  EXPECT_EQ(pacer.AfterFrame(clock, clock + 1.0 / 144), 0.0);
  // The window got minimised: presents return at once, and the cap takes over.
  RunFrames(pacer, 200, 0.0005, clock);
  EXPECT_FALSE(pacer.VsyncHonoured());
  EXPECT_NEAR(RunFrames(pacer, 60, 0.0005, clock), 1.0, 1e-6);

  FramePacer noVsync;
  noVsync.SetVsyncRequested(false);
  RunFrames(noVsync, 100, 1.0 / 60, clock);
  EXPECT_FALSE(noVsync.VsyncHonoured());
}

TEST(FramePacer, ALongStallDoesNotMakeLaterFramesRace) {
  FramePacer pacer;
  double clock = 0.0;
  RunFrames(pacer, 10, 0.001, clock);
  const double begin = clock;
  clock += 2.0;  // a hitch
  EXPECT_EQ(pacer.AfterFrame(begin, clock), 0.0);
  // The next frames are spaced normally again instead of running back to back.
  EXPECT_GT(pacer.AfterFrame(clock, clock + 0.001), 0.01);
}

}  // namespace
}  // namespace engine
