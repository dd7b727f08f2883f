// AudioClip: a sound's samples and sample rate, made in code or read from a WAV or Ogg file.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

namespace engine {

/// An immutable sound, shared by every source that plays it.
///
/// A decoded clip holds float samples in -1..1 (interleaved when stereo) at its own rate;
/// AudioSystem converts it to the device's format when a device is open. An Ogg clip stays
/// encoded and is decoded by the mixer once a device is open; its length is read from the
/// file's page headers, so silent playback lasts exactly as long as audible playback would.
class AudioClip {
 public:
  /// nullptr (and a warning) unless there are 1 or 2 channels and a positive rate. A trailing
  /// partial frame is dropped.
  static std::shared_ptr<const AudioClip> FromSamples(std::string name, std::vector<float> samples,
                                                      int sampleRate, int channels = 1);
  /// 16-bit PCM, scaled to -1..1.
  static std::shared_ptr<const AudioClip> FromPcm16(std::string name, std::span<const std::int16_t> samples,
                                                    int sampleRate, int channels = 1);
  /// The bytes of a WAV file (any encoding SDL reads; more than two channels fold to stereo)
  /// or an Ogg Vorbis or Opus file. nullptr and a warning naming `name` when unreadable.
  static std::shared_ptr<const AudioClip> FromFileBytes(std::string name, std::vector<std::uint8_t> bytes);
  /// Reads a WAV or Ogg file; nullptr and a warning naming the path when missing or unreadable.
  static std::shared_ptr<const AudioClip> Load(const std::string& path);

  const std::string& Name() const { return name_; }
  /// Unique for the process and never reused: keys the device-format cache.
  std::uint64_t Id() const { return id_; }
  int SampleRate() const { return sampleRate_; }
  int Channels() const { return channels_; }
  /// Sample frames (one sample per channel).
  std::int64_t FrameCount() const { return frames_; }
  double LengthSeconds() const { return static_cast<double>(frames_) / sampleRate_; }

  /// Decoded samples; empty for an encoded clip.
  std::span<const float> Samples() const { return samples_; }
  bool IsEncoded() const { return !encoded_.empty(); }
  /// The file of an encoded clip, for the mixer's decoder.
  std::span<const std::uint8_t> EncodedBytes() const { return encoded_; }

 private:
  AudioClip(std::string name, int sampleRate, int channels, std::int64_t frames);

  std::string name_;
  std::uint64_t id_;
  int sampleRate_;
  int channels_;
  std::int64_t frames_;
  std::vector<float> samples_;
  std::vector<std::uint8_t> encoded_;
};

}  // namespace engine
