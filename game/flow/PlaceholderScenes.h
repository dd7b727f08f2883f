// PlaceholderScenes: the intro story and the how-to-play scenes as simple cards until they are made.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

/// Registers "IntroCutScene" and "HowToPlayScene", both opened over the play scene. Each load
/// builds its own camera (drawing only the overlay-scene layer, over the night backdrop) and a
/// canvas with a card: a heading, a note and a back button. The story's back button ends the
/// story (the GUI manager's OnQuitFromStory), the how-to-play one closes it
/// (OnHelpSceneBackPressed). The play scene's event system delivers their presses; loaded on
/// their own they bring one.
void RegisterPlaceholderScenes(engine::SceneManager& scenes);

}  // namespace game
