// Screenshot: copies the drawn view into a 24-bit RGB picture and writes pictures (with or without alpha) as PNG files.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace engine {

class RenderTarget;

/// Rows top to bottom, three bytes (R, G, B) a pixel, no padding.
struct RgbPicture {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> bytes;

  /// Red, green and blue at (x, y); black outside the picture.
  struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
    constexpr bool operator==(const Pixel&) const = default;
  };
  Pixel At(int x, int y) const;
};

/// Rows top to bottom, four bytes (R, G, B, A) a pixel with straight (not premultiplied) alpha,
/// no padding: a picture with a transparent background, such as an icon.
struct RgbaPicture {
  int w = 0;
  int h = 0;
  std::vector<std::uint8_t> bytes;
};

class Screenshot {
 public:
  /// The target's view as drawn so far this frame (a window's back buffer is only readable
  /// between drawing and presenting; RenderSystem::RequestScreenshot handles the timing).
  /// Nothing for a NONE target or when SDL cannot read the pixels.
  static std::optional<RgbPicture> CaptureView(RenderTarget& target);
  /// Writes the picture as a PNG; false with a warning logged on failure.
  static bool SavePng(const RgbPicture& picture, const std::string& path);
  /// The same with an alpha channel.
  static bool SavePng(const RgbaPicture& picture, const std::string& path);
  /// Reads a PNG (or any format SDL_image knows) back into RGB, for checks and tools.
  static std::optional<RgbPicture> LoadImage(const std::string& path);
};

}  // namespace engine
