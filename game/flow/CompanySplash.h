// CompanySplash: the animated "Quorvane" logo sequence shown on the first launch.
#pragma once

#include "engine/render/VideoClip.h"

namespace game {

class CompanySplash {
 public:
  /// About three seconds: the mark draws itself, the name rises letter by letter, a spark runs
  /// along it, and the picture fades to black in the last moments.
  static engine::VideoClip Clip();
  static constexpr float kDuration = 3.0f;
};

}  // namespace game
