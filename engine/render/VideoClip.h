// VideoClip: a short animation drawn in code: a duration and a function that paints any moment of it.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Painter.h"

namespace engine {

/// `draw(painter, t)` paints the whole view at `t` seconds (0..duration) of the clip.
struct VideoClip {
  std::string name;
  float duration = 0.0f;
  std::function<void(Painter& painter, float t)> draw;

  bool Valid() const { return duration > 0.0f && static_cast<bool>(draw); }
};

}  // namespace engine
