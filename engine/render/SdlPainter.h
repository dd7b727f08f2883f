// SdlPainter: the Painter over an SDL renderer (window or offscreen), with SDL_ttf text.
#pragma once

#include <cstdint>
#include <list>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/ShapePainter.h"
#include "engine/render/SurfaceRaster.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;
struct SDL_Vertex;
struct SDL_Rect;

namespace engine {

class FontCache;

/// Draws in view pixels: the caller (the render system) sets the renderer's viewport to the
/// view, so (0, 0) is the view's top left. Text is rendered by SDL_ttf at the transformed size,
/// kept as textures in a small cache, and drawn as a textured quad, so it follows rotation too.
/// Wrapping breaks at spaces (and at explicit newlines) to the box width; a word wider than
/// the box stands on its own line.
class SdlPainter final : public ShapePainter {
 public:
  SdlPainter(SDL_Renderer* renderer, FontCache& fonts);
  ~SdlPainter() override;
  SdlPainter(const SdlPainter&) = delete;
  SdlPainter& operator=(const SdlPainter&) = delete;

  SDL_Renderer* Renderer() const { return renderer_; }
  FontCache& Fonts() const { return fonts_; }
  /// The render target's generation of this renderer (see RenderTarget::Generation), so texture
  /// caches outside the painter can tell when the renderer changed.
  std::uint64_t Generation() const { return generation_; }
  void SetGeneration(std::uint64_t generation) { generation_ = generation; }
  /// True at most once a frame: whether a large picture may be baked now. Two large bakes in
  /// one frame would take most of its budget, so a second waits for the next frame.
  bool TakeLargeBake();
  /// The view size Painter::ViewSize reports (set by the render system each frame).
  void SetViewSize(Vec2 size) { viewSize_ = size; }
  Vec2 ViewSize() const override { return viewSize_; }

  void DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) override;
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float wrapWidth = 0.0f) override;
  /// Clip rectangles are transformed to their bounding box; nested clips intersect.
  void PushClip(const PixelRect& rect) override;
  void PopClip() override;
  /// Drops every pushed clip, so a layer that forgot a PopClip cannot clip the next one.
  void ResetClips();

  /// `texture` stretched over `rect` (local coordinates, through the transform), tinted.
  void DrawTexture(SDL_Texture* texture, const PixelRect& rect, Color tint);
  /// Texels of `texture` in `source` (x, y, w, h) copied unscaled with their top left at view
  /// pixel (x, y), ignoring the transform, tinted by `tint` times the current tint; `opaque`
  /// (every one of those texels opaque) skips the blending when the tint is opaque too.
  struct TexelRect {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;
  };
  void CopyTexture(SDL_Texture* texture, const TexelRect& source, int x, int y, Color tint, bool opaque);
  /// A kept picture's own pixels (rows of `w`) and their runs, where the caller keeps them.
  struct TexturePixels {
    const std::uint32_t* data = nullptr;
    int w = 0;
    int h = 0;
    const SurfaceRaster::Runs* runs = nullptr;
  };
  /// The whole of a kept picture copied unscaled with its top left at view pixel (x, y),
  /// blended, directly (see SetSurface) and by its runs; false (nothing drawn) where it cannot
  /// be: not drawn directly, a tint, no runs. The caller then copies the texture.
  bool CopyKept(const TexturePixels& pixels, int x, int y, Color tint);
  /// The pixels of the software target this renderer draws into (null for a window or when
  /// they are not 32-bit ARGB). Flat-colour triangles and untinted copies of kept pixels are
  /// then written there directly, exactly as the renderer would write them, without its
  /// per-triangle scratch surfaces and blits.
  void SetSurface(SDL_Surface* surface);
  /// Whether shapes and copies are being written directly (SetSurface).
  bool DrawsDirectly() const { return surface_ != nullptr; }

  void Submit(const PaintVertex* vertices, int count, SDL_Texture* texture) override;
  /// On a software renderer a see-through disc or ring is rasterised here by the renderer's own
  /// rule into one scratch picture and blended in one copy, instead of a scratch surface and a
  /// blend per triangle; anything else (or triangles that overlap) goes to Submit. On a target
  /// drawn directly it goes to Submit, which writes it there.
  void SubmitRound(const PaintVertex* vertices, int count) override;
  /// Drawn directly (SetSurface), a disc or ring whose outlines stay strictly convex once cut to
  /// whole pixels is filled as its outline, a run a row, instead of triangle by triangle: the
  /// same pixels, as a test checks against the renderer.
  void SubmitOutlined(const PaintVertex* vertices, int count, std::span<const Vec2> outer,
                      std::span<const Vec2> inner) override;

  /// Triangles submitted since the last call, for the frame counters.
  int TakeTriangleCount();
  /// Drops cached text textures not used for a while; the render system calls it each frame.
  void EndFrame();

 private:
  struct TextLine {
    std::string text;
    float width = 0.0f;
  };
  struct CachedText {
    SDL_Texture* texture = nullptr;
    int w = 0;
    int h = 0;
    std::uint64_t lastUsed = 0;
  };
  std::vector<TextLine> LayOut(std::string_view text, const TextStyle& style, float sizePx,
                               float wrapWidth, float& lineHeight);
  CachedText* TextTexture(const std::string& line, const TextStyle& style, int sizePx);
  void ApplyClip();
  bool RasteriseRound(const PaintVertex* vertices, int count, std::uint32_t argb);
  // Whether drawing may go straight into the surface now (no texture target, no scale, the
  // viewport at the origin), and the box it must stay in.
  bool DirectBox(SDL_Rect& clip) const;
  // Flat-colour triangles written into the surface as the renderer would: false (nothing
  // drawn) where the renderer would do otherwise (shaded triangles, a pair it fills as one
  // rectangle, corners too far out) or cannot be followed.
  bool FillDirectly(const SDL_Vertex* vertices, int count, bool blend, std::span<const Vec2> outer = {},
                    std::span<const Vec2> inner = {});
  // A disc's or ring's triangles filled as their outline, where that leaves the same pixels;
  // false (nothing drawn) where it cannot be told that it does.
  bool FillOutline(const SDL_Vertex* vertices, int count, bool blend, std::span<const Vec2> outer,
                   std::span<const Vec2> inner, SurfaceRaster& raster);
  // The painter's vertices as the renderer takes them; whether every one is opaque.
  static bool ToSdl(const PaintVertex* vertices, int count, std::vector<SDL_Vertex>& sdl);

  SDL_Renderer* renderer_;
  FontCache& fonts_;
  Vec2 viewSize_;
  std::vector<PixelRect> clips_;
  std::unordered_map<std::string, CachedText> textCache_;
  std::uint64_t frame_ = 0;
  std::uint64_t lastLargeBake_ = ~std::uint64_t{0};  // the frame of the last large bake
  std::uint64_t generation_ = 0;
  int triangles_ = 0;
  std::vector<PaintVertex> quad_;
  bool software_ = false;
  SDL_Surface* surface_ = nullptr;  // the software target's pixels, when drawn directly
  SDL_Texture* roundCanvas_ = nullptr;  // streaming scratch for SubmitRound, grown on demand
  int roundCanvasW_ = 0;
  int roundCanvasH_ = 0;
};

}  // namespace engine
