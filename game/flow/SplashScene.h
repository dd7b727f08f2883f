// SplashScene: builds the company splash scene: the video, the banner card, the copyright line, the manager.
#pragma once

namespace engine {
class SceneManager;
}

namespace game {

/// Registers the splash scene under GameTuning::Current().game.splashSceneName. Each load
/// builds, from the tuning in force then:
/// - a camera clearing to the splash's dark backdrop;
/// - "QuorvaneVideo" (inactive): a VideoPlayer with the company splash clip, playing when
///   activated and holding its last frame;
/// - a UI canvas painted over the video, holding "QuorvaneTitleBanner" (inactive: the company
///   logo on a card over the backdrop) and "CopyrightText" (inactive: "© 2026 Quorvane");
/// - "QuorvaneTitleScreenManager": the splash manager wired to the three, living in this scene
///   only (not persistent).
void RegisterSplashScene(engine::SceneManager& scenes);

}  // namespace game
