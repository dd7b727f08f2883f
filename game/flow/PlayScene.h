// PlayScene: builds the play scene: cameras, backdrop, world bounds, every screen and the two managers.
#pragma once

#include <cstdint>

#include "game/core/FieldDimensions.h"

namespace engine {
class SceneManager;
}

namespace game {

/// World layers. The primary game camera draws only the backdrop layer, so the backdrop can
/// stay put while the secondary camera follows the hero over everything else; the scenes
/// opened over the play scene draw on their own layer with their own camera.
inline constexpr int kBackdropLayer = 8;
inline constexpr int kOverlaySceneLayer = 9;
/// The physics layer of the scenes opened over the play scene. Their colliders touch only each
/// other, so a run paused behind them keeps its lines, enemies and walls out of their way.
inline constexpr int kOverlayPhysicsLayer = 9;
inline constexpr std::uint32_t LayerBit(int layer) { return 1u << static_cast<unsigned>(layer); }

/// Registers the play scene under GameTuning::Current().game.playSceneName. Each load builds:
/// - "PrimaryGameCamera" (backdrop only, clears the view), "SecondaryGameCamera" (the main
///   camera, which touches are converted with; draws every other layer) and "UIGameCamera"
///   (draws nothing itself: the canvases paint over the world), all orthographic at z -10;
/// - "Environment": the night backdrop and its parallax layers (stars, clouds, hills);
/// - "BoundaryPlanes" with its four planes and spiked borders, "ParticleAttractors" (the four
///   power-up kinds' and the diamonds' attractors, off until a burst needs them) and the title
///   ("GameTitle", dissolved and inactive);
/// - "Canvas" holding every screen the menu stack opens, each its own canvas drawn above the
///   ones before it in GUIMenuState order, and "EventSystem";
/// - "GameMenuGUIStackManager", with every screen in its list in GUIMenuState order (the
///   states never opened left empty);
/// - "GuiManager" with its HUD texts, ink bar, gauge row, title, environment and menu stack;
/// - "PlayManager" with its cameras, canvas, event system, bounds and GUI manager, and the
///   input, line, difficulty, diamond, enemy and power-up manager and hero templates built
///   from the play tuning;
/// - "BackButton": Escape as the phone's back button.
/// The start state, score multiplier, second chances, countdowns and the offer's time come
/// from the tuning in force at load time, as do the title and the ready screen's hint.
void RegisterPlayScene(engine::SceneManager& scenes);

/// Every scene of the game but the boot and splash scenes: the play scene and the two scenes
/// opened over it ("IntroCutScene", "HowToPlayScene").
void RegisterGameScenes(engine::SceneManager& scenes);

}  // namespace game
