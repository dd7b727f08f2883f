// Version: reads the version the build system defines for this library.
#include "engine/platform/Version.h"

#ifndef DRIFTWINK_VERSION
#error "DRIFTWINK_VERSION must be defined by the build"
#endif

namespace engine {

std::string_view Version::Text() { return DRIFTWINK_VERSION; }

}  // namespace engine
