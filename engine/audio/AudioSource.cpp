// AudioSource: play state on the unscaled clock, mirrored onto a mixer voice when one is to be had.
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSystem.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Summed frame times drift by rounding; a clip of 0.5 s has ended after frames adding up to
// 0.4999999 s, as the runtime's own waits forgive.
constexpr double kClockSlack = 1e-6;

}  // namespace

AudioSource::AudioSource(AudioSourceDef def)
    : clip_(std::move(def.clip)),
      pending_(clip_ ? std::shared_future<std::shared_ptr<const AudioClip>>() : std::move(def.pendingClip)),
      volume_(std::clamp(def.volume, 0.0f, 1.0f)),
      loop_(def.loop),
      playOnAwake_(def.playOnAwake) {}

AudioSystem* AudioSource::System() const { return GetRuntime().GetService<AudioSystem>(); }

double AudioSource::Now() const { return GetTime().UnscaledNow(); }

bool AudioSource::TakePendingClip(bool wait) const {
  if (!pending_.valid()) return true;
  if (!wait && pending_.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return false;
  clip_ = pending_.get();
  pending_ = {};
  return true;
}

const std::shared_ptr<const AudioClip>& AudioSource::Clip() const {
  TakePendingClip(true);
  return clip_;
}

bool AudioSource::IsClipPending() const { return !TakePendingClip(false); }

double AudioSource::ClipSeconds() const { return clip_ ? clip_->LengthSeconds() : 0.0; }

double AudioSource::Elapsed() const {
  switch (state_) {
    case State::PLAYING:
      return Now() - startedAt_;
    case State::PAUSED:
      return pausedElapsed_;
    case State::STOPPED:
      break;
  }
  return 0.0;
}

bool AudioSource::IsPlaying() const {
  return state_ == State::PLAYING && (playingLoop_ || Elapsed() + kClockSlack < ClipSeconds());
}

double AudioSource::PlaybackSeconds() const {
  if (state_ == State::STOPPED || (state_ == State::PLAYING && !IsPlaying())) return 0.0;
  TakePendingClip(true);  // the position in a loop needs its length
  const double length = ClipSeconds();
  if (length <= 0.0) return 0.0;
  return playingLoop_ ? std::fmod(Elapsed(), length) : std::min(Elapsed(), length);
}

bool AudioSource::IsAudible() const {
  const AudioSystem* system = System();
  return IsPlaying() && system && system->IsVoiceSounding(Id(), channel_);
}

void AudioSource::Play() {
  // Only a loop can go on without its clip: a one-shot's length is its play time.
  if (!TakePendingClip(!loop_)) {
    if (!IsActiveAndEnabled()) {
      Log::Warning("Cannot play the audio source of inactive object " + GetGameObject().Name());
      return;
    }
    Stop();
    state_ = State::PLAYING;
    playingLoop_ = true;
    startedAt_ = Now();
    pausedElapsed_ = 0.0;
    voiceAwaitsClip_ = true;
    return;
  }
  if (!clip_ || clip_->FrameCount() == 0) {
    Stop();
    return;
  }
  if (!IsActiveAndEnabled()) {
    Log::Warning("Cannot play the audio source of inactive object " + GetGameObject().Name());
    return;
  }
  state_ = State::PLAYING;
  playingLoop_ = loop_;
  startedAt_ = Now();
  pausedElapsed_ = 0.0;
  StartVoice();
}

void AudioSource::StartVoice() {
  if (!TakePendingClip(false)) {
    voiceAwaitsClip_ = true;
    return;
  }
  voiceAwaitsClip_ = false;
  AudioSystem* system = System();
  channel_ = system ? system->StartVoice(Id(), channel_, clip_, playingLoop_, volume_) : -1;
}

void AudioSource::Stop() {
  if (AudioSystem* system = System(); system && channel_ >= 0) {
    // A one-shot over by the clock may still ring out its last milliseconds in the mixer.
    if (IsPlaying() || state_ == State::PAUSED) {
      system->StopVoice(Id(), channel_);
    } else {
      system->ReleaseVoice(Id(), channel_);
    }
  }
  channel_ = -1;
  state_ = State::STOPPED;
  pausedElapsed_ = 0.0;
  voiceAwaitsClip_ = false;
}

void AudioSource::Pause() {
  if (!IsPlaying()) {
    if (state_ == State::PLAYING) Stop();  // a finished one-shot
    return;
  }
  pausedElapsed_ = Elapsed();
  state_ = State::PAUSED;
  if (AudioSystem* system = System()) system->PauseVoice(Id(), channel_);
}

void AudioSource::UnPause() {
  if (state_ != State::PAUSED) return;
  state_ = State::PLAYING;
  startedAt_ = Now() - pausedElapsed_;
  AudioSystem* system = System();
  if (!system || system->ResumeVoice(Id(), channel_)) return;
  system->ReleaseVoice(Id(), channel_);
  channel_ = -1;
  if (playingLoop_) StartVoice();
}

void AudioSource::SetClip(std::shared_ptr<const AudioClip> clip) {
  if (clip == clip_ && !pending_.valid()) return;
  Stop();
  pending_ = {};
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  if (AudioSystem* system = System(); system && channel_ >= 0) system->SetVoiceVolume(Id(), channel_, volume_);
}

void AudioSource::OnOutputOpened() {
  if (!IsPlaying() || !playingLoop_) return;
  if (AudioSystem* system = System(); system && !system->IsVoiceSounding(Id(), channel_)) StartVoice();
}

void AudioSource::OnEnable() {
  if (playOnAwake_) Play();
}

void AudioSource::Update() {
  if (!pending_.valid() || !TakePendingClip(false)) return;
  if (AudioSystem* system = System(); system && clip_) system->Preload(clip_);
  // Heard from the clip's start; the clock, read by the game, keeps its own start.
  if (voiceAwaitsClip_ && state_ == State::PLAYING) StartVoice();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() { Stop(); }

}  // namespace engine
