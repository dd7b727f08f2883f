// FramePacer: the vsync judgement and the sleep to the next frame's deadline.
#include "engine/platform/FramePacer.h"

#include <algorithm>

namespace engine {
namespace {

// How much of the smoothed frame work one new frame moves (about a third of a second at 60 Hz).
constexpr double kSmoothing = 0.05;
// Frames that take at least this share of a refresh interval are taken as held by vsync; the
// gap between the two thresholds keeps the judgement from flickering.
constexpr double kHonouredShare = 0.75;
constexpr double kRefusedShare = 0.5;

}  // namespace

void FramePacer::SetTargetFrameRate(int fps) { targetFps_ = fps > 0 ? fps : 60; }

void FramePacer::SetRefreshRate(int hz) { refreshHz_ = hz > 0 ? hz : 60; }

double FramePacer::AfterFrame(double frameBegin, double now) {
  const double refresh = 1.0 / refreshHz_;
  // One long hitch (loading, a stall) says nothing about vsync; it must not tip the average.
  const double busy = std::clamp(now - frameBegin, 0.0, 2.0 * refresh);
  busyAverage_ += (busy - busyAverage_) * kSmoothing;
  if (!vsyncRequested_) {
    vsyncHonoured_ = false;
  } else if (vsyncHonoured_) {
    vsyncHonoured_ = busyAverage_ >= refresh * kRefusedShare;
  } else {
    vsyncHonoured_ = busyAverage_ >= refresh * kHonouredShare;
  }
  if (vsyncHonoured_) {
    deadline_ = -1.0;
    return 0.0;
  }
  const double period = 1.0 / targetFps_;
  // A steady deadline (not "period after now") keeps the average rate exact despite sleep
  // overshoot; after a long stall start afresh instead of racing to catch up.
  deadline_ = deadline_ < 0.0 ? frameBegin + period : deadline_ + period;
  if (deadline_ < now - period) deadline_ = now;
  return std::max(0.0, deadline_ - now);
}

}  // namespace engine
