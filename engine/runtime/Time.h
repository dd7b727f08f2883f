// Time: the frame clock, the time scale and the fixed physics step of one runtime.
#pragma once

#include <cstdint>

namespace engine {

class Time {
 public:
  /// Scaled seconds of this frame; inside a physics step, the fixed step instead.
  float DeltaTime() const { return inFixedStep_ ? fixedDeltaTime_ : deltaTime_; }
  /// Seconds of this frame regardless of the time scale (capped like DeltaTime).
  float UnscaledDeltaTime() const { return unscaledDeltaTime_; }
  /// Scaled seconds since start, as of this frame.
  double Now() const { return time_; }
  /// Unscaled seconds since start, as of this frame.
  double UnscaledNow() const { return unscaledTime_; }
  /// Scaled seconds of simulated physics since start.
  double FixedNow() const { return fixedTime_; }

  /// 0 stops physics steps and every scaled wait; frame callbacks keep running.
  float TimeScale() const { return timeScale_; }
  void SetTimeScale(float scale) { timeScale_ = scale < 0.0f ? 0.0f : scale; }

  float FixedDeltaTime() const { return fixedDeltaTime_; }
  void SetFixedDeltaTime(float step) { if (step > 0.0f) fixedDeltaTime_ = step; }

  /// The longest a single frame may count for; longer frames are cut to this.
  float MaximumDeltaTime() const { return maximumDeltaTime_; }
  void SetMaximumDeltaTime(float seconds) { if (seconds > 0.0f) maximumDeltaTime_ = seconds; }

  /// Frames per second the platform loop should aim for; -1 for the display's rate.
  int TargetFrameRate() const { return targetFrameRate_; }
  void SetTargetFrameRate(int fps) { targetFrameRate_ = fps; }

  /// Frames begun since start; the first frame is 1.
  std::uint64_t FrameCount() const { return frameCount_; }
  bool InFixedStep() const { return inFixedStep_; }

 private:
  friend class Runtime;

  float deltaTime_ = 0.0f;
  float unscaledDeltaTime_ = 0.0f;
  double time_ = 0.0;
  double unscaledTime_ = 0.0;
  double fixedTime_ = 0.0;
  double fixedAccumulator_ = 0.0;
  float timeScale_ = 1.0f;
  float fixedDeltaTime_ = 0.02f;
  float maximumDeltaTime_ = 1.0f / 3.0f;
  int targetFrameRate_ = -1;
  std::uint64_t frameCount_ = 0;
  bool inFixedStep_ = false;
};

}  // namespace engine
