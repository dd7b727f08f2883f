// AnimationTimeMode: whether an animation runs on the scaled game clock or on real time.
#pragma once

namespace engine {

/// SCALED animations freeze with the game at time scale 0; UNSCALED ones (menus, fades over a
/// paused game) keep running on the frame's real time.
enum class AnimationTimeMode { SCALED, UNSCALED };

}  // namespace engine
