// CompanySplash: the animated "Quorvane" logo sequence shown on the first launch.
#pragma once

#include "engine/render/VideoClip.h"

namespace engine {

class CompanySplash {
 public:
  /// About three seconds: the mark draws itself, the name fades up letter by letter, a light
  /// sweeps across, and it all settles on the banner's final look.
  static VideoClip Clip();
  static constexpr float kDuration = 3.0f;
};

}  // namespace engine
