// PlaceholderScenes: the how-to-play scene as a simple card until it is made.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

/// Registers "HowToPlayScene", opened over the play scene. Each load builds its own camera
/// (drawing only the overlay-scene layer, over the night backdrop) and a canvas with a card: a
/// heading, a note and a back button that closes it (OnHelpSceneBackPressed). The play scene's
/// event system delivers its presses; loaded on its own it brings one.
void RegisterPlaceholderScenes(engine::SceneManager& scenes);

}  // namespace game
