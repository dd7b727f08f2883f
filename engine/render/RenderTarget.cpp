// RenderTarget: where frames are drawn: a window's accelerated renderer, an offscreen surface, or nowhere.
#include "engine/render/RenderTarget.h"

#include <SDL.h>

#include <algorithm>
#include <set>
#include <string>

#include "engine/runtime/Log.h"

namespace engine {

namespace {

// Implements the three kinds of target and keeps track of which SDL renderers still exist.
// Backends that own a renderer report its creation and destruction through RendererCreated and
// RendererDestroyed, which maintain one set of live generation numbers shared by all targets.
// Sizes travel from QueryOutputSize through RefreshOutputSize into the base class, and View clips
// the platform's rectangle to them.
std::set<std::uint64_t>& LiveGenerations() {
  static std::set<std::uint64_t> live;
  return live;
}
// Starting at 1 leaves 0 for targets that never made a renderer, so RendererAlive(0) is false.
std::uint64_t nextGeneration = 1;

class WindowTarget final : public RenderTarget {
 public:
  // Takes ownership of the renderer, which the destructor destroys; the window itself stays with
  // the caller.
  explicit WindowTarget(SDL_Renderer* renderer) : renderer_(renderer) {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    RendererCreated();
    RefreshOutputSize();
  }
  ~WindowTarget() override {
    // The number leaves the live set before the renderer goes, so a number found in the set still
    // has its renderer.
    RendererDestroyed();
    SDL_DestroyRenderer(renderer_);
  }
  Kind GetKind() const override { return Kind::WINDOW; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  void Present() override { SDL_RenderPresent(renderer_); }

 protected:
  void QueryOutputSize(int& width, int& height) const override {
    // A failed query counts as an empty output, which leaves an empty view and nothing to draw in.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
  }

 private:
  SDL_Renderer* renderer_;
};

class SoftwareTarget final : public RenderTarget {
 public:
  SoftwareTarget() = default;
  ~SoftwareTarget() override { Release(); }

  // Builds the new surface and renderer before releasing the old pair, so a failed Resize leaves
  // the target usable as it was. Sizes below 1 are raised to 1.
  bool Make(int width, int height) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
    if (!surface) {
      Log::Warning(std::string("Render: cannot make an offscreen surface: ") + SDL_GetError());
      return false;
    }
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
    if (!renderer) {
      Log::Warning(std::string("Render: cannot make a software renderer: ") + SDL_GetError());
      // A software renderer does not own its surface, so the surface is freed by hand here and in
      // Release.
      SDL_FreeSurface(surface);
      return false;
    }
    // Has to come before RendererCreated, which overwrites generation_: Release still needs the
    // old number to take it out of the live set.
    Release();
    surface_ = surface;
    renderer_ = renderer;
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
    RendererCreated();
    RefreshOutputSize();
    return true;
  }

  Kind GetKind() const override { return Kind::SOFTWARE; }
  SDL_Renderer* Renderer() const override { return renderer_; }
  SDL_Surface* Surface() const override { return surface_; }
  bool Resize(int width, int height) override { return Make(width, height); }

 protected:
  void QueryOutputSize(int& width, int& height) const override {
    if (!renderer_ || SDL_GetRendererOutputSize(renderer_, &width, &height) != 0) width = height = 0;
  }

 private:
  void Release() {
    if (renderer_) {
      RendererDestroyed();
      // The renderer draws into the surface, so it is destroyed first.
      SDL_DestroyRenderer(renderer_);
    }
    if (surface_) SDL_FreeSurface(surface_);
    // Null pointers make a second Release harmless, and let the first Make call it with nothing to
    // free.
    renderer_ = nullptr;
    surface_ = nullptr;
  }

  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
};

class NoneTarget final : public RenderTarget {
 public:
  NoneTarget(int width, int height) : width_(std::max(width, 0)), height_(std::max(height, 0)) {
    // The virtual query works here because this class's own constructor is running; in the base
    // constructor it would still be pure.
    RefreshOutputSize();
  }
  Kind GetKind() const override { return Kind::NONE; }
  SDL_Renderer* Renderer() const override { return nullptr; }
  bool Resize(int width, int height) override {
    width_ = std::max(width, 0);
    height_ = std::max(height, 0);
    RefreshOutputSize();
    return true;
  }

 protected:
  void QueryOutputSize(int& width, int& height) const override {
    width = width_;
    height = height_;
  }

 private:
  int width_;
  int height_;
};

}  // namespace

std::unique_ptr<RenderTarget> RenderTarget::CreateForWindow(SDL_Window* window, bool vsync) {
  if (!window) {
    Log::Warning("Render: no window to draw into");
    return nullptr;
  }
  const Uint32 vsyncFlag = vsync ? static_cast<Uint32>(SDL_RENDERER_PRESENTVSYNC) : 0u;
  SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | vsyncFlag);
  // Without the accelerated flag SDL may pick any driver, including its software one; the vsync
  // choice is kept.
  if (!renderer) renderer = SDL_CreateRenderer(window, -1, vsyncFlag);
  if (!renderer) {
    Log::Warning(std::string("Render: cannot make a window renderer: ") + SDL_GetError());
    return nullptr;
  }
  return std::unique_ptr<RenderTarget>(new WindowTarget(renderer));
}

std::unique_ptr<RenderTarget> RenderTarget::CreateSoftware(int width, int height) {
  auto target = std::make_unique<SoftwareTarget>();
  if (!target->Make(width, height)) return nullptr;
  return target;
}

std::unique_ptr<RenderTarget> RenderTarget::CreateNone(int width, int height) {
  return std::make_unique<NoneTarget>(width, height);
}

void RenderTarget::RefreshOutputSize() {
  int w = 0, h = 0;
  QueryOutputSize(w, h);
  SetOutputSize(w, h);
}

ViewRect RenderTarget::View() const {
  if (!viewSet_) return {0, 0, outputW_, outputH_};
  // Clip to the output so a stale view from before a resize never reaches outside it.
  const int x0 = std::clamp(view_.x, 0, outputW_);
  const int y0 = std::clamp(view_.y, 0, outputH_);
  const int x1 = std::clamp(view_.x + view_.w, 0, outputW_);
  const int y1 = std::clamp(view_.y + view_.h, 0, outputH_);
  // In an output 400 wide, a view at x 100 with width 500 gives x0 = 100 and x1 = 400, so width
  // 300. A view wholly outside gets width 0.
  return {x0, y0, std::max(x1 - x0, 0), std::max(y1 - y0, 0)};
}

void RenderTarget::SetView(const ViewRect& view) {
  // Stored unclipped, so a view cut down by a small output regains its full size when the output
  // grows.
  view_ = view;
  viewSet_ = true;
}

bool RenderTarget::Resize(int, int) { return false; }

bool RenderTarget::RendererAlive(std::uint64_t generation) {
  return LiveGenerations().count(generation) != 0;
}

void RenderTarget::RendererCreated() {
  // Numbers only go up and are not reused, so a cache holding an old one cannot mistake a new
  // renderer for its own.
  generation_ = nextGeneration++;
  LiveGenerations().insert(generation_);
}

void RenderTarget::RendererDestroyed() { LiveGenerations().erase(generation_); }

}  // namespace engine
