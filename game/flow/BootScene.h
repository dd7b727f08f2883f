// BootScene: the first scene, holding only the game manager, which takes the game from there.
#pragma once

#include <string>

namespace engine {
class SceneManager;
}

namespace game {

/// The boot scene's registered name.
inline constexpr const char* kBootSceneName = "BootScene";

/// Registers the boot scene: one "GameManager" object with the game manager, its scene names,
/// frame rate and ad mode from GameTuning::Current(), and its service templates (empty until
/// the services exist).
void RegisterBootScene(engine::SceneManager& scenes);

}  // namespace game
