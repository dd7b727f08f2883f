// WindowStateFile: reading and writing the window state with a fallback to the defaults.
#include "engine/platform/WindowStateFile.h"

#include <cmath>

#include "engine/runtime/FileAccess.h"
#include "engine/runtime/Json.h"
#include "engine/runtime/Log.h"

namespace engine {
namespace {

// Turns the window state into a small JSON object and back, accepting a file whole or not at all.
// Load reads bounded text, parses it and checks each side through ReadSide; a failure at any step
// gives the default state. Save writes the same three keys to the same path_, which the
// constructor fixes.
bool ReadSide(const Json& root, const char* key, int& out) {
  const Json* value = root.Find(key);
  if (!value || !value->IsNumber()) return false;
  const double n = value->AsNumber();
  // Written as a negated range so that NaN is refused too. It must come before the cast, which is
  // undefined for a double that does not fit an int; 540.5 is refused, not rounded.
  if (!(n >= WindowState::kMinSide && n <= WindowState::kMaxSide) || n != std::floor(n)) return false;
  out = static_cast<int>(n);
  return true;
}

}  // namespace

WindowStateFile::WindowStateFile(std::string folder) {
  // An empty folder gets no slash, which would point at the root; the path is then relative to the
  // working folder.
  if (!folder.empty() && folder.back() != '/') folder += '/';
  path_ = folder + kFileName;
}

WindowState WindowStateFile::Load() const {
  std::string text;
  const FileAccessResult read = FileAccess::ReadBounded(path_, kMaxFileBytes, text, FileAccess::Links::REFUSE);
  if (read.Missing()) return {};
  if (!read) {
    Log::Warning("Window state file is unusable, using the default window: " + read.error);
    return {};
  }
  Json::ParseError error;
  const std::optional<Json> root = Json::Parse(text, &error);
  if (!root) {
    Log::Warning("Window state file is malformed, using the default window: " + path_ + ":" +
                 std::to_string(error.line) + ": " + error.message);
    return {};
  }
  WindowState state;
  const Json* fullscreen = root->Find("fullscreen");
  if (!root->IsObject() || !ReadSide(*root, "width", state.width) ||
      !ReadSide(*root, "height", state.height) || !fullscreen || !fullscreen->IsBool()) {
    Log::Warning("Window state file has no usable width, height and fullscreen, using the default window: " + path_);
    // The width may already be in `state` when the height fails, so fresh defaults are returned:
    // width 800 with height 50 gives 540 x 960, not 800 x 960.
    return {};
  }
  state.fullscreen = fullscreen->AsBool();
  return state;
}

bool WindowStateFile::Save(const WindowState& state) const {
  Json root = Json::Object();
  root.Set("width", state.width);
  root.Set("height", state.height);
  root.Set("fullscreen", state.fullscreen);
  if (const FileAccessResult written = FileAccess::ReplaceAtomically(path_, root.Dump(2) + "\n"); !written) {
    Log::Warning("Cannot write the window state file: " + written.error);
    return false;
  }
  return true;
}

}  // namespace engine
