// Version: the game's version text and desktop id, fixed by the build.
#pragma once

#include <string_view>

namespace game {

class Version {
 public:
  /// "0.1.0": the project version the build was made from (the about screen shows "v" + this).
  static std::string_view Text();
  /// "com.quorvane.Driftwink": the name the installed desktop entry, icons and metadata carry,
  /// and the window's class, so the desktop ties the running game to them.
  static std::string_view DesktopId();
};

}  // namespace game
