// PcmFormat: a raw sample layout (SDL sample format, channels, rate) and conversion between two.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine {

struct PcmFormat {
  std::uint16_t sdlFormat = 0;  ///< an SDL AUDIO_* value
  int channels = 0;
  int rate = 0;

  /// Bytes of one frame (a sample for every channel).
  int FrameBytes() const;
  bool operator==(const PcmFormat&) const = default;
};

/// Float samples at this rate and channel count, the layout decoded clips keep.
PcmFormat FloatPcm(int channels, int rate);

/// Resamples and reformats `bytes` of `from` into `to`, replacing `out`. False with `error`
/// set when SDL cannot convert between the two.
bool ConvertPcm(const void* data, std::size_t bytes, const PcmFormat& from, const PcmFormat& to,
                std::vector<std::uint8_t>& out, std::string& error);

}  // namespace engine
