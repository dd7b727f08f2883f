// Version: the application's version text, fixed by the build.
#pragma once

#include <string_view>

namespace game {

class Version {
 public:
  /// "0.1.0": the project version the build was made from (the about screen shows "v" + this).
  static std::string_view Text();
};

}  // namespace game
