// AudioClip: construction from samples, WAV decoding through SDL, and Ogg length from page headers.
#include "engine/audio/AudioClip.h"

#include <SDL.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <fstream>
#include <iterator>
#include <optional>

#include "engine/audio/PcmFormat.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Builds immutable clips from float samples, 16-bit PCM or file bytes. Load reads a file and hands
// its bytes to FromFileBytes, which chooses by the leading magic: Ogg data is kept encoded and
// only its headers are read for rate, channels and length, while WAV data is decoded by SDL,
// converted to float and passed on to FromSamples. Failures end in a warning and a null pointer.
// The one piece of shared state is this atomic counter, which gives clips built on different
// threads different ids.
std::atomic<std::uint64_t> g_nextClipId{1};

void Warn(const std::string& name, const std::string& why) { Log::Warning("Audio clip " + name + ": " + why); }

bool StartsWith(std::span<const std::uint8_t> bytes, const char* magic) {
  const std::size_t n = std::strlen(magic);
  return bytes.size() >= n && std::memcmp(bytes.data(), magic, n) == 0;
}

// Assembles the value from little-endian bytes, whatever the machine's own byte order or the
// pointer's alignment: 44 AC 00 00 in hex gives 44100.
std::uint32_t ReadU32(const std::uint8_t* p) {
  return static_cast<std::uint32_t>(p[0]) | static_cast<std::uint32_t>(p[1]) << 8 |
         static_cast<std::uint32_t>(p[2]) << 16 | static_cast<std::uint32_t>(p[3]) << 24;
}

// Little-endian as well, starting from the highest byte. Eight FF bytes give -1, the granule value
// of a page on which no packet ends.
std::int64_t ReadI64(const std::uint8_t* p) {
  std::uint64_t v = 0;
  for (int i = 7; i >= 0; --i) v = v << 8 | p[i];
  return static_cast<std::int64_t>(v);
}

struct OggInfo {
  int rate = 0;
  int channels = 0;
  std::int64_t frames = 0;
};

// An Ogg page: "OggS", version, flags, granule position (8), serial (4), sequence (4), CRC (4),
// segment count, segment table, then the data. The first page carries the codec's
// identification header; the granule position of the stream's last finished page counts the
// decoded frames (for Opus, at 48 kHz and including the pre-skip).
constexpr std::size_t kOggHeader = 27;

// Expects the caller to have matched "OggS" already and checks just the size and the version byte
// here. Rate and channels come from the first page, the length from the last usable one, so no
// audio is decoded. On failure it fills error for the caller's warning.
std::optional<OggInfo> ReadOggInfo(std::span<const std::uint8_t> b, std::string& error) {
  if (b.size() < kOggHeader || b[4] != 0) {
    error = "not an Ogg stream";
    return std::nullopt;
  }
  const std::uint32_t serial = ReadU32(&b[14]);
  const std::size_t segments = b[26];
  // The segment table takes one byte per segment and sits between the fixed header and the data,
  // so with one segment the data starts at byte 28.
  const std::size_t dataStart = kOggHeader + segments;
  if (b.size() < dataStart) {
    error = "truncated Ogg page";
    return std::nullopt;
  }
  const std::span<const std::uint8_t> head = b.subspan(dataStart);
  OggInfo info;
  std::int64_t preSkip = 0;
  if (head.size() >= 16 && head[0] == 1 && std::memcmp(&head[1], "vorbis", 6) == 0) {
    info.channels = head[11];
    info.rate = static_cast<int>(ReadU32(&head[12]));
  } else if (head.size() >= 19 && std::memcmp(head.data(), "OpusHead", 8) == 0) {
    info.channels = head[9];
    // Little-endian 16-bit count of decoded frames to discard at the start: bytes 38 01 in hex
    // give 312.
    preSkip = head[10] | head[11] << 8;
    info.rate = 48000;  // Opus always decodes at 48 kHz
  } else {
    error = "Ogg stream is neither Vorbis nor Opus";
    return std::nullopt;
  }
  // Also catches a Vorbis rate too large for int, which has turned negative in the cast.
  if (info.channels < 1 || info.rate <= 0) {
    error = "bad Ogg identification header";
    return std::nullopt;
  }
  // Search back for this stream's last page that finishes a packet (granule -1 means none).
  for (std::size_t at = b.size() - kOggHeader + 1; at-- > 0;) {
    // The scan starts at the last offset where a whole 27-byte header still fits, so these reads
    // stay inside the buffer. Checking version and serial as well passes over other streams' pages
    // and most chance matches of "OggS" inside audio data.
    if (std::memcmp(&b[at], "OggS", 4) != 0 || b[at + 4] != 0 || ReadU32(&b[at + 14]) != serial) continue;
    const std::int64_t granule = ReadI64(&b[at + 6]);
    if (granule < 0) continue;
    // An Opus granule of 48312 with a pre-skip of 312 gives 48000 frames, one second. A stream
    // shorter than its pre-skip counts as empty.
    info.frames = std::max<std::int64_t>(0, granule - preSkip);
    return info;
  }
  error = "no Ogg page gives the stream's length";
  return std::nullopt;
}

}  // namespace

AudioClip::AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames)
    : name_(std::move(name)), id_(g_nextClipId++), sampleRate_(sampleRate), channels_(channels), frames_(frames) {}

std::shared_ptr<const AudioClip> AudioClip::FromSamples(std::string name, std::vector<float> samples,
                                                        int sampleRate, int channels) {
  if (sampleRate <= 0 || channels < 1 || channels > 2) {
    Warn(name, "needs 1 or 2 channels and a positive sample rate");
    return nullptr;
  }
  // Five samples in stereo are cut to four, which makes two frames. The channel check above has to
  // come first, since zero channels would divide by zero here.
  samples.resize(samples.size() - samples.size() % static_cast<std::size_t>(channels));
  const auto frames = static_cast<std::int64_t>(samples.size() / static_cast<std::size_t>(channels));
  auto clip = std::shared_ptr<AudioClip>(new AudioClip(std::move(name), sampleRate, channels, frames));
  clip->samples_ = std::move(samples);
  return clip;
}

std::shared_ptr<const AudioClip> AudioClip::FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                      int sampleRate, int channels) {
  std::vector<float> floats(samples.size());
  // Dividing by 32768 maps -32768 to exactly -1, while 32767 ends just below 1.
  std::transform(samples.begin(), samples.end(), floats.begin(),
                 [](std::int16_t s) { return static_cast<float>(s) / 32768.0f; });
  return FromSamples(std::move(name), std::move(floats), sampleRate, channels);
}

std::shared_ptr<const AudioClip> AudioClip::FromFileBytes(std::string name, std::vector<std::uint8_t> bytes) {
  if (StartsWith(bytes, "OggS")) {
    std::string error;
    const std::optional<OggInfo> info = ReadOggInfo(bytes, error);
    if (!info) {
      Warn(name, error);
      return nullptr;
    }
    // The mixer folds any channel count to the device's, so only the length matters here.
    auto clip = std::shared_ptr<AudioClip>(
        new AudioClip(std::move(name), info->rate, std::min(info->channels, 2), info->frames));
    // Samples stay empty for such a clip; the stored bytes are what makes IsEncoded true.
    clip->encoded_ = std::move(bytes);
    return clip;
  }
  if (!StartsWith(bytes, "RIFF")) {
    Warn(name, "not a WAV or Ogg file");
    return nullptr;
  }
  SDL_AudioSpec spec{};
  Uint8* pcm = nullptr;
  Uint32 length = 0;
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 tells SDL to close the stream itself, also when loading fails. The stream reads straight
  // from bytes, which therefore has to stay alive until this call returns.
  if (!rw || !SDL_LoadWAV_RW(rw, 1, &spec, &pcm, &length)) {
    Warn(name, std::string("unreadable WAV: ") + SDL_GetError());
    return nullptr;
  }
  const int channels = std::min<int>(spec.channels, 2);
  std::vector<std::uint8_t> converted;
  std::string error;
  const bool ok = ConvertPcm(pcm, length, PcmFormat{spec.format, spec.channels, spec.freq},
                             FloatPcm(channels, spec.freq), converted, error);
  // Freed before the result is checked, so the failure path does not leak SDL's buffer.
  SDL_FreeWAV(pcm);
  if (!ok) {
    Warn(name, "cannot convert WAV samples: " + error);
    return nullptr;
  }
  std::vector<float> samples(converted.size() / sizeof(float));
  // The converter returns raw bytes; copying them gives properly typed and aligned floats.
  std::memcpy(samples.data(), converted.data(), samples.size() * sizeof(float));
  return FromSamples(std::move(name), std::move(samples), spec.freq, channels);
}

// The path doubles as the clip's name, so later warnings about the contents point to the file.
std::shared_ptr<const AudioClip> AudioClip::Load(const std::string& path) {
  std::ifstream file(path, std::ios::binary);
  if (!file) {
    Warn(path, "cannot open the file");
    return nullptr;
  }
  std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
  return FromFileBytes(path, std::move(bytes));
}

}  // namespace engine
