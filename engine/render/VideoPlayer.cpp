// VideoPlayer: plays a VideoClip over the whole view as a paint layer and tells when it has ended.
#include "engine/render/VideoPlayer.h"

#include <algorithm>

#include "engine/render/RenderSystem.h"
#include "engine/runtime/Runtime.h"

namespace engine {

// Keeps a playback clock for a clip and paints the matching moment as a layer of the RenderSystem.
// Update moves the clock on while playing, and Paint reads it without changing it. Enabling
// registers the layer; disabling or destroying removes it.
void VideoPlayer::Play() {
  if (!clip_.Valid()) return;
  // A paused clip keeps its time and resumes there; an ended one starts over.
  if (ended_ || time_ >= clip_.duration) time_ = 0.0;
  ended_ = false;
  paused_ = false;
  playing_ = true;
}

void VideoPlayer::Pause() {
  if (!playing_) return;
  playing_ = false;
  paused_ = true;
}

void VideoPlayer::Stop() {
  playing_ = false;
  paused_ = false;
  ended_ = false;
  time_ = 0.0;
}

void VideoPlayer::SetTime(double seconds) {
  time_ = std::clamp(seconds, 0.0, static_cast<double>(std::max(clip_.duration, 0.0f)));
}

void VideoPlayer::OnEnable() {
  Register(true);
  if (playOnEnable_) {
    Stop();
    Play();
  }
}

void VideoPlayer::OnDisable() {
  playing_ = false;
  paused_ = false;
  Register(false);
}

void VideoPlayer::OnDestroy() { Register(false); }

void VideoPlayer::Register(bool on) {
  RenderSystem* system = GetRuntime().GetService<RenderSystem>();
  // Without a render system the flag stays false, which makes Update try again.
  if (!system) {
    registered_ = false;
    return;
  }
  if (on) system->AddPaintLayer(this);
  else system->RemovePaintLayer(this);
  registered_ = on;
}

void VideoPlayer::Update() {
  if (!registered_ && IsActiveAndEnabled()) Register(true);  // the render system came later
  if (!playing_ || !clip_.Valid()) return;
  time_ += GetTime().UnscaledDeltaTime();
  if (time_ < clip_.duration) return;
  if (looping_) {
    // The overshoot is dropped: a 2 s clip that reaches 2.03 s restarts at 0.
    time_ = 0.0;
  } else {
    time_ = clip_.duration;
    playing_ = false;
    ended_ = true;
  }
  // Raised last, so a handler's own Play or Stop is not overwritten here.
  OnEnded.Raise();
}

void VideoPlayer::Paint(Painter& painter) {
  if (!clip_.Valid() || !IsActiveAndEnabled()) return;
  if (!playing_ && !paused_ && !(ended_ && holdLastFrame_)) return;
  clip_.draw(painter, static_cast<float>(std::min(time_, static_cast<double>(clip_.duration))));
}

}  // namespace engine
