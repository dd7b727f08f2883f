// AudioSystem: opening and losing the device, the voice pool, and clips converted to the device format.
#include "engine/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDrivers.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/PcmFormat.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {
namespace {

// Twenty-odd sources rarely need more than a few dozen voices; the cap only stops a runaway
// script from growing the mixer without bound.
constexpr int kMaxMixChannels = 256;

int MixVolume(float volume) {
  return std::clamp(static_cast<int>(std::lround(volume * MIX_MAX_VOLUME)), 0, MIX_MAX_VOLUME);
}

}  // namespace

AudioSystem::AudioSystem(Runtime& runtime, AudioOutputSettings settings) : runtime_(&runtime), settings_(settings) {
  // Rates and buffer sizes of zero or below fall back to defaults, while counts are clamped: 6
  // output channels become 2, and 1000 mixer channels become 256.
  settings_.frequency = settings_.frequency > 0 ? settings_.frequency : 44100;
  settings_.channels = std::clamp(settings_.channels, 1, 2);
  settings_.bufferFrames = settings_.bufferFrames > 0 ? settings_.bufferFrames : 1024;
  settings_.mixChannels = std::clamp(settings_.mixChannels, 1, kMaxMixChannels);
  runtime.SetService<AudioSystem>(this);
}

AudioSystem::~AudioSystem() {
  Close();
  Runtime* current = Runtime::CurrentOrNull();
  // runtime_ is only compared, not dereferenced, since the runtime may already be gone. The second
  // test leaves the service slot alone when another AudioSystem has since taken it.
  if (current == runtime_ && current->GetService<AudioSystem>() == this) current->SetService<AudioSystem>(nullptr);
}

// ---------------------------------------------------------------------------------------------
// The device

bool AudioSystem::Open(bool mute) {
  if (mute) {
    Close();
    // Set after closing; while it holds, OnDeviceAdded ignores new devices, until Open(false)
    // clears it.
    muted_ = true;
    Log::Info("Audio muted");
    return false;
  }
  muted_ = false;
  // Returning here skips ResumeLoopingSources, so a repeated Open does not restart loops that are
  // already heard.
  if (open_) return true;
  if (!TryOpenDevice()) return false;
  ResumeLoopingSources();
  return true;
}

// The mixer closes before SDL's audio subsystem beneath it. Entries of clips still alive stay in
// clips_ without a chunk, so the next device can convert them again.
void AudioSystem::Close() {
  CloseDevice();
  DropDeadClips();
  // Tested apart from open_, because the subsystem can be up with no device open.
  if (sdlAudio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    watchingForCard_ = false;
  }
}

void AudioSystem::OnDeviceAdded() {
  if (muted_ || open_) return;
  if (TryOpenDevice()) ResumeLoopingSources();
}

void AudioSystem::OnDeviceRemoved(std::uint32_t which) {
  if (which == 0 || !open_) return;
  Log::Warning("Audio device lost");
  CloseDevice();
  // A fresh start of SDL's audio lists the devices that are left.
  if (sdlAudio_) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    sdlAudio_ = false;
    watchingForCard_ = false;
  }
  if (TryOpenDevice()) ResumeLoopingSources();
}

bool AudioSystem::StartSdlAudio(const std::string& drivers) {
  // SDL_AUDIODRIVER is unset here (the plan keeps SDL's order otherwise), so the hint holds.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, drivers.c_str());
  const bool started = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0;
  // TryOpenDevice reads this same hint to learn which drivers were chosen from outside. Left set,
  // our own list would look like such a choice on the next attempt.
  SDL_ResetHint(SDL_HINT_AUDIODRIVER);
  return started;
}

bool AudioSystem::TryOpenDevice() {
  // Always returns false, so a failing path can warn and leave in one statement. The flag is
  // cleared only by a successful open, so repeated retries stay quiet.
  const auto silent = [this](const char* why) {
    if (!warnedSilent_) Log::Warning(std::string("No audio device (") + why + "); playing silently");
    warnedSilent_ = true;
    return false;
  };
  constexpr const char* kNoCard = "no sound card, and no sound server answered";
  // Up only to hear of a card plugged in: not asked for a device until the kernel lists one.
  if (sdlAudio_ && watchingForCard_) {
    if (!AudioDrivers::MachineHasSoundCard()) return silent(kNoCard);
    // sdlAudio_ is still true, so the driver planning below is skipped and the device is opened on
    // the watching driver already running.
    watchingForCard_ = false;
  }
  // The audio subsystem stays up while silent, so that SDL goes on reporting new devices.
  if (!sdlAudio_) {
    std::vector<std::string> compiled;
    for (int i = 0; i < SDL_GetNumAudioDrivers(); ++i) compiled.emplace_back(SDL_GetAudioDriver(i));
    const char* chosen = SDL_GetHint(SDL_HINT_AUDIODRIVER);
    const AudioDriverPlan plan =
        AudioDrivers::Plan(compiled, AudioDrivers::MachineHasSoundCard(), chosen ? chosen : "");
    if (plan.sdlOrder) {
      if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return silent(SDL_GetError());
    } else if (plan.tryOrder.empty() || !StartSdlAudio(plan.tryOrder)) {
      // Starting the watch driver still counts as silence. The two flags send the next attempt
      // through the card check above instead of planning again.
      if (!plan.watchDriver.empty() && StartSdlAudio(plan.watchDriver)) {
        sdlAudio_ = true;
        watchingForCard_ = true;
      }
      return silent(kNoCard);
    }
    sdlAudio_ = true;
  }
  const bool ogg = (Mix_Init(MIX_INIT_OGG) & MIX_INIT_OGG) != 0;
  // On failure Mix_Quit undoes the Mix_Init above, but sdlAudio_ stays true, so a later device
  // event can try again without restarting SDL's audio.
  if (Mix_OpenAudio(settings_.frequency, MIX_DEFAULT_FORMAT, settings_.channels, settings_.bufferFrames) != 0) {
    Mix_Quit();
    return silent(Mix_GetError());
  }
  if (!ogg) Log::Warning("Ogg decoding unavailable; Ogg clips play silently");
  // The device may not run at the requested settings. This must come before the clips are
  // converted below, because Convert targets these values.
  Mix_QuerySpec(&deviceFrequency_, &deviceFormat_, &deviceChannels_);
  // Sized by what the mixer really allocated, so an index into channelOwners_ is also a mixer
  // channel number.
  channelOwners_.assign(static_cast<std::size_t>(Mix_AllocateChannels(settings_.mixChannels)), 0);
  open_ = true;
  warnedSilent_ = false;
  // The mixer stamps a pause with SDL's tick count, and a stamp of 0 reads as "not paused".
  if (SDL_GetTicks() == 0) SDL_Delay(1);
  // Chunks built for an earlier device were freed by CloseDevice, and this one may use another
  // format. Expired clips are skipped here and erased later by DropDeadClips.
  for (auto& [id, entry] : clips_) {
    if (auto clip = entry.clip.lock()) Convert(entry, *clip);
  }
  Log::Info("Audio device opened: " + std::to_string(deviceFrequency_) + " Hz, " +
            std::to_string(deviceChannels_) + " channels");
  return true;
}

void AudioSystem::CloseDevice() {
  if (!open_) return;
  // Playback stops and the chunks go while the mixer is still open. Clearing the owners at the end
  // makes Holds fail for any channel number a source still remembers.
  Mix_HaltChannel(-1);
  for (auto& [id, entry] : clips_) FreeChunk(entry);
  Mix_CloseAudio();
  Mix_Quit();
  open_ = false;
  channelOwners_.clear();
}

void AudioSystem::ResumeLoopingSources() {
  Runtime* runtime = Runtime::CurrentOrNull();
  if (runtime != runtime_) return;
  for (AudioSource* source : runtime->FindObjectsOfType<AudioSource>()) source->OnOutputOpened();
}

// ---------------------------------------------------------------------------------------------
// Clips in the device format

void AudioSystem::Preload(const std::shared_ptr<const AudioClip>& clip) { ChunkFor(clip); }

Mix_Chunk* AudioSystem::ChunkFor(const std::shared_ptr<const AudioClip>& clip) {
  if (!open_ || !clip) return nullptr;
  // Only a newly added entry is converted. A known clip returns its stored chunk, even a null one
  // left by a failed conversion.
  auto [it, added] = clips_.try_emplace(clip->Id());
  DeviceClip& entry = it->second;
  if (added) {
    entry.clip = clip;
    Convert(entry, *clip);
  }
  return entry.chunk;
}

bool AudioSystem::Convert(DeviceClip& entry, const AudioClip& clip) {
  FreeChunk(entry);
  if (clip.IsEncoded()) {
    const std::span<const std::uint8_t> bytes = clip.EncodedBytes();
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    // The 1 hands rw to the mixer, which closes it whether or not decoding succeeds.
    entry.chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
    if (!entry.chunk) Log::Warning("Audio clip " + clip.Name() + ": the mixer cannot decode it: " + Mix_GetError());
    return entry.chunk != nullptr;
  }
  const std::span<const float> samples = clip.Samples();
  std::string error;
  if (!ConvertPcm(samples.data(), samples.size_bytes(), FloatPcm(clip.Channels(), clip.SampleRate()),
                  PcmFormat{deviceFormat_, deviceChannels_, deviceFrequency_}, entry.pcm, error)) {
    Log::Warning("Audio clip " + clip.Name() + ": cannot convert to the device format: " + error);
    return false;
  }
  if (entry.pcm.empty()) return false;
  // The chunk points into entry.pcm without copying it, so that vector must not be changed or
  // freed while the chunk exists.
  entry.chunk = Mix_QuickLoad_RAW(entry.pcm.data(), static_cast<Uint32>(entry.pcm.size()));
  return entry.chunk != nullptr;
}

void AudioSystem::FreeChunk(DeviceClip& entry) {
  // Mix_FreeChunk first silences every channel still playing it; only then may the samples go.
  if (entry.chunk) Mix_FreeChunk(entry.chunk);
  entry.chunk = nullptr;
  entry.pcm = {};
}

// Freeing a chunk silences it, so a sound still ringing out is cut off here once the last owner of
// its clip has let go.
void AudioSystem::DropDeadClips() {
  for (auto it = clips_.begin(); it != clips_.end();) {
    if (it->second.clip.expired()) {
      FreeChunk(it->second);
      it = clips_.erase(it);
    } else {
      ++it;
    }
  }
}

// ---------------------------------------------------------------------------------------------
// Voices

bool AudioSystem::Holds(std::uint64_t owner, int channel) const {
  // Owner 0 is refused because 0 marks a free channel and would otherwise match it. The range
  // checks come before the lookup, so the -1 from a failed StartVoice can be passed back in.
  return open_ && owner != 0 && channel >= 0 && channel < static_cast<int>(channelOwners_.size()) &&
         channelOwners_[static_cast<std::size_t>(channel)] == owner;
}

int AudioSystem::StartVoice(std::uint64_t owner, int channel, const std::shared_ptr<const AudioClip>& clip,
                            bool loop, float volume) {
  if (!open_ || owner == 0) return -1;
  DropDeadClips();
  Mix_Chunk* chunk = ChunkFor(clip);
  if (!chunk) return -1;
  const int loops = loop ? -1 : 0;
  int started = -1;
  // A held channel is reused even while sounding, so the new clip replaces the old one there.
  if (Holds(owner, channel)) {
    Mix_Volume(channel, MixVolume(volume));
    started = Mix_PlayChannel(channel, chunk, loops);
  } else {
    started = AcquireChannel(chunk, loops, volume);
  }
  if (started < 0) return -1;
  // Overwrites any earlier owner whose sound had finished; from then on that owner's calls on this
  // channel do nothing.
  channelOwners_[static_cast<std::size_t>(started)] = owner;
  return started;
}

int AudioSystem::AcquireChannel(Mix_Chunk* chunk, int loops, float volume) {
  // Picks the channel here rather than with Mix_PlayChannel(-1) so that its volume is set
  // before the first sample is mixed. Only this thread starts voices; the mixer only ends them.
  for (;;) {
    const int count = static_cast<int>(channelOwners_.size());
    for (int i = 0; i < count; ++i) {
      // Mix_Playing also counts paused channels, so a paused voice is not taken. Ownership is not
      // consulted: a finished voice's channel is reused even if it was never released.
      if (Mix_Playing(i)) continue;
      Mix_Volume(i, MixVolume(volume));
      return Mix_PlayChannel(i, chunk, loops);
    }
    if (count >= kMaxMixChannels) {
      if (!warnedNoChannel_) Log::Warning("Every mixer channel is busy; a sound is not heard");
      warnedNoChannel_ = true;
      return -1;
    }
    // Doubles the pool and scans again: with 16 busy it grows to 32, and channel 16 is then the
    // first free one. If the mixer adds none, the next line ends the loop.
    channelOwners_.resize(static_cast<std::size_t>(Mix_AllocateChannels(std::min(count * 2, kMaxMixChannels))), 0);
    if (static_cast<int>(channelOwners_.size()) <= count) return -1;
  }
}

void AudioSystem::StopVoice(std::uint64_t owner, int channel) {
  if (!Holds(owner, channel)) return;
  Mix_HaltChannel(channel);
  channelOwners_[static_cast<std::size_t>(channel)] = 0;
}

void AudioSystem::ReleaseVoice(std::uint64_t owner, int channel) {
  // The channel is not handed out again until the mixer finishes it, but the former owner can no
  // longer stop, pause or adjust the sound.
  if (Holds(owner, channel)) channelOwners_[static_cast<std::size_t>(channel)] = 0;
}

void AudioSystem::PauseVoice(std::uint64_t owner, int channel) {
  if (Holds(owner, channel)) Mix_Pause(channel);
}

bool AudioSystem::ResumeVoice(std::uint64_t owner, int channel) {
  // A voice that has played to its end is still held, so holding the channel alone does not prove
  // there is something to resume.
  if (!Holds(owner, channel) || !Mix_Playing(channel)) return false;
  Mix_Resume(channel);
  return true;
}

void AudioSystem::SetVoiceVolume(std::uint64_t owner, int channel, float volume) {
  if (Holds(owner, channel)) Mix_Volume(channel, MixVolume(volume));
}

bool AudioSystem::IsVoiceSounding(std::uint64_t owner, int channel) const {
  return Holds(owner, channel) && Mix_Playing(channel) && !Mix_Paused(channel);
}

}  // namespace engine
