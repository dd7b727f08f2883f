// FramePacer: holds a windowed run to its frame rate when the display's vsync does not.
#pragma once

namespace engine {

/// Decides how long to sleep after each frame. While vsync is honoured (presenting waits for
/// the display, so frames already take about one refresh), it never sleeps: sleeping on top of
/// vsync would make frames miss refreshes. When frames come back much faster than the display
/// refreshes (vsync refused, a window without a compositor, a minimised window that presents
/// nothing), frames are spaced to the target rate by sleeping to a steady deadline.
///
/// Pure arithmetic over times the caller measures, so the decision is testable without a
/// display; the caller does the sleeping.
class FramePacer {
 public:
  /// Frames per second to hold to without vsync; 0 or less means 60.
  void SetTargetFrameRate(int fps);
  int TargetFrameRate() const { return targetFps_; }
  /// The display's refresh rate, to judge vsync by; 0 or less when unknown (taken as 60).
  void SetRefreshRate(int hz);
  /// Whether vsync was asked of the renderer; without it frames are always capped.
  void SetVsyncRequested(bool requested) { vsyncRequested_ = requested; }

  /// Call after each frame, presenting included, with the time its work began (after the
  /// previous sleep) and the time now, in seconds of a steady clock. Answers the seconds to
  /// sleep before beginning the next frame (0 for none).
  double AfterFrame(double frameBegin, double now);

  /// Whether the pacer currently believes vsync spaces the frames.
  bool VsyncHonoured() const { return vsyncHonoured_; }

 private:
  int targetFps_ = 60;
  int refreshHz_ = 60;
  bool vsyncRequested_ = true;
  bool vsyncHonoured_ = false;
  // Smoothed seconds of work (including presenting) per frame; vsync shows as work of about one
  // refresh interval. It starts at none: vsync has to show itself over a few dozen frames, so
  // the slow first frames of a start-up are not taken for it.
  double busyAverage_ = 0.0;
  double deadline_ = -1.0;
};

}  // namespace engine
