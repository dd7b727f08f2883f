// window.json on arbitrary bytes: the saved window or the default one, always a sane size.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <string>

#include "engine/platform/WindowStateFile.h"
#include "engine/runtime/Log.h"
#include "fuzz/ScratchFolder.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // The comma expression runs once, on the first input: it turns the log echo off, then fetches
  // the folder that every later input reuses.
  static const std::string& folder = (engine::Log::SetEcho(false), ScratchFolder("window-fuzz"));
  const engine::WindowStateFile file(folder);
  // Truncating drops the previous input's bytes. The unnamed stream closes at the end of this
  // statement, so Load below reads a finished file.
  std::ofstream(file.Path(), std::ios::binary | std::ios::trunc).write(reinterpret_cast<const char*>(data),
                                                                      static_cast<std::streamsize>(size));
  const engine::WindowState state = file.Load();
  using engine::WindowState;
  if (state.width < WindowState::kMinSide || state.width > WindowState::kMaxSide || state.height < WindowState::kMinSide ||
      state.height > WindowState::kMaxSide) {
    std::abort();
  }
  return 0;
}
