// FieldDimensions: the size of the play field and of the game cameras' view, in world units.
#pragma once

namespace game {

/// The play field: 24 world units tall (y from -12 to 12); the game cameras show 16 of them,
/// and 9 across, in the game's 9:16 view.
inline constexpr float kWorldHalfHeight = 12.0f;
inline constexpr float kCameraHalfHeight = 8.0f;

}  // namespace game
