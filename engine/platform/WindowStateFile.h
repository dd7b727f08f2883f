// WindowStateFile: the window's size and fullscreen flag, remembered between runs in a small JSON file.
#pragma once

#include <cstddef>
#include <string>

namespace engine {

/// The window as the player left it. The size is the windowed size, kept while fullscreen so
/// leaving fullscreen goes back to it.
struct WindowState {
  static constexpr int kDefaultWidth = 540;
  static constexpr int kDefaultHeight = 960;
  /// Sizes outside this range are not a window anyone left on purpose.
  static constexpr int kMinSide = 120;
  static constexpr int kMaxSide = 16384;

  int width = kDefaultWidth;
  int height = kDefaultHeight;
  bool fullscreen = false;

  bool operator==(const WindowState&) const = default;
};

/// `window.json` in the data folder: {"width": 540, "height": 960, "fullscreen": false}.
class WindowStateFile {
 public:
  static constexpr const char* kFileName = "window.json";
  /// The file holds three numbers; anything much larger is not ours.
  static constexpr std::size_t kMaxFileBytes = 64 * 1024;

  explicit WindowStateFile(std::string folder);

  const std::string& Path() const { return path_; }

  /// The saved state; defaults when there is none yet (silently) or when the file is
  /// unreadable, a link, not a regular file, too large, malformed or out of range (with a warning).
  WindowState Load() const;
  /// Writes the state (through an exclusively created temporary file renamed over it, so a crash
  /// leaves the old file or the new one and a link there is replaced, never followed). False,
  /// with a warning, when it cannot.
  bool Save(const WindowState& state) const;

 private:
  std::string path_;
};

}  // namespace engine
