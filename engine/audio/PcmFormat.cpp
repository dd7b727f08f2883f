// PcmFormat: conversion through SDL's audio stream, which also resamples.
#include "engine/audio/PcmFormat.h"

#include <SDL.h>

#include <limits>

namespace engine {

int PcmFormat::FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels; }

PcmFormat FloatPcm(int channels, int rate) { return PcmFormat{AUDIO_F32SYS, channels, rate}; }

namespace {

// SDL's stream resampler holds back its look-ahead even when flushed, so the last few
// milliseconds would be lost (and a loop would come out short): silence is fed after the data
// to push them through, and the result is cut to the exact length.
constexpr int kResamplerFlushFrames = 4096;

std::vector<std::uint8_t> Silence(const PcmFormat& format, int frames) {
  std::vector<std::uint8_t> out(static_cast<std::size_t>(frames * format.FrameBytes()), 0);
  if (SDL_AUDIO_ISSIGNED(format.sdlFormat) || SDL_AUDIO_ISFLOAT(format.sdlFormat)) return out;
  // Unsigned samples rest at the middle of their range.
  const int bytes = static_cast<int>(SDL_AUDIO_BITSIZE(format.sdlFormat) / 8);
  const std::size_t high = SDL_AUDIO_ISBIGENDIAN(format.sdlFormat) ? 0 : static_cast<std::size_t>(bytes - 1);
  for (std::size_t i = high; i < out.size(); i += static_cast<std::size_t>(bytes)) out[i] = 0x80;
  return out;
}

}  // namespace

bool ConvertPcm(const void* data, std::size_t bytes, const PcmFormat& from, const PcmFormat& to,
                std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  if (from == to) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out.assign(begin, begin + bytes);
    return true;
  }
  const int fromFrame = from.FrameBytes();
  const int toFrame = to.FrameBytes();
  if (fromFrame <= 0 || toFrame <= 0 || from.rate <= 0 || to.rate <= 0) {
    error = "bad sample format";
    return false;
  }
  if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max() / 2)) {
    error = "too long to convert";
    return false;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(from.sdlFormat, static_cast<Uint8>(from.channels), from.rate,
                                               to.sdlFormat, static_cast<Uint8>(to.channels), to.rate);
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  const auto frames = static_cast<std::int64_t>(bytes / static_cast<std::size_t>(fromFrame));
  const std::int64_t wanted = (frames * to.rate + from.rate / 2) / from.rate;
  bool ok = frames == 0 || SDL_AudioStreamPut(stream, data, static_cast<int>(frames * fromFrame)) == 0;
  if (ok && from.rate != to.rate) {
    const std::vector<std::uint8_t> silence = Silence(from, kResamplerFlushFrames);
    ok = SDL_AudioStreamPut(stream, silence.data(), static_cast<int>(silence.size())) == 0;
  }
  ok = ok && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    const int available = SDL_AudioStreamAvailable(stream);
    out.resize(static_cast<std::size_t>(available));
    const int got = available > 0 ? SDL_AudioStreamGet(stream, out.data(), available) : 0;
    ok = got >= 0;
    const std::int64_t whole = ok ? got / toFrame : 0;
    out.resize(static_cast<std::size_t>(std::min(whole, wanted) * toFrame));
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeAudioStream(stream);
  return ok;
}

}  // namespace engine
