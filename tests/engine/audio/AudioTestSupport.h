// Helpers for the audio tests: tones, fake Ogg files, a machine without a sound device, clock steps.
#pragma once

#include <SDL.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/runtime/Runtime.h"

namespace engine::audiotest {

/// A sine tone of `seconds`, interleaved when stereo.
inline std::shared_ptr<const AudioClip> Tone(double seconds, int rate = 44100, int channels = 1, double hz = 440.0) {
  const auto frames = static_cast<std::size_t>(std::llround(seconds * rate));
  std::vector<float> samples(frames * static_cast<std::size_t>(channels));
  for (std::size_t i = 0; i < frames; ++i) {
    const auto s = static_cast<float>(0.5 * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate));
    const std::size_t frame = i * static_cast<std::size_t>(channels);
    for (std::size_t c = 0; c < static_cast<std::size_t>(channels); ++c) samples[frame + c] = s;
  }
  return AudioClip::FromSamples("tone", std::move(samples), rate, channels);
}

/// One Ogg page with the given granule position, serial and payload.
inline void AppendOggPage(std::vector<std::uint8_t>& out, std::int64_t granule, std::uint32_t serial,
                          const std::vector<std::uint8_t>& payload) {
  const std::size_t at = out.size();
  out.resize(at + 27);
  std::memcpy(&out[at], "OggS", 4);
  const auto position = static_cast<std::uint64_t>(granule);
  for (std::size_t i = 0; i < 8; ++i) out[at + 6 + i] = static_cast<std::uint8_t>(position >> (8 * i));
  for (std::size_t i = 0; i < 4; ++i) out[at + 14 + i] = static_cast<std::uint8_t>(serial >> (8 * i));
  out[at + 26] = 1;  // one segment
  out.push_back(static_cast<std::uint8_t>(payload.size()));
  out.insert(out.end(), payload.begin(), payload.end());
}

/// The page headers of an Ogg Vorbis file of `frames` at `rate`, with no real audio inside:
/// enough for the length, never for the decoder.
inline std::vector<std::uint8_t> FakeOggVorbis(int rate, int channels, std::int64_t frames) {
  std::vector<std::uint8_t> ident{1, 'v', 'o', 'r', 'b', 'i', 's', 0, 0, 0, 0, static_cast<std::uint8_t>(channels)};
  for (int i = 0; i < 4; ++i) ident.push_back(static_cast<std::uint8_t>(rate >> (8 * i)));
  ident.resize(30, 0);
  std::vector<std::uint8_t> out;
  AppendOggPage(out, 0, 77, ident);
  AppendOggPage(out, frames / 2, 77, std::vector<std::uint8_t>(40, 0x55));
  AppendOggPage(out, frames, 77, std::vector<std::uint8_t>(40, 0x55));
  AppendOggPage(out, -1, 77, std::vector<std::uint8_t>(10, 0x55));  // a page that ends no packet
  return out;
}

/// While alive, SDL's audio cannot start, as on a machine with no sound device (the tests
/// otherwise run on SDL's dummy driver, which accepts everything).
class NoSoundDevice {
 public:
  NoSoundDevice() { SDL_SetHintWithPriority(SDL_HINT_AUDIODRIVER, "no-such-driver", SDL_HINT_OVERRIDE); }
  ~NoSoundDevice() { SDL_ResetHint(SDL_HINT_AUDIODRIVER); }
  NoSoundDevice(const NoSoundDevice&) = delete;
  NoSoundDevice& operator=(const NoSoundDevice&) = delete;
};

/// Runs frames of 0.05 s until `seconds` have passed (frames are capped at a third of a second).
inline void Advance(Runtime& runtime, double seconds) {
  constexpr double kFrame = 0.05;
  for (; seconds > 1e-9; seconds -= kFrame) runtime.Frame(std::min(kFrame, seconds));
}

}  // namespace engine::audiotest
