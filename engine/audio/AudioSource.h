// AudioSource: a component that plays one clip, audibly when a device is open, on the clock when not.
#pragma once

#include <future>
#include <memory>

#include "engine/runtime/Component.h"

namespace engine {

class AudioClip;
class AudioSystem;

/// What a source starts with (set with the object or its template).
struct AudioSourceDef {
  std::shared_ptr<const AudioClip> clip;
  float volume = 1.0f;       ///< 0..1
  bool loop = false;
  bool playOnAwake = false;  ///< plays each time the source is enabled
  /// A clip still being made elsewhere, used when `clip` is empty: the source takes it once it
  /// is ready. A loop played before then plays on the clock at once and is heard from the
  /// clip's start when it arrives, so a long piece of music never holds up a frame; a one-shot
  /// played before then waits for it.
  std::shared_future<std::shared_ptr<const AudioClip>> pendingClip = {};
};

/// States follow the clip's length on the runtime's unscaled clock, whether the sound is heard
/// or not: a one-shot plays for its length, a loop until stopped. Pausing the game (time scale
/// 0) does not pause sound. Disabling or destroying the source stops it.
class AudioSource : public Component {
 public:
  AudioSource() = default;
  explicit AudioSource(AudioSourceDef def);

  /// Plays from the start, restarting when already playing or paused. Without a clip (or with
  /// an empty one) the source just stops; on an inactive or disabled source it warns and does
  /// nothing, since disabling is what stops a source.
  void Play();
  void Stop();
  /// Holds the position; IsPlaying answers false until UnPause. Nothing when not playing.
  void Pause();
  /// Continues from the held position. A one-shot whose voice was lost with the device
  /// finishes silently; a loop is heard again from its start.
  void UnPause();

  bool IsPlaying() const;
  bool IsPaused() const { return state_ == State::PAUSED; }
  /// Seconds into the clip (wrapped for a loop); 0 when stopped. Waits for a pending clip.
  double PlaybackSeconds() const;
  /// Heard now: playing on a mixer voice of an open device.
  bool IsAudible() const;

  /// A new clip stops the source (and replaces a pending one).
  void SetClip(std::shared_ptr<const AudioClip> clip);
  /// The clip; a pending one is waited for here, as whoever asks means to look at it.
  const std::shared_ptr<const AudioClip>& Clip() const;
  /// A pending clip not yet made.
  bool IsClipPending() const;
  /// Clamped to 0..1; applies at once.
  void SetVolume(float volume);
  float Volume() const { return volume_; }
  /// Takes effect at the next Play.
  void SetLoop(bool loop) { loop_ = loop; }
  bool Loop() const { return loop_; }
  void SetPlayOnAwake(bool playOnAwake) { playOnAwake_ = playOnAwake; }
  bool PlayOnAwake() const { return playOnAwake_; }

  /// Called by AudioSystem when a device opens: a playing loop is heard again from its start.
  void OnOutputOpened();

  void OnEnable() override;
  /// Takes a pending clip once it is ready, and starts the voice of a loop that waited for it.
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { STOPPED, PLAYING, PAUSED };

  AudioSystem* System() const;
  double Now() const;
  double Elapsed() const;
  double ClipSeconds() const;
  void StartVoice();
  /// Takes the pending clip if it is ready, or waits for it when `wait`; true when there is
  /// no pending clip left.
  bool TakePendingClip(bool wait) const;

  // Mutable so that Clip() can settle a pending clip: the source's state is the same either way.
  mutable std::shared_ptr<const AudioClip> clip_;
  mutable std::shared_future<std::shared_ptr<const AudioClip>> pending_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;

  State state_ = State::STOPPED;
  bool playingLoop_ = false;  // the loop setting as of Play
  double startedAt_ = 0.0;    // clock reading at position 0, moved on by pauses
  double pausedElapsed_ = 0.0;
  int channel_ = -1;          // the mixer voice, while this source holds one
  bool voiceAwaitsClip_ = false;  // a loop playing on the clock whose clip is still pending
};

}  // namespace engine
