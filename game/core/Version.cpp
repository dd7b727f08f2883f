// Version: reads the version the build system defines for this library.
#include "game/core/Version.h"

#ifndef DRIFTWINK_VERSION
#error "DRIFTWINK_VERSION must be defined by the build"
#endif

namespace game {

std::string_view Version::Text() { return DRIFTWINK_VERSION; }

}  // namespace game
