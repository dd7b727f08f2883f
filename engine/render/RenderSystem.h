// RenderSystem: draws every frame: the cameras by depth with their renderers, then the paint layers, then presents.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/Screenshot.h"
#include "engine/runtime/Color.h"
#include "engine/runtime/Subsystem.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace engine {

class Camera;
class FontCache;
class NullPainter;
class Painter;
class PaintLayer;
class Renderer;
class Runtime;
class SdlPainter;

/// The one directional light that shades meshes: a face turned toward it gets
/// ambient + diffuse, a face turned away ambient only.
struct DirectionalLight {
  Vec3 direction{0.35f, -0.55f, 0.75f};  ///< the way the light travels (toward the scene)
  float ambient = 0.55f;
  float diffuse = 0.45f;
};

/// Built by the platform over the target it chose. Registers itself as the runtime's
/// RenderSystem service and as a subsystem on construction and unregisters on destruction.
///
/// OnDraw, each frame: skips everything for a NONE target or while minimised; otherwise clears
/// the whole output black (the letterbox bars), then draws every active camera in increasing
/// depth (ties in discovery order) with the renderers it sees, then every registered paint
/// layer in increasing PaintOrder (ties in the order added), serves screenshot requests, and
/// presents.
class RenderSystem final : public Subsystem {
 public:
  RenderSystem(Runtime& runtime, std::unique_ptr<RenderTarget> target);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  RenderTarget& Target() { return *target_; }
  const RenderTarget& Target() const { return *target_; }
  /// Swaps the target (a window re-created, headless switched on). A null target becomes NONE
  /// of the old size.
  void SetTarget(std::unique_ptr<RenderTarget> target);

  /// The view in output pixels, as the platform's letterbox computed it.
  void SetView(const ViewRect& view) { target_->SetView(view); }
  ViewRect View() const { return target_->View(); }
  /// The view's size in pixels; what cameras use for aspect and screen mapping.
  Vec2 ViewSize() const;

  /// While minimised nothing is drawn or presented.
  void SetMinimised(bool minimised) { minimised_ = minimised; }
  bool Minimised() const { return minimised_; }

  /// Not owned; a layer removes itself before it goes (OnDisable / OnDestroy).
  void AddPaintLayer(PaintLayer* layer);
  void RemovePaintLayer(PaintLayer* layer);
  bool HasPaintLayer(const PaintLayer* layer) const;

  /// The painter over the target's renderer, in view pixels (draws nothing for NONE).
  Painter& GetPainter();
  /// The same as the concrete SDL painter, nullptr for a NONE target.
  SdlPainter* GetSdlPainter();
  FontCache& Fonts() { return *fonts_; }

  DirectionalLight& Light() { return light_; }

  /// Called with the drawn view once this frame's layers are drawn and before it is presented.
  /// Dropped (never called) when nothing is drawn.
  void RequestScreenshot(std::function<void(const RgbPicture&)> done);

  /// Draws one frame without presenting (tests and tools); OnDraw is this plus Present.
  void DrawFrame();

  /// Triangles handed to SDL during the last drawn frame, for checks and benchmarks.
  int LastFrameTriangles() const { return lastFrameTriangles_; }

  void OnDraw() override;

 private:
  void DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers);
  void RebuildPainter();

  Runtime& runtime_;
  std::unique_ptr<RenderTarget> target_;
  std::unique_ptr<FontCache> fonts_;
  std::unique_ptr<SdlPainter> painter_;
  std::unique_ptr<NullPainter> nullPainter_;
  std::vector<PaintLayer*> layers_;
  std::vector<std::function<void(const RgbPicture&)>> screenshotRequests_;
  DirectionalLight light_;
  std::uint64_t painterGeneration_ = 0;
  bool minimised_ = false;
  int lastFrameTriangles_ = 0;
};

}  // namespace engine
