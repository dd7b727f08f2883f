// RenderSystem: draws every frame: the cameras by depth with their renderers, then the paint layers, then presents.
#include "engine/render/RenderSystem.h"

#include <SDL.h>

#include <algorithm>
#include <exception>

#include "engine/render/Camera.h"
#include "engine/render/FontCache.h"
#include "engine/render/NullPainter.h"
#include "engine/render/Painter.h"
#include "engine/render/Renderer.h"
#include "engine/render/SdlPainter.h"
#include "engine/runtime/Log.h"
#include "engine/runtime/Runtime.h"

namespace engine {

namespace {

// Turns the scene into one picture per OnDraw. DrawFrame brings the painter in line with the
// target, runs DrawCamera for the active cameras by depth, paints the layers on top, serves
// screenshots and ends the painter's frame; OnDraw then presents. The painter is bound to one SDL
// renderer, and the target's generation number tells when that renderer was replaced, so
// GetPainter has to run before painter_ is used in a frame.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

}  // namespace

RenderSystem::RenderSystem(Runtime& runtime, std::unique_ptr<RenderTarget> target)
    : runtime_(runtime),
      target_(target ? std::move(target) : RenderTarget::CreateNone(1080, 1920)),
      fonts_(std::make_unique<FontCache>()),
      nullPainter_(std::make_unique<NullPainter>()) {
  RebuildPainter();
  runtime_.SetService<RenderSystem>(this);
  runtime_.AddSubsystem(this);
}

RenderSystem::~RenderSystem() {
  runtime_.RemoveSubsystem(this);
  if (runtime_.GetService<RenderSystem>() == this) runtime_.SetService<RenderSystem>(nullptr);
  painter_.reset();  // its textures belong to the target's renderer
}

void RenderSystem::SetTarget(std::unique_ptr<RenderTarget> target) {
  // Read before the old target is replaced, because a null argument falls back to a NONE target of
  // this size.
  const int w = target_->OutputWidth(), h = target_->OutputHeight();
  // The painter goes while the renderer it was built on still exists; the assignment below
  // destroys the old target.
  painter_.reset();
  target_ = target ? std::move(target) : RenderTarget::CreateNone(w, h);
  RebuildPainter();
}

void RenderSystem::RebuildPainter() {
  painter_.reset();
  // Remembering the number here lets GetPainter notice later that the target has re-created its
  // renderer.
  painterGeneration_ = target_->Generation();
  if (SDL_Renderer* renderer = target_->Renderer()) {
    painter_ = std::make_unique<SdlPainter>(renderer, *fonts_);
    painter_->SetGeneration(painterGeneration_);
    if (target_->GetKind() == RenderTarget::Kind::SOFTWARE) painter_->SetSurface(target_->Surface());
  }
  const ViewRect v = target_->View();
  const Vec2 size{static_cast<float>(v.w), static_cast<float>(v.h)};
  nullPainter_->SetViewSize(size);
  if (painter_) painter_->SetViewSize(size);
}

Vec2 RenderSystem::ViewSize() const {
  const ViewRect v = target_->View();
  return {static_cast<float>(v.w), static_cast<float>(v.h)};
}

void RenderSystem::AddPaintLayer(PaintLayer* layer) {
  // Null and duplicates are ignored, so a layer is painted at most once per frame.
  if (layer && !HasPaintLayer(layer)) layers_.push_back(layer);
}

void RenderSystem::RemovePaintLayer(PaintLayer* layer) { std::erase(layers_, layer); }

bool RenderSystem::HasPaintLayer(const PaintLayer* layer) const {
  return std::find(layers_.begin(), layers_.end(), layer) != layers_.end();
}

Painter& RenderSystem::GetPainter() {
  // Resizing a software target gives it a new renderer and number, so the painter must be rebuilt
  // before anything draws with it. The view size is refreshed on each call, since SetView can
  // change it without a new generation.
  if (target_->Generation() != painterGeneration_) RebuildPainter();
  const Vec2 size = ViewSize();
  nullPainter_->SetViewSize(size);
  if (painter_) {
    painter_->SetViewSize(size);
    return *painter_;
  }
  return *nullPainter_;
}

SdlPainter* RenderSystem::GetSdlPainter() {
  // Called for its effect: it rebuilds a stale painter before the pointer is read.
  GetPainter();
  return painter_.get();
}

void RenderSystem::RequestScreenshot(std::function<void(const RgbPicture&)> done) {
  if (done) screenshotRequests_.push_back(std::move(done));
}

void RenderSystem::OnDraw() {
  if (target_->GetKind() == RenderTarget::Kind::NONE || minimised_) {
    // Pending requests are discarded uncalled, so they do not pile up while nothing is drawn.
    screenshotRequests_.clear();
    lastFrameTriangles_ = 0;
    return;
  }
  DrawFrame();
  target_->Present();
}

void RenderSystem::DrawFrame() {
  target_->RefreshOutputSize();
  GetPainter();
  SDL_Renderer* renderer = target_->Renderer();
  if (!painter_ || !renderer) {
    screenshotRequests_.clear();
    lastFrameTriangles_ = 0;
    return;
  }
  const ViewRect view = target_->View();
  std::vector<Camera*> cameras = runtime_.FindObjectsOfType<Camera>();
  std::erase_if(cameras, [](Camera* c) { return !c->IsActiveAndEnabled(); });
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });

  // Viewport and clip are renderer state that lasts between frames, so those of the previous frame
  // are removed first.
  SDL_RenderSetViewport(renderer, nullptr);
  SDL_RenderSetClipRect(renderer, nullptr);
  SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  // The bars are black; when the view is the whole output and the first camera clears it
  // anyway, one fill of the output is enough.
  const bool viewIsOutput = view.x == 0 && view.y == 0 && view.w == target_->OutputWidth() &&
                            view.h == target_->OutputHeight();
  if (!viewIsOutput || cameras.empty() || !cameras.front()->Clears()) {
    SDL_SetRenderDrawColor(renderer, 0, 0, 0, 255);
    SDL_RenderClear(renderer);
  }

  if (view.w > 0 && view.h > 0) {
    const SDL_Rect viewport{view.x, view.y, view.w, view.h};
    // From here SDL coordinates start at the view's corner, which is why cameras and layers can
    // work in view pixels.
    SDL_RenderSetViewport(renderer, &viewport);
    painter_->ResetStacks();

    if (!cameras.empty()) {
      std::vector<Renderer*> renderers = runtime_.FindObjectsOfType<Renderer>();
      std::erase_if(renderers, [](Renderer* r) { return !r->IsActiveAndEnabled(); });
      for (Camera* camera : cameras) DrawCamera(*camera, renderers);
    }

    // Paint may add or remove layers, so the loop runs over a copy. A layer added during the loop
    // is first painted in the next frame.
    std::vector<PaintLayer*> layers = layers_;
    std::stable_sort(layers.begin(), layers.end(),
                     [](PaintLayer* a, PaintLayer* b) { return a->PaintOrder() < b->PaintOrder(); });
    for (PaintLayer* layer : layers) {
      if (!HasPaintLayer(layer)) continue;  // removed by an earlier layer this frame
      // Each layer starts from empty stacks and clips, even if the one before it threw between a
      // push and its pop.
      painter_->ResetStacks();
      painter_->ResetClips();
      try {
        layer->Paint(*painter_);
      } catch (const std::exception& e) {
        Log::Warning(std::string("Render: a paint layer failed: ") + e.what());
      }
    }
    painter_->ResetClips();
    painter_->ResetStacks();
  }

  if (!screenshotRequests_.empty()) {
    // The list is moved out first, so a request made inside a callback waits for the next frame
    // instead of changing the list being walked. If the capture fails, these requests are dropped
    // uncalled.
    auto requests = std::move(screenshotRequests_);
    screenshotRequests_.clear();
    if (const auto picture = Screenshot::CaptureView(*target_)) {
      for (auto& done : requests) done(*picture);
    }
  }
  painter_->EndFrame();
  lastFrameTriangles_ = painter_->TakeTriangleCount();
}

// Collects the renderers this camera sees, sorts them, clears the view if needed and draws them in
// order. The painter must exist and the viewport must be set, which DrawFrame ensures.
void RenderSystem::DrawCamera(Camera& camera, const std::vector<Renderer*>& renderers) {
  SDL_Renderer* renderer = target_->Renderer();
  const Vec2 size = ViewSize();

  RenderContext context;
  context.camera = &camera;
  context.view = camera.ViewMatrix();
  context.viewProjection = camera.ProjectionMatrix() * context.view;
  context.viewSize = size;
  context.painter = painter_.get();
  context.system = this;
  context.light = &light_;

  struct Entry {
    Renderer* renderer;
    int order;
    float depth;
  };
  std::vector<Entry> entries;
  const std::uint32_t mask = camera.CullingMask();
  for (Renderer* r : renderers) {
    // The layer number selects one bit of the mask: layer 3 is tested against 8. It has to lie
    // between 0 and 31 for the shift to be defined.
    if ((mask & (1u << r->Layer())) == 0) continue;
    entries.push_back({r, r->SortingOrder(), r->SortDepth(context)});
  }
  std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
    // Sorting order wins over depth, and within one order the farther goes first: order 0 at depth
    // 9, order 0 at depth 4, then order 1 at depth 20. Full ties keep the order in which the
    // renderers were found.
    if (a.order != b.order) return a.order < b.order;
    return a.depth > b.depth;
  });
  // Under an opaque picture that fills the view (the sky) the clear would be painted over.
  if (camera.Clears() && (entries.empty() || !entries.front().renderer->CoversView(context))) {
    const Color c = camera.ClearColor();
    // With blending off the fill replaces what is there. It is a rectangle because SDL_RenderClear
    // ignores the viewport and would colour the bars too.
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_NONE);
    // ToByte clamps and then rounds: 0.5 becomes 128 and 1.7 becomes 255.
    SDL_SetRenderDrawColor(renderer, ToByte(c.r), ToByte(c.g), ToByte(c.b), 255);
    const SDL_Rect all{0, 0, static_cast<int>(size.x), static_cast<int>(size.y)};
    SDL_RenderFillRect(renderer, &all);
    SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
  }
  for (const Entry& e : entries) {
    // An exception costs only the rest of that renderer's drawing: it is logged, and the next one
    // starts with fresh stacks.
    painter_->ResetStacks();
    try {
      e.renderer->Draw(context);
    } catch (const std::exception& ex) {
      Log::Warning(std::string("Render: a renderer failed: ") + ex.what());
    }
  }
  painter_->ResetStacks();
}

}  // namespace engine
