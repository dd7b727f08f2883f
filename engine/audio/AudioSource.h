// AudioSource: a component that plays one clip, audibly when a device is open, on the clock when not.
#pragma once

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
  /// Seconds into the clip (wrapped for a loop); 0 when stopped.
  double PlaybackSeconds() const;
  /// Heard now: playing on a mixer voice of an open device.
  bool IsAudible() const;

  /// A new clip stops the source.
  void SetClip(std::shared_ptr<const AudioClip> clip);
  const std::shared_ptr<const AudioClip>& Clip() const { return clip_; }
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
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { STOPPED, PLAYING, PAUSED };

  AudioSystem* System() const;
  double Now() const;
  double Elapsed() const;
  double ClipSeconds() const;
  void StartVoice();

  std::shared_ptr<const AudioClip> clip_;
  float volume_ = 1.0f;
  bool loop_ = false;
  bool playOnAwake_ = false;

  State state_ = State::STOPPED;
  bool playingLoop_ = false;  // the loop setting as of Play
  double startedAt_ = 0.0;    // clock reading at position 0, moved on by pauses
  double pausedElapsed_ = 0.0;
  int channel_ = -1;          // the mixer voice, while this source holds one
};

}  // namespace engine
