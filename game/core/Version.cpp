// Version: reads the version and desktop id from the header the build generates, so a version bump rebuilds this file only.
#include "game/core/Version.h"

#include "BuildVersion.h"

namespace game {

std::string_view Version::Text() { return kBuildVersion; }
std::string_view Version::DesktopId() { return kBuildDesktopId; }

}  // namespace game
