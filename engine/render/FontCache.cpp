// FontCache: finds font files through fontconfig and keeps SDL_ttf fonts open per family, weight and size.
#include "engine/render/FontCache.h"

#include <SDL_ttf.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cstdlib>

#include "engine/runtime/Log.h"

namespace engine {

namespace {
// Turns a family, weight and pixel size into an open SDL_ttf font and remembers the result. Get
// looks in fonts_ first, then starts the library if needed, takes the path from files_ or asks
// fontconfig for it, and opens the file. Failures are stored too, as a null font or an empty path,
// so the same key does not repeat them.
constexpr const char* kFallbackFamily = "DejaVu Sans";
}

FontCache::FontCache() = default;

// Fonts are closed before TTF_Quit because SDL_ttf must still be running then; pointers handed out
// by Get end here too.
FontCache::~FontCache() {
  for (auto& [key, font] : fonts_) {
    if (font) TTF_CloseFont(font);
  }
  if (ttfStarted_) TTF_Quit();
}

std::string FontCache::FindFontFile(const std::string& family, bool bold) {
  std::string path;
  // The process-wide configuration, loaded once; loading a fresh one per lookup is slow. It is
  // released at exit so leak checkers see fontconfig's caches go.
  static const bool started = [] {
    if (!FcInit()) return false;
    std::atexit(FcFini);
    return true;
  }();
  if (!started) return path;
  FcConfig* config = FcConfigGetCurrent();
  if (!config) return path;
  FcPattern* pattern = FcPatternCreate();
  FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.c_str()));
  FcPatternAddInteger(pattern, FC_WEIGHT, bold ? FC_WEIGHT_BOLD : FC_WEIGHT_REGULAR);
  FcPatternAddInteger(pattern, FC_SLANT, FC_SLANT_ROMAN);
  FcPatternAddBool(pattern, FC_SCALABLE, FcTrue);
  // FcFontMatch expects both substitutions first. It picks the nearest font, so the file may
  // belong to another family.
  FcConfigSubstitute(config, pattern, FcMatchPattern);
  FcDefaultSubstitute(pattern);
  FcResult result = FcResultNoMatch;
  FcPattern* match = FcFontMatch(config, pattern, &result);
  if (match) {
    FcChar8* file = nullptr;
    if (FcPatternGetString(match, FC_FILE, 0, &file) == FcResultMatch && file) {
      // The string belongs to the match pattern, so it is copied before that is destroyed.
      path = reinterpret_cast<const char*>(file);
    }
    FcPatternDestroy(match);
  }
  FcPatternDestroy(pattern);
  return path;
}

_TTF_Font* FontCache::Get(const std::string& family, bool bold, int sizePx) {
  // Clamping before the key is built lets 0 and 1 share one entry, and 5000 and 1024 another.
  sizePx = std::clamp(sizePx, 1, 1024);
  const Key key{family, bold, sizePx};
  if (auto it = fonts_.find(key); it != fonts_.end()) return it->second;

  if (!ttfStarted_) {
    // Counted by SDL_ttf: every cache starts and stops it once.
    if (TTF_Init() != 0) {
      Log::Warning(std::string("Render: cannot start font rendering: ") + TTF_GetError());
      // Only this key is marked missing; ttfStarted_ stays false, so another key tries TTF_Init
      // again.
      fonts_[key] = nullptr;
      return nullptr;
    }
    ttfStarted_ = true;
  }

  // Size is left out, so one lookup serves every size.
  const auto fileKey = std::make_pair(family, bold);
  auto fileIt = files_.find(fileKey);
  if (fileIt == files_.end()) {
    std::string file = FindFontFile(family.empty() ? kFallbackFamily : family, bold);
    if (file.empty() && family != kFallbackFamily) file = FindFontFile(kFallbackFamily, bold);
    if (file.empty()) Log::Warning("Render: no font found for " + family);
    fileIt = files_.emplace(fileKey, file).first;
  }
  TTF_Font* font = nullptr;
  if (!fileIt->second.empty()) {
    font = TTF_OpenFont(fileIt->second.c_str(), sizePx);
    if (!font) Log::Warning("Render: cannot open font " + fileIt->second + ": " + TTF_GetError());
    else TTF_SetFontHinting(font, TTF_HINTING_LIGHT);
  }
  fonts_[key] = font;
  return font;
}

}  // namespace engine
