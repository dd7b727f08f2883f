// VideoPlayer: plays a VideoClip over the whole view as a paint layer and tells when it has ended.
#pragma once

#include "engine/render/Painter.h"
#include "engine/render/VideoClip.h"
#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"

namespace engine {

/// Playback time runs on unscaled frame time, so pausing the game does not freeze a video.
/// While playing (and while its object is active) it paints the clip at its time over
/// everything with a lower PaintOrder. When the time reaches the clip's duration it stops
/// (or starts over when looping) and raises OnEnded; the last frame stays up when HoldLastFrame.
class VideoPlayer : public Component, public PaintLayer {
 public:
  void SetClip(VideoClip clip) { clip_ = std::move(clip); }
  const VideoClip& Clip() const { return clip_; }

  /// Starts from the beginning (or resumes after Pause). Nothing happens without a valid clip.
  void Play();
  /// Holds the current frame on screen.
  void Pause();
  /// Stops and rewinds; no end notification.
  void Stop();
  bool IsPlaying() const { return playing_; }
  /// Seconds into the clip.
  double Time() const { return time_; }
  void SetTime(double seconds);

  bool PlayOnEnable() const { return playOnEnable_; }
  void SetPlayOnEnable(bool play) { playOnEnable_ = play; }
  bool Looping() const { return looping_; }
  void SetLooping(bool loop) { looping_ = loop; }
  bool HoldLastFrame() const { return holdLastFrame_; }
  void SetHoldLastFrame(bool hold) { holdLastFrame_ = hold; }
  void SetPaintOrder(int order) { paintOrder_ = order; }

  /// Raised once each time playback reaches the end.
  Event<void()> OnEnded;

  int PaintOrder() const override { return paintOrder_; }
  void Paint(Painter& painter) override;

  void OnEnable() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Register(bool on);

  VideoClip clip_;
  double time_ = 0.0;
  bool playing_ = false;
  bool ended_ = false;
  bool paused_ = false;
  bool playOnEnable_ = false;
  bool looping_ = false;
  bool holdLastFrame_ = false;
  bool registered_ = false;
  int paintOrder_ = 1000;
};

}  // namespace engine
