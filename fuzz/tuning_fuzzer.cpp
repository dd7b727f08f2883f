// The tuning file's readers on arbitrary bytes: a file is taken or refused with a message
// naming the file, never a crash.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/runtime/Json.h"
#include "engine/runtime/Log.h"
#include "game/core/GameTuning.h"
#include "game/play/PlayTuning.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const bool quiet = (engine::Log::SetEcho(false), true);
  (void)quiet;
  const std::optional<engine::Json> root =
      engine::Json::Parse(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!root || !root->IsObject()) return 0;
  std::string error;
  if (!game::GameTuning::FromJson(*root, "tuning.json", &error) && error.find("tuning.json") == std::string::npos) {
    std::abort();
  }
  error.clear();
  if (!game::PlayTuning::FromJson(*root, "tuning.json", &error) && error.find("tuning.json") == std::string::npos) {
    std::abort();
  }
  return 0;
}
