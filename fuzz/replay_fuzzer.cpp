// The replay reader on arbitrary bytes: a replay is taken whole or refused with its problems,
// and a taken one writes out and reads back the same.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "engine/input/InputReplay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const engine::ReplayLoad load = engine::InputReplay::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!load.Ok()) {
    if (!load.events.empty() || load.Describe("replay").empty()) std::abort();
    return 0;
  }
  const std::string written = engine::InputReplay::Write(load.events);
  const engine::ReplayLoad again = engine::InputReplay::Parse(written);
  if (!again.Ok() || engine::InputReplay::Write(again.events) != written) std::abort();
  return 0;
}
