// TuningReader: typed, range-checked reads from the designers' JSON tuning file.
#pragma once

#include <string>
#include <string_view>

#include "engine/runtime/Curve.h"
#include "engine/runtime/Json.h"

namespace game {

/// Reads values by dotted path ("splash.bannerDurationSeconds"). The first problem is kept as
/// a message naming the file, the key and what was expected; later reads answer their
/// fallback, so a whole section can be read before checking Ok() once.
class TuningReader {
 public:
  TuningReader(const engine::Json& root, std::string fileName);

  float Float(std::string_view path, float min, float max);
  int Int(std::string_view path, int min, int max);
  bool Bool(std::string_view path);
  std::string String(std::string_view path, bool allowEmpty = false);
  /// A number (flat curve) or {"keys": [[t, v, in, out], ...]}.
  engine::Curve CurveAt(std::string_view path);

  bool Ok() const { return error_.empty(); }
  const std::string& Error() const { return error_; }

 private:
  const engine::Json* Find(std::string_view path);
  void Fail(std::string_view path, const std::string& expected);

  const engine::Json& root_;
  std::string fileName_;
  std::string error_;
};

}  // namespace game
