// PcmFormat: conversion through SDL's audio stream, which also resamples.
#include "engine/audio/PcmFormat.h"

#include <SDL.h>

#include <limits>

namespace engine {

int PcmFormat::FrameBytes() const { return static_cast<int>(SDL_AUDIO_BITSIZE(sdlFormat) / 8) * channels; }

PcmFormat FloatPcm(int channels, int rate) { return PcmFormat{AUDIO_F32SYS, channels, rate}; }

bool ConvertPcm(const void* data, std::size_t bytes, const PcmFormat& from, const PcmFormat& to,
                std::vector<std::uint8_t>& out, std::string& error) {
  out.clear();
  if (from == to) {
    const auto* begin = static_cast<const std::uint8_t*>(data);
    out.assign(begin, begin + bytes);
    return true;
  }
  if (bytes > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
    error = "too long to convert";
    return false;
  }
  SDL_AudioStream* stream = SDL_NewAudioStream(from.sdlFormat, static_cast<Uint8>(from.channels), from.rate,
                                               to.sdlFormat, static_cast<Uint8>(to.channels), to.rate);
  if (!stream) {
    error = SDL_GetError();
    return false;
  }
  bool ok = bytes == 0 || SDL_AudioStreamPut(stream, data, static_cast<int>(bytes)) == 0;
  ok = ok && SDL_AudioStreamFlush(stream) == 0;
  if (ok) {
    const int available = SDL_AudioStreamAvailable(stream);
    out.resize(static_cast<std::size_t>(available));
    const int got = available > 0 ? SDL_AudioStreamGet(stream, out.data(), available) : 0;
    ok = got >= 0;
    // Keep whole frames only: the mixer plays frame by frame.
    const int frame = to.FrameBytes();
    out.resize(ok && frame > 0 ? static_cast<std::size_t>(got - got % frame) : 0);
  }
  if (!ok) error = SDL_GetError();
  SDL_FreeAudioStream(stream);
  return ok;
}

}  // namespace engine
