// The JSON reader on arbitrary bytes: it answers a value or an error, and what it answers
// writes out as JSON it reads again. Numbers are written with 9 significant digits (enough for
// a float), so a double may change once; from then on writing and reading keep it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/runtime/Json.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  engine::Json::ParseError error;
  const std::optional<engine::Json> value = engine::Json::Parse(text, &error);
  if (!value) {
    if (error.message.empty() || error.line < 1 || error.column < 1) std::abort();
    return 0;
  }
  for (const int indent : {-1, 2}) {
    const std::optional<engine::Json> once = engine::Json::Parse(value->Dump(indent));
    if (!once) std::abort();
    const std::string written = once->Dump(indent);
    const std::optional<engine::Json> twice = engine::Json::Parse(written);
    if (!twice || twice->Dump(indent) != written) std::abort();
  }
  return 0;
}
