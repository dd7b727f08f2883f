// RenderTarget: where frames are drawn: a window's accelerated renderer, an offscreen surface, or nowhere.
#pragma once

#include <cstdint>
#include <memory>

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Window;

namespace engine {

/// A rectangle in whole output pixels: the game's view inside the target.
struct ViewRect {
  int x = 0;
  int y = 0;
  int w = 0;
  int h = 0;
  constexpr bool operator==(const ViewRect&) const = default;
};

/// One interface over the three ways a frame can end up. The target knows its output size
/// (re-read from SDL after every resize) and the view rectangle inside it that the platform
/// computed (the 9:16 letterbox); everything outside the view is cleared black.
class RenderTarget {
 public:
  enum class Kind { WINDOW, SOFTWARE, NONE };

  /// The accelerated renderer of a window the platform created (falls back to any renderer SDL
  /// offers). Nothing, with a warning logged, when SDL cannot make one.
  static std::unique_ptr<RenderTarget> CreateForWindow(SDL_Window* window, bool vsync);
  /// A software renderer into an RGB surface of this size: needs no video subsystem and no
  /// display, and draws the same pixels every run. Nothing, with a warning, on failure.
  static std::unique_ptr<RenderTarget> CreateSoftware(int width, int height);
  /// Draws nothing; keeps a size so cameras and layout still have a view.
  static std::unique_ptr<RenderTarget> CreateNone(int width, int height);

  virtual ~RenderTarget() = default;
  RenderTarget(const RenderTarget&) = delete;
  RenderTarget& operator=(const RenderTarget&) = delete;

  virtual Kind GetKind() const = 0;
  /// nullptr for NONE.
  virtual SDL_Renderer* Renderer() const = 0;
  /// The offscreen surface of a SOFTWARE target, nullptr otherwise.
  virtual SDL_Surface* Surface() const { return nullptr; }

  /// Re-reads the output size from the renderer (call after a window resize). When no view was
  /// ever set, the view follows the whole output.
  void RefreshOutputSize();
  int OutputWidth() const { return outputW_; }
  int OutputHeight() const { return outputH_; }

  /// The view inside the output, clipped to it. Before any SetView it is the whole output.
  ViewRect View() const;
  void SetView(const ViewRect& view);
  /// Forgets the set view: the view is the whole output again.
  void ResetView() { viewSet_ = false; }

  /// Changes the size of an offscreen (SOFTWARE or NONE) target; false for a window, whose
  /// size the window decides, or when the new surface cannot be made.
  virtual bool Resize(int width, int height);

  /// Shows the drawn frame (a no-op offscreen).
  virtual void Present() {}

  /// Names the current SDL renderer; a new number whenever it is re-created (Resize), so caches
  /// of textures know theirs went with the old one.
  std::uint64_t Generation() const { return generation_; }
  /// Whether the renderer of that generation still exists (its textures may be destroyed).
  static bool RendererAlive(std::uint64_t generation);

 protected:
  RenderTarget() = default;
  /// The output size as the backend sees it now.
  virtual void QueryOutputSize(int& width, int& height) const = 0;
  void SetOutputSize(int width, int height) {
    outputW_ = width;
    outputH_ = height;
  }
  /// Backends call these when they create and destroy their SDL renderer.
  void RendererCreated();
  void RendererDestroyed();

 private:
  int outputW_ = 0;
  int outputH_ = 0;
  ViewRect view_;
  bool viewSet_ = false;
  std::uint64_t generation_ = 0;
};

}  // namespace engine
