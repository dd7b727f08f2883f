// ShowcaseScene: a still life of the game's art and controls, shown until the game itself takes over.
#pragma once

namespace engine {
class EngineServices;
class Scene;
}  // namespace engine

namespace app {

/// The hero ball bouncing over a drawn line, a diamond, a spiked enemy and the four power-ups
/// over the night backdrop, with a title, the version, a button, a slider and a text on a UI
/// canvas. Dragging the pointer draws white lines (which shows the pointer lands where it
/// should in any window shape); Escape quits.
class ShowcaseScene {
 public:
  static constexpr const char* kName = "Showcase";

  /// Registers the scene and loads it (it appears from the second frame on).
  static void Start(engine::EngineServices& services);
  /// Fills a scene with the showcase's objects.
  static void Build(engine::Scene& scene);
};

}  // namespace app
