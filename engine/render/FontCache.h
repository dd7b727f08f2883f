// FontCache: finds font files through fontconfig and keeps SDL_ttf fonts open per family, weight and size.
#pragma once

#include <map>
#include <string>
#include <tuple>

struct _TTF_Font;

namespace engine {

/// Starts SDL_ttf on first use. A family fontconfig cannot match falls back to DejaVu Sans, and
/// a font that will not open is remembered as missing so the warning is logged once.
class FontCache {
 public:
  FontCache();
  ~FontCache();
  FontCache(const FontCache&) = delete;
  FontCache& operator=(const FontCache&) = delete;

  /// The font at this pixel size (at least 1), or nullptr when none can be opened.
  _TTF_Font* Get(const std::string& family, bool bold, int sizePx);
  /// The file fontconfig matches for the family and weight; empty when it finds nothing.
  static std::string FindFontFile(const std::string& family, bool bold);

 private:
  using Key = std::tuple<std::string, bool, int>;
  std::map<Key, _TTF_Font*> fonts_;
  std::map<std::pair<std::string, bool>, std::string> files_;
  bool ttfStarted_ = false;
};

}  // namespace engine
