// AudioSystem: the SDL_mixer output, opened when a device exists; without one the game runs silently.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

struct Mix_Chunk;

namespace engine {

class AudioClip;
class Runtime;

struct AudioOutputSettings {
  int frequency = 44100;
  int channels = 2;         ///< 1 or 2
  int bufferFrames = 1024;  ///< mixer latency: about 23 ms at 44.1 kHz
  int mixChannels = 16;     ///< voices to start with; more are added when all are busy
};

/// The runtime service (Runtime::GetService<AudioSystem>()) that AudioSource plays through.
///
/// Sources keep their own state on the runtime's unscaled clock whether or not a device is
/// open, so the game behaves the same when silent: a device that cannot be opened, a muted
/// start, or a device lost mid-game changes what is heard, never what sources report. The
/// mixer is only ever told what to sound.
///
/// Registers itself with the runtime on construction and withdraws on destruction; it may be
/// destroyed before or after the runtime.
class AudioSystem {
 public:
  explicit AudioSystem(Runtime& runtime, AudioOutputSettings settings = {});
  ~AudioSystem();
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  // --- The device, driven by the platform loop ---------------------------------------------

  /// Opens the default output device, unless `mute`: then, and when no device can be opened,
  /// the game runs silently. True when sound is heard. Looping sources already playing are
  /// heard from their start. Opening again while open changes nothing; Open(true) closes.
  /// Unless SDL_AUDIODRIVER names drivers, a machine without a sound card tries only the
  /// drivers that fail quietly (AudioDrivers); a device that cannot be opened is one warning.
  bool Open(bool mute);
  /// Closes the device; sources keep their states and go silent.
  void Close();
  /// SDL reported an output device (SDL_AUDIODEVICEADDED, not capture). When silent for want
  /// of a device (not muted), the default device is tried again.
  void OnDeviceAdded();
  /// SDL reported an output device gone (SDL_AUDIODEVICEREMOVED, not capture); `which` is the
  /// event's id. 0 names a device that was never opened and changes nothing. Any other id is
  /// the device we play on: the mixer closes, sources keep their states, SDL's audio restarts
  /// to list the devices that are left, and the default one is tried at once (headphones pulled
  /// out, speakers still there).
  void OnDeviceRemoved(std::uint32_t which);

  bool IsOpen() const { return open_; }
  bool IsMuted() const { return muted_; }
  /// The device's actual rate and channels; 0 while closed.
  int DeviceFrequency() const { return open_ ? deviceFrequency_ : 0; }
  int DeviceChannels() const { return open_ ? deviceChannels_ : 0; }
  /// Mixer voices allocated now.
  int MixChannelCount() const { return static_cast<int>(channelOwners_.size()); }

  /// Converts the clip to the device's format now instead of on its first play. Every clip
  /// converted once is converted again whenever a device opens.
  void Preload(const std::shared_ptr<const AudioClip>& clip);

  // --- Voices: mixer channels lent to one AudioSource at a time -----------------------------
  // `owner` is the source's Object id. A voice stays the owner's until it stops or releases it,
  // or another source is given the channel after the mixer finished it; every call below does
  // nothing unless `owner` still holds `channel`.

  /// Starts `clip` on `channel` when the owner holds it, else on a free mixer channel (the pool
  /// grows when all are busy). The channel, or -1 when nothing is heard.
  int StartVoice(std::uint64_t owner, int channel, const std::shared_ptr<const AudioClip>& clip, bool loop,
                 float volume);
  /// Silences the voice and frees the channel.
  void StopVoice(std::uint64_t owner, int channel);
  /// Frees the channel but lets whatever is still in the mixer ring out.
  void ReleaseVoice(std::uint64_t owner, int channel);
  void PauseVoice(std::uint64_t owner, int channel);
  /// False when the owner no longer holds a voice to resume.
  bool ResumeVoice(std::uint64_t owner, int channel);
  void SetVoiceVolume(std::uint64_t owner, int channel, float volume);
  /// The owner holds `channel` and the mixer is sounding it (not paused).
  bool IsVoiceSounding(std::uint64_t owner, int channel) const;

 private:
  // A clip in the device's format, built when first played (or when a device opens) and
  // dropped when the clip goes. A chunk left null after a failed conversion is not retried
  // until the next device opens, so a bad clip warns once.
  struct DeviceClip {
    std::weak_ptr<const AudioClip> clip;
    std::vector<std::uint8_t> pcm;  // the chunk's samples (empty for clips the mixer decoded)
    Mix_Chunk* chunk = nullptr;
  };

  bool TryOpenDevice();
  // Starts SDL's audio with only these drivers (the hint's comma-separated form).
  static bool StartSdlAudio(const std::string& drivers);
  void CloseDevice();
  void ResumeLoopingSources();
  Mix_Chunk* ChunkFor(const std::shared_ptr<const AudioClip>& clip);
  bool Convert(DeviceClip& entry, const AudioClip& clip);
  void FreeChunk(DeviceClip& entry);
  void DropDeadClips();
  bool Holds(std::uint64_t owner, int channel) const;
  int AcquireChannel(Mix_Chunk* chunk, int loops, float volume);

  Runtime* runtime_;
  AudioOutputSettings settings_;
  bool open_ = false;
  bool muted_ = false;
  bool sdlAudio_ = false;      // our reference on SDL's audio subsystem
  bool watchingForCard_ = false;  // up without a card only to hear of one (AudioDrivers)
  bool warnedSilent_ = false;  // one warning per stretch of silence
  int deviceFrequency_ = 0;
  std::uint16_t deviceFormat_ = 0;
  int deviceChannels_ = 0;
  std::vector<std::uint64_t> channelOwners_;  // per mixer channel; 0 when free
  std::unordered_map<std::uint64_t, DeviceClip> clips_;  // by clip id
  bool warnedNoChannel_ = false;
};

}  // namespace engine
