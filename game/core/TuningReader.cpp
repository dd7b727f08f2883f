// TuningReader: a missing key and a value of the wrong type or out of range are both errors.
#include "game/core/TuningReader.h"

#include <cmath>
#include <sstream>

namespace game {

// Each typed read looks its value up through Find, checks its type and any limits, and on a
// problem passes a message to Fail and returns a fallback: the minimum, false, an empty text or a
// flat curve of 0. The stored message doubles as the failure flag behind Ok(), so a returned value
// means something only once Ok() has been checked. The JSON root is held by reference and must
// outlive the reader.
TuningReader::TuningReader(const engine::Json& root, std::string fileName)
    : root_(root), fileName_(std::move(fileName)) {}

const engine::Json* TuningReader::Find(std::string_view path) {
  const engine::Json* node = &root_;
  std::size_t start = 0;
  // Goes one level down per dotted part: "a.b" looks up "a", then "b" in what that gave. A part
  // that is not found makes node null, which ends the walk and is the answer.
  while (node && start <= path.size()) {
    const std::size_t dot = path.find('.', start);
    const std::string_view part = path.substr(start, dot == std::string_view::npos ? std::string_view::npos : dot - start);
    node = node->Find(part);
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  return node;
}

void TuningReader::Fail(std::string_view path, const std::string& expected) {
  if (!error_.empty()) return;
  std::ostringstream out;
  out << fileName_ << ": key \"" << path << "\": expected " << expected;
  error_ = out.str();
}

float TuningReader::Float(std::string_view path, float min, float max) {
  const engine::Json* v = Find(path);
  std::ostringstream expected;
  expected << "a number from " << min << " to " << max;
  if (!v || !v->IsNumber()) {
    Fail(path, expected.str() + (v ? "" : " (missing)"));
    return min;
  }
  const double n = v->AsNumber();
  if (n < min || n > max) {
    Fail(path, expected.str() + ", got " + v->Dump());
    return min;
  }
  return static_cast<float>(n);
}

int TuningReader::Int(std::string_view path, int min, int max) {
  const engine::Json* v = Find(path);
  std::ostringstream expected;
  expected << "a whole number from " << min << " to " << max;
  // Comparing with the floor lets 3.0 through as a whole number and turns 3.5 away.
  if (!v || !v->IsNumber() || std::floor(v->AsNumber()) != v->AsNumber()) {
    Fail(path, expected.str() + (v ? ", got " + v->Dump() : " (missing)"));
    return min;
  }
  const double n = v->AsNumber();
  // The range is tested on the double, before the cast: converting a number such as 1e12, too big
  // for a 32-bit int, would be undefined behaviour.
  if (n < min || n > max) {
    Fail(path, expected.str() + ", got " + v->Dump());
    return min;
  }
  return static_cast<int>(n);
}

bool TuningReader::Bool(std::string_view path) {
  const engine::Json* v = Find(path);
  if (!v || !v->IsBool()) {
    Fail(path, std::string("true or false") + (v ? ", got " + v->Dump() : " (missing)"));
    return false;
  }
  return v->AsBool();
}

std::string TuningReader::String(std::string_view path, bool allowEmpty) {
  const engine::Json* v = Find(path);
  if (!v || !v->IsString() || (!allowEmpty && v->AsString().empty())) {
    Fail(path, std::string(allowEmpty ? "a text" : "a non-empty text") + (v ? ", got " + v->Dump() : " (missing)"));
    return {};
  }
  return v->AsString();
}

engine::Curve TuningReader::CurveAt(std::string_view path) {
  const engine::Json* v = Find(path);
  if (!v) {
    Fail(path, "a curve (missing)");
    return engine::Curve::Constant(0.0f);
  }
  std::string why;
  auto curve = engine::Curve::FromJson(*v, &why);
  if (!curve) {
    Fail(path, "a curve: " + why);
    return engine::Curve::Constant(0.0f);
  }
  return *curve;
}

}  // namespace game
