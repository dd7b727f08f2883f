// SdlPainter: the Painter over an SDL renderer (window or offscreen), with SDL_ttf text.
#include "engine/render/SdlPainter.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>

#include "engine/render/FontCache.h"
#include "engine/render/SurfaceRaster.h"

namespace engine {

namespace {

Uint8 ToByte(float v) {
  // Written as a negated test so that NaN gives 0 too. In range the value rounds to the nearest
  // byte: 0.5 becomes 128.
  if (!(v > 0.0f)) return 0;
  if (v >= 1.0f) return 255;
  return static_cast<Uint8>(v * 255.0f + 0.5f);
}

// Limits for the text cache, applied in EndFrame: the number of frames an entry may go unused, and
// the number of entries above which even recent ones are dropped.
constexpr std::uint64_t kTextKeepFrames = 120;
constexpr std::size_t kTextCacheLimit = 512;

}  // namespace

SdlPainter::SdlPainter(SDL_Renderer* renderer, FontCache& fonts) : renderer_(renderer), fonts_(fonts) {
  SDL_RendererInfo info{};
  // Remembers whether SDL draws on the CPU, which is when SubmitRound tries its scratch picture. A
  // null renderer or a failed query counts as not software.
  software_ = renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
}

SdlPainter::~SdlPainter() {
  // The render system destroys the painter before the renderer, so the textures are still ours.
  if (roundCanvas_) SDL_DestroyTexture(roundCanvas_);
  for (auto& [key, cached] : textCache_) {
    if (cached.texture) SDL_DestroyTexture(cached.texture);
  }
}

bool SdlPainter::ToSdl(const PaintVertex* vertices, int count, std::vector<SDL_Vertex>& sdl) {
  sdl.resize(static_cast<std::size_t>(count));
  bool opaque = true;
  for (int i = 0; i < count; ++i) {
    const PaintVertex& v = vertices[i];
    SDL_Vertex& s = sdl[static_cast<std::size_t>(i)];
    s.position = {v.position.x, v.position.y};
    s.color = {ToByte(v.color.r), ToByte(v.color.g), ToByte(v.color.b), ToByte(v.color.a)};
    s.tex_coord = {v.uv.x, v.uv.y};
    opaque = opaque && s.color.a == 255;
  }
  return opaque;
}

void SdlPainter::Submit(const PaintVertex* vertices, int count, SDL_Texture* texture) {
  // Drops a trailing partial triangle: 8 vertices are drawn as 6.
  count -= count % 3;
  if (!renderer_ || count <= 0) return;
  // Kept between calls so that its memory is reused. The contents are rewritten by ToSdl each
  // time.
  static thread_local std::vector<SDL_Vertex> sdl;
  const bool opaque = ToSdl(vertices, count, sdl);
  // Opaque flat colour covers what is under it whatever the blending: written straight, the
  // software renderer fills panels and bands without a blend per pixel.
  const bool unblended = opaque && !texture;
  // A false result means nothing was drawn, so the same list can go to SDL below without being
  // painted twice.
  if (!texture && FillDirectly(sdl.data(), count, !unblended)) {
    triangles_ += count / 3;
    return;
  }
  // Geometry without a texture takes its blending from the renderer's draw blend mode. It is set
  // back to BLEND afterwards, the mode later see-through shapes need.
  if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_RenderGeometry(renderer_, texture, sdl.data(), count, nullptr, 0);
  if (unblended) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  triangles_ += count / 3;
}

namespace {

// A triangle corner as the software renderer holds it: the position cut to a whole pixel, then
// doubled so that a pixel centre falls on an odd coordinate.
struct FixedPoint {
  // A corner at 7.8 is cut to 7 and stored as 14, while the centre of pixel 7 is 15.
  int x;
  int y;
};

// Twice the signed area of a, b and the point; its sign tells on which side of the edge the point
// lies. With y downwards, (0,0), (2,0), (0,2) gives 4, so positive means clockwise on screen.
int Cross(const FixedPoint& a, const FixedPoint& b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Edges a shared pixel centre goes to (top and left ones, by the winding).
bool TopLeft(const FixedPoint& a, const FixedPoint& b, bool clockwise) {
  // Going clockwise, a top edge runs to the right and a left edge runs upwards. The other winding
  // reverses both.
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The pixel box the software renderer walks for a triangle (its corners' box, shifted back).
SDL_Rect WalkBox(const FixedPoint& a, const FixedPoint& b, const FixedPoint& c) {
  const int x0 = std::min({a.x, b.x, c.x}), x1 = std::max({a.x, b.x, c.x});
  const int y0 = std::min({a.y, b.y, c.y}), y1 = std::max({a.y, b.y, c.y});
  // Halving undoes the doubling. Corners at 4 and 14 give x 2 and width 5, so pixels 2 to 6 are
  // walked and the far corner's own column is left out.
  return SDL_Rect{x0 >> 1, y0 >> 1, (x1 - x0) >> 1, (y1 - y0) >> 1};
}

}  // namespace

namespace {

// Texture coordinates are left out because only untextured lists are compared.
bool SameVertex(const SDL_Vertex& a, const SDL_Vertex& b) {
  return a.position.x == b.position.x && a.position.y == b.position.y && a.color.r == b.color.r &&
         a.color.g == b.color.g && a.color.b == b.color.b && a.color.a == b.color.a;
}

bool SameColor(const SDL_Color& a, const SDL_Color& b) { return a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a; }

// Whether the software renderer would draw some pair of these (untextured) triangles as one
// rectangle fill, which rounds differently from its triangles. It reads the list as it does:
// a corner equal to one of the previous triangle's is that corner, and two triangles sharing
// two corners whose other corners square off a box of one colour make a rectangle.
bool MakesRectangle(const SDL_Vertex* v, int count) {
  // Indices of the previous triangle's corners, with -1 until a first triangle has been read.
  int prev[3] = {-1, -1, -1};
  // Maps a vertex to the previous triangle's equal one, so that corners repeated in the list can
  // be compared by index alone.
  const auto remap = [&](int k) {
    if (prev[0] == -1) return k;
    for (int p : prev) {
      if (SameVertex(v[p], v[k])) return p;
    }
    return k;
  };
  for (int i = 0; i < count; i += 3) {
    const int k0 = remap(i), k1 = remap(i + 1), k2 = remap(i + 2);
    if (prev[0] == -1) {
      prev[0] = k0;
      prev[1] = k1;
      prev[2] = k2;
      continue;
    }
    int shared = 0;
    for (int p : prev) shared += (p == k0 || p == k1 || p == k2) ? 1 : 0;
    if (shared == 2) {
      const auto at = [&](int k) { return v[k].position; };
      const float x0 = at(k0).x, y0 = at(k0).y, x1 = at(k1).x, y1 = at(k1).y, x2 = at(k2).x, y2 = at(k2).y;
      int a = 0, b = 0;
      // Picks a as the top-left corner and b, below, as the bottom-right one. They are the box's
      // diagonal if the pair makes a rectangle.
      if (x0 <= x1 && y0 <= y1) a = (x0 <= x2 && y0 <= y2) ? k0 : k2;
      else a = (x1 <= x2 && y1 <= y2) ? k1 : k2;
      if (x0 >= x1 && y0 >= y1) b = (x0 >= x2 && y0 >= y2) ? k0 : k2;
      else b = (x1 >= x2 && y1 >= y2) ? k1 : k2;
      // The corner of this triangle that is neither a nor b; c2 is the same for the previous
      // triangle.
      const int c = (k0 != a && k0 != b) ? k0 : (k1 != a && k1 != b) ? k1 : k2;
      const int c2 = (prev[0] != a && prev[0] != b) ? prev[0] : (prev[1] != a && prev[1] != b) ? prev[1] : prev[2];
      // True when k is one of the box's other two corners: for a (0,0) and b (10,5), that is (0,5)
      // or (10,0).
      const auto squares = [&](int k) {
        return (at(a).x == at(k).x && at(b).y == at(k).y) || (at(a).y == at(k).y && at(b).x == at(k).x);
      };
      if (squares(c) && squares(c2) && SameColor(v[a].color, v[b].color) && SameColor(v[a].color, v[c].color) &&
          SameColor(v[a].color, v[c2].color)) {
        // One such pair is enough: FillDirectly then leaves the whole list to SDL, so the fill
        // keeps SDL's rounding.
        return true;
      }
    }
    prev[0] = k0;
    prev[1] = k1;
    prev[2] = k2;
  }
  return false;
}

}  // namespace

// Keeps a surface only if its pixels are ARGB8888 and can be written without locking. Anything
// else, null included, turns direct drawing off.
void SdlPainter::SetSurface(SDL_Surface* surface) {
  surface_ = surface && surface->format && surface->format->format == SDL_PIXELFORMAT_ARGB8888 && !SDL_MUSTLOCK(surface)
                 ? surface
                 : nullptr;
}

bool SdlPainter::DirectBox(SDL_Rect& clip) const {
  // While a texture is the render target, drawing must land there and not in the surface.
  if (!surface_ || SDL_GetRenderTarget(renderer_) != nullptr) return false;
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  // The raster writes vertex positions as surface pixels, so any scale or viewport offset would
  // put the shape in the wrong place.
  if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0) return false;
  clip = viewport;
  if (SDL_RenderIsClipEnabled(renderer_)) {
    SDL_Rect box{};
    SDL_RenderGetClipRect(renderer_, &box);
    // When the two do not meet, the clip becomes empty but direct drawing still goes ahead, with
    // no area to paint.
    if (!SDL_IntersectRect(&box, &viewport, &clip)) clip = SDL_Rect{0, 0, 0, 0};
  }
  return true;
}

// Writes the triangles into the surface itself and returns true, or returns false for the caller
// to use SDL. The refusals come before this method touches the surface, so a fallback never draws
// over a half-made shape.
bool SdlPainter::FillDirectly(const SDL_Vertex* v, int count, bool blend, std::span<const Vec2> outer,
                              std::span<const Vec2> inner) {
  SDL_Rect clip{};
  if (!DirectBox(clip)) return false;
  // See-through fills are written here only if the raster's blend gives SDL's results; otherwise
  // the same colour could look different depending on the path taken.
  if (blend && !SurfaceRaster::BlendMatchesSdl()) return false;
  for (int i = 0; i < count; i += 3) {
    if (!SameColor(v[i].color, v[i + 1].color) || !SameColor(v[i].color, v[i + 2].color)) return false;  // shaded
  }
  for (int i = 0; i < count; ++i) {
    const SDL_FPoint& p = v[i].position;
    // The negated comparison also refuses NaN. This has to come before the casts to int below,
    // which are undefined for values an int cannot hold.
    if (!(std::fabs(p.x) <= SurfaceRaster::kFarthest) || !(std::fabs(p.y) <= SurfaceRaster::kFarthest)) return false;
  }
  if (MakesRectangle(v, count)) return false;
  // SDL may still hold earlier draws in its queue. They must reach the surface first, or they
  // would later be painted over this shape.
  SDL_RenderFlush(renderer_);
  SurfaceRaster raster(surface_, clip.x, clip.y, clip.w, clip.h);
  const auto corner = [](const SDL_Vertex& p) {
    // Cut toward zero and then doubled, as FixedPoint holds corners: 7.8 becomes 14.
    return SurfaceRaster::Corner{static_cast<int>(p.position.x) * 2, static_cast<int>(p.position.y) * 2};
  };
  // If the outline cannot be used, the same shape is still filled triangle by triangle below.
  if (!outer.empty() && FillOutline(v, count, blend, outer, inner, raster)) return true;
  for (int i = 0; i < count; i += 3) {
    const SDL_Color& c = v[i].color;
    // Packed to match ARGB8888: alpha 255, red 16, green 32, blue 48 gives 0xFF102030. One
    // vertex's colour will do, as shaded triangles were refused above.
    const std::uint32_t argb = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
    raster.FillTriangle(corner(v[i]), corner(v[i + 1]), corner(v[i + 2]), argb, blend);
  }
  return true;
}

bool SdlPainter::FillOutline(const SDL_Vertex* v, int count, bool blend, std::span<const Vec2> outer,
                             std::span<const Vec2> inner, SurfaceRaster& raster) {
  // The outlines' corners cut to whole pixels as the triangles' are.
  static thread_local std::vector<SurfaceRaster::Corner> out, in;
  // Fails on a point that is too far out or NaN, before the cast to int.
  const auto cut = [](std::span<const Vec2> points, std::vector<SurfaceRaster::Corner>& corners) {
    corners.clear();
    for (const Vec2& p : points) {
      if (!(std::fabs(p.x) <= SurfaceRaster::kFarthest) || !(std::fabs(p.y) <= SurfaceRaster::kFarthest)) return false;
      corners.push_back({static_cast<int>(p.x) * 2, static_cast<int>(p.y) * 2});
    }
    return true;
  };
  if (!cut(outer, out) || !cut(inner, in) || out.size() < 3) return false;
  if (!in.empty()) {
    // A ring's triangles tile the band between its rims only while every one of them still
    // turns the way the rims do once cut to whole pixels (a thin ring's may fold over).
    if (in.size() != out.size()) return false;
    // The same signed area as Cross, but multiplied in 64 bits so that distant corners cannot
    // overflow.
    const auto turn = [](const SurfaceRaster::Corner& a, const SurfaceRaster::Corner& b, const SurfaceRaster::Corner& c) {
      return static_cast<long long>(b.x - a.x) * (c.y - a.y) - static_cast<long long>(b.y - a.y) * (c.x - a.x);
    };
    // The outer rim's first three corners give the direction that every triangle is compared with.
    const long long sense = turn(out[0], out[1], out[2]);
    for (int i = 0; i < count; i += 3) {
      const SurfaceRaster::Corner a{static_cast<int>(v[i].position.x) * 2, static_cast<int>(v[i].position.y) * 2};
      const SurfaceRaster::Corner b{static_cast<int>(v[i + 1].position.x) * 2, static_cast<int>(v[i + 1].position.y) * 2};
      const SurfaceRaster::Corner c{static_cast<int>(v[i + 2].position.x) * 2, static_cast<int>(v[i + 2].position.y) * 2};
      const long long t = turn(a, b, c);
      // A triangle flattened to nothing by the cut refuses the outline just as a folded one does.
      if (t == 0 || (t > 0) != (sense > 0)) return false;
    }
  }
  // The whole shape is filled in the first vertex's colour, so a list passed with outlines needs
  // one colour throughout.
  const SDL_Color& c = v[0].color;
  const std::uint32_t argb = (std::uint32_t{c.a} << 24) | (std::uint32_t{c.r} << 16) | (std::uint32_t{c.g} << 8) | c.b;
  return raster.FillOutline(out.data(), static_cast<int>(out.size()), in.empty() ? nullptr : in.data(),
                            static_cast<int>(in.size()), argb, blend);
}

void SdlPainter::SubmitOutlined(const PaintVertex* vertices, int count, std::span<const Vec2> outer,
                                std::span<const Vec2> inner) {
  count -= count % 3;
  if (!renderer_ || count <= 0) return;
  // Without a surface the outlines are of no use, and the shape goes on as plain triangles.
  if (!surface_) {
    SubmitRound(vertices, count);
    return;
  }
  static thread_local std::vector<SDL_Vertex> sdl;
  const bool opaque = ToSdl(vertices, count, sdl);
  if (FillDirectly(sdl.data(), count, !opaque, outer, inner)) {
    triangles_ += count / 3;
    return;
  }
  // Nothing has been drawn at this point, so Submit can take the list from the start, without the
  // outlines.
  Submit(vertices, count, nullptr);
}

void SdlPainter::SubmitRound(const PaintVertex* vertices, int count) {
  count -= count % 3;
  if (!renderer_ || count <= 0) return;
  if (surface_) {
    Submit(vertices, count, nullptr);  // written straight into the target where it can be
    return;
  }
  // The first vertex's colour stands for the whole list in the scratch picture.
  const Color& c = vertices[0].color;
  const Uint8 r = ToByte(c.r), g = ToByte(c.g), b = ToByte(c.b), a = ToByte(c.a);
  // Opaque discs are written unblended by Submit already; only see-through ones pay a blend
  // per triangle there.
  if (software_ && a > 0 && a < 255) {
    const std::uint32_t argb = (std::uint32_t{a} << 24) | (std::uint32_t{r} << 16) | (std::uint32_t{g} << 8) | b;
    // On false the target is untouched, and Submit below draws the shape the ordinary way.
    if (RasteriseRound(vertices, count, argb)) {
      triangles_ += count / 3;
      return;
    }
  }
  Submit(vertices, count, nullptr);
}

// Paints the triangles as solid pixels into a scratch texture, then blends that texture onto the
// target once. Returns false, with the target unchanged, when the scale, the viewport, SDL or
// overlapping triangles rule this out.
bool SdlPainter::RasteriseRound(const PaintVertex* vertices, int count, std::uint32_t argb) {
  float scaleX = 1.0f, scaleY = 1.0f;
  SDL_RenderGetScale(renderer_, &scaleX, &scaleY);
  SDL_Rect viewport{};
  SDL_RenderGetViewport(renderer_, &viewport);
  int outW = 0, outH = 0;
  if (scaleX != 1.0f || scaleY != 1.0f || viewport.x != 0 || viewport.y != 0 ||
      SDL_GetRendererOutputSize(renderer_, &outW, &outH) != 0) {
    return false;
  }
  static thread_local std::vector<FixedPoint> points;
  points.resize(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) {
    const Vec2 p = vertices[i].position;
    // Also refuses NaN, as the comparisons are negated.
    if (!(std::fabs(p.x) < 1e6f) || !(std::fabs(p.y) < 1e6f)) return false;
    points[static_cast<std::size_t>(i)] = {static_cast<int>(p.x) * 2, static_cast<int>(p.y) * 2};
  }
  // Every triangle's walk box, clipped to the output: their union is the scratch picture.
  const SDL_Rect output{0, 0, outW, outH};
  SDL_Rect box{0, 0, 0, 0};
  bool any = false;
  for (int i = 0; i < count; i += 3) {
    SDL_Rect walk = WalkBox(points[i], points[i + 1], points[i + 2]);
    if (!SDL_IntersectRect(&walk, &output, &walk)) continue;
    if (!any) box = walk;
    else SDL_UnionRect(&box, &walk, &box);
    any = true;
  }
  // No triangle reaches the output, so there is nothing to draw and the call counts as done.
  if (!any) return true;
  // The canvas only grows, each side on its own: after boxes of 100 by 40 and 60 by 80 it is 100
  // by 80. Smaller shapes reuse its top-left part.
  if (box.w > roundCanvasW_ || box.h > roundCanvasH_ || !roundCanvas_) {
    if (roundCanvas_) SDL_DestroyTexture(roundCanvas_);
    roundCanvasW_ = std::max(box.w, roundCanvasW_);
    roundCanvasH_ = std::max(box.h, roundCanvasH_);
    roundCanvas_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STREAMING, roundCanvasW_,
                                     roundCanvasH_);
    if (!roundCanvas_) {
      // Forgets the size as well, so the next call tries to create a texture again.
      roundCanvasW_ = roundCanvasH_ = 0;
      return false;
    }
    SDL_SetTextureBlendMode(roundCanvas_, SDL_BLENDMODE_BLEND);
  }
  const SDL_Rect area{0, 0, box.w, box.h};
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(roundCanvas_, &area, &pixels, &pitch) != 0) return false;
  auto* base = static_cast<Uint8*>(pixels);
  // A locked streaming texture does not promise its old contents, so the area is cleared. Zero
  // also marks a pixel as not yet painted, which works because SubmitRound passes only colours
  // with alpha above 0.
  for (int y = 0; y < box.h; ++y) std::fill_n(reinterpret_cast<std::uint32_t*>(base + y * pitch), box.w, 0u);
  bool overlap = false;
  for (int i = 0; i < count && !overlap; i += 3) {
    const FixedPoint& d0 = points[i];
    const FixedPoint& d1 = points[i + 1];
    const FixedPoint& d2 = points[i + 2];
    int signedArea = Cross(d0, d1, d2.x, d2.y);
    // A triangle cut down to a line has no inside and no winding, so it paints nothing.
    if (signedArea == 0) continue;
    SDL_Rect walk = WalkBox(d0, d1, d2);
    if (!SDL_IntersectRect(&walk, &box, &walk)) continue;
    const bool clockwise = signedArea > 0;
    // Turns the signs round for the other winding, so that inside is positive for all three edges.
    const int flip = clockwise ? 1 : -1;
    // How much each edge value changes for one pixel to the right, and below that for one pixel
    // down. The factor 2 is there because a pixel is two units wide in doubled coordinates.
    const int stepX0 = (d1.y - d2.y) * 2 * flip, stepX1 = (d2.y - d0.y) * 2 * flip, stepX2 = (d0.y - d1.y) * 2 * flip;
    const int stepY0 = (d2.x - d1.x) * 2 * flip, stepY1 = (d0.x - d2.x) * 2 * flip, stepY2 = (d1.x - d0.x) * 2 * flip;
    // The centre of the first walked pixel: pixel 3 has its centre at 7.
    const int px = walk.x * 2 + 1, py = walk.y * 2 + 1;
    int row0 = Cross(d1, d2, px, py) * flip, row1 = Cross(d2, d0, px, py) * flip, row2 = Cross(d0, d1, px, py) * flip;
    // An edge value of 0 means the centre lies on the edge. The -1 makes it fail on edges that are
    // not top or left, so neighbouring triangles do not both paint it, which would count as
    // overlap.
    const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
    const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
    const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
    for (int y = 0; y < walk.h && !overlap; ++y) {
      auto* row = reinterpret_cast<std::uint32_t*>(base + (walk.y - box.y + y) * pitch) + (walk.x - box.x);
      // Each edge test is linear along the row, so the pixels it passes are found by
      // division rather than by testing them one by one: the same integers, the same pixels.
      int from = 0, to = walk.w;  // [from, to)
      // Narrows [from, to) to the pixels x where w + bias + step * x is at least 0. The three
      // calls together leave the pixels inside all three edges.
      auto limit = [&](int w, int bias, int step) {
        const long long t = static_cast<long long>(w) + bias;
        if (step == 0) {
          if (t < 0) to = 0;
        } else if (step > 0) {
          // Rounds up to the first pixel that passes: t = -5 with step 4 gives (5 + 3) / 4 = 2,
          // where the value is 3, while at 1 it is still -1.
          if (t < 0) from = static_cast<int>(std::clamp<long long>((-t + step - 1) / step, from, walk.w));
        } else {
          // A falling edge that starts below 0 has no pixel that passes. Otherwise the end lies
          // just after the last one: t = 9 with step -4 gives 9 / 4 + 1 = 3, as pixel 2 still has
          // 1.
          if (t < 0) to = 0;
          else to = static_cast<int>(std::min<long long>(to, t / -step + 1));
        }
      };
      limit(row0, bias0, stepX0);
      limit(row1, bias1, stepX1);
      limit(row2, bias2, stepX2);
      for (int x = from; x < to; ++x) {
        // A pixel that is no longer 0 was painted by an earlier triangle.
        if (row[x] != 0) {
          overlap = true;  // blended twice the old way: leave it to the renderer
          break;
        }
        row[x] = argb;
      }
      row0 += stepY0;
      row1 += stepY1;
      row2 += stepY2;
    }
  }
  // Unlocked before the overlap test, so that neither way out leaves the texture locked. A
  // half-painted canvas is never copied.
  SDL_UnlockTexture(roundCanvas_);
  if (overlap) return false;
  // The pixels already hold the final colour and alpha, so the texture must add no tint of its
  // own.
  SDL_SetTextureColorMod(roundCanvas_, 255, 255, 255);
  SDL_SetTextureAlphaMod(roundCanvas_, 255);
  SDL_RenderCopy(renderer_, roundCanvas_, &area, &box);
  return true;
}

int SdlPainter::TakeTriangleCount() {
  const int n = triangles_;
  triangles_ = 0;
  return n;
}

// Grants one request per frame: the first call records the frame, and further calls get false
// until EndFrame moves the number on.
bool SdlPainter::TakeLargeBake() {
  if (lastLargeBake_ == frame_) return false;
  lastLargeBake_ = frame_;
  return true;
}

void SdlPainter::EndFrame() {
  ++frame_;
  // Below 128 entries nothing is dropped, however long it has gone unused.
  if (textCache_.size() < kTextCacheLimit / 4) return;
  for (auto it = textCache_.begin(); it != textCache_.end();) {
    // Over the limit, entries go in the order the map yields them, even if just used, until the
    // count is back at 512. Text dropped this way is rendered again when next drawn.
    if (frame_ - it->second.lastUsed > kTextKeepFrames || textCache_.size() > kTextCacheLimit) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = textCache_.erase(it);
    } else {
      ++it;
    }
  }
}

void SdlPainter::DrawTexture(SDL_Texture* texture, const PixelRect& r, Color tint) {
  // Negated so that a NaN size is refused along with zero and negative ones.
  if (!texture || !(r.w > 0.0f) || !(r.h > 0.0f)) return;
  const Affine2& t = CurrentTransform();
  const Color c = tint * CurrentTint();
  const PaintVertex a{t.Apply({r.x, r.y}), c, {0, 0}}, b{t.Apply({r.x + r.w, r.y}), c, {1, 0}};
  const PaintVertex d{t.Apply({r.x + r.w, r.y + r.h}), c, {1, 1}}, e{t.Apply({r.x, r.y + r.h}), c, {0, 1}};
  // Two triangles that share the diagonal from the top-left to the bottom-right corner.
  quad_.assign({a, b, d, a, d, e});
  Submit(quad_.data(), 6, texture);
}

// Copies a kept picture straight into the surface, or returns false with nothing drawn so that the
// caller can choose another way.
bool SdlPainter::CopyKept(const TexturePixels& pixels, int x, int y, Color tint) {
  const Color c = tint * CurrentTint();
  // CopyRuns is given no colour, so only a tint that rounds to full white and full alpha can go
  // this way.
  const bool plain = ToByte(c.r) == 255 && ToByte(c.g) == 255 && ToByte(c.b) == 255 && ToByte(c.a) == 255;
  SDL_Rect clip{};
  if (!pixels.data || !pixels.runs || !plain || static_cast<int>(pixels.runs->rowStart.size()) != pixels.h + 1 ||
      !SurfaceRaster::BlendMatchesSdl() || !DirectBox(clip)) {
    return false;
  }
  SDL_RenderFlush(renderer_);
  SurfaceRaster raster(surface_, clip.x, clip.y, clip.w, clip.h);
  raster.CopyRuns(pixels.data, pixels.w, *pixels.runs, x, y);
  // Counted as the two triangles a textured quad would take.
  triangles_ += 2;
  return true;
}

// Copies texels one to one: the target has the source's size, and x and y go to the renderer
// without the current transform. Only the tint is taken from the painter's state.
void SdlPainter::CopyTexture(SDL_Texture* texture, const TexelRect& source, int x, int y, Color tint, bool opaque) {
  if (!texture || !renderer_ || source.w <= 0 || source.h <= 0) return;
  const Color c = tint * CurrentTint();
  if (!(c.a > 0.0f)) return;
  // Even an opaque texture needs blending once the tint makes it see-through.
  const bool blend = !opaque || c.a < 1.0f;
  SDL_SetTextureColorMod(texture, ToByte(c.r), ToByte(c.g), ToByte(c.b));
  SDL_SetTextureAlphaMod(texture, ToByte(c.a));
  SDL_SetTextureBlendMode(texture, blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
  const SDL_Rect src{source.x, source.y, source.w, source.h};
  const SDL_Rect dst{x, y, source.w, source.h};
  SDL_RenderCopy(renderer_, texture, &src, &dst);
  // A texture's blend mode stays with it, so it is put back for later draws that need blending.
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  triangles_ += 2;
}

SdlPainter::CachedText* SdlPainter::TextTexture(const std::string& line, const TextStyle& style, int sizePx) {
  // Whatever changes the glyphs goes into the key, as in "Sans|b|18|Hello". Colour is left out
  // because it does not.
  std::string key = style.font;
  key += style.bold ? "|b|" : "|r|";
  key += std::to_string(sizePx);
  key += '|';
  key += line;
  if (auto it = textCache_.find(key); it != textCache_.end()) {
    // Marks the entry as used in this frame, which keeps it from ageing out in EndFrame.
    it->second.lastUsed = frame_;
    return &it->second;
  }
  TTF_Font* font = fonts_.Get(style.font, style.bold, sizePx);
  if (!font || !renderer_) return nullptr;
  // White glyphs: the vertex colour tints them, so one texture serves every colour.
  SDL_Surface* surface = TTF_RenderUTF8_Blended(font, line.c_str(), SDL_Color{255, 255, 255, 255});
  if (!surface) return nullptr;
  CachedText cached;
  cached.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  cached.w = surface->w;
  cached.h = surface->h;
  cached.lastUsed = frame_;
  SDL_FreeSurface(surface);
  // A failure is not stored, so the next draw of the same line tries again.
  if (!cached.texture) return nullptr;
  SDL_SetTextureBlendMode(cached.texture, SDL_BLENDMODE_BLEND);
  // The pointer leads into the cache, where EndFrame may erase the entry, so it should not be kept
  // beyond the frame.
  return &textCache_.emplace(std::move(key), cached).first->second;
}

// Splits text at newlines and, when wrapWidth is above 0, also between words. Sizes and widths are
// in output pixels here; callers multiply by the scale before and divide after.
std::vector<SdlPainter::TextLine> SdlPainter::LayOut(std::string_view text, const TextStyle& style, float sizePx,
                                                     float wrapWidth, float& lineHeight) {
  std::vector<TextLine> lines;
  TTF_Font* font = fonts_.Get(style.font, style.bold, static_cast<int>(std::lround(sizePx)));
  auto width = [&](const std::string& s) -> float {
    if (s.empty()) return 0.0f;
    int w = 0, h = 0;
    if (font && TTF_SizeUTF8(font, s.c_str(), &w, &h) == 0) return static_cast<float>(w);
    std::size_t glyphs = 0;
    // UTF-8 continuation bytes are skipped, so a two-byte letter counts once. Without a usable
    // font, five letters at size 20 are taken as 60 wide.
    for (unsigned char ch : s) glyphs += (ch & 0xC0) != 0x80 ? 1 : 0;
    return static_cast<float>(glyphs) * sizePx * 0.6f;
  };
  lineHeight = font ? static_cast<float>(TTF_FontLineSkip(font)) : sizePx * 1.2f;

  std::size_t start = 0;
  // The <= lets empty text give one empty line, and "a\n" give two.
  while (start <= text.size()) {
    const std::size_t end = std::min(text.find('\n', start), text.size());
    const std::string_view paragraph = text.substr(start, end - start);
    if (wrapWidth <= 0.0f) {
      std::string s(paragraph);
      const float w = width(s);
      lines.push_back({std::move(s), w});
    } else {
      std::string current;
      float currentWidth = 0.0f;
      std::size_t pos = 0;
      bool any = false;
      while (pos <= paragraph.size()) {
        const std::size_t space = std::min(paragraph.find(' ', pos), paragraph.size());
        const std::string word(paragraph.substr(pos, space - pos));
        pos = space + 1;
        // Repeated spaces give empty words, which are skipped, so they shrink to one space when
        // wrapping. Text that is not wrapped keeps them.
        if (word.empty()) {
          if (space >= paragraph.size()) break;
          continue;
        }
        std::string candidate = current.empty() ? word : current + " " + word;
        const float candidateWidth = width(candidate);
        // A word alone on its line is never pushed on, so one wider than wrapWidth sticks out
        // rather than being split.
        if (!current.empty() && candidateWidth > wrapWidth) {
          lines.push_back({current, currentWidth});
          any = true;
          current = word;
          currentWidth = width(word);
        } else {
          current = std::move(candidate);
          currentWidth = candidateWidth;
        }
        if (space >= paragraph.size()) break;
      }
      // A paragraph without words still adds an empty line, which keeps blank lines in the text.
      if (!current.empty() || !any) lines.push_back({current, currentWidth});
    }
    if (end >= text.size()) break;
    start = end + 1;
  }
  return lines;
}

Vec2 SdlPainter::MeasureText(std::string_view text, const TextStyle& style, float wrapWidth) {
  // The lower bound keeps the divisions by scale below from dividing by zero.
  const float scale = std::max(Scale(), 1e-6f);
  // Rounded the same way as in DrawText, so the measured size fits what is drawn. At scale 2, a 12
  // pixel style is laid out at 24 and the result halved.
  const float sizePx = std::max(1.0f, std::round(style.sizePx * scale));
  float lineHeight = 0.0f;
  const auto lines = LayOut(text, style, sizePx, wrapWidth * scale, lineHeight);
  float w = 0.0f;
  for (const auto& line : lines) w = std::max(w, line.width);
  return {w / scale, lineHeight * static_cast<float>(lines.size()) / scale};
}

void SdlPainter::DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (text.empty() || style.color.a * CurrentTint().a <= 0.0f) return;
  const float scale = std::max(Scale(), 1e-6f);
  const int sizePx = static_cast<int>(std::max(1.0f, std::round(style.sizePx * scale)));
  float lineHeight = 0.0f;
  const auto lines = LayOut(text, style, static_cast<float>(sizePx), style.wrap ? box.w * scale : 0.0f, lineHeight);
  const float totalHeight = lineHeight * static_cast<float>(lines.size()) / scale;
  float y = box.y;
  // Text taller than the box sticks out equally above and below.
  if (style.valign == TextVAlign::MIDDLE) y = box.y + (box.h - totalHeight) * 0.5f;
  else if (style.valign == TextVAlign::BOTTOM) y = box.y + box.h - totalHeight;

  const Affine2& t = CurrentTransform();
  const bool snap = t.IsAxisAligned();
  for (const auto& line : lines) {
    // Empty lines need no texture but still move y down.
    if (!line.text.empty()) {
      if (CachedText* cached = TextTexture(line.text, style, sizePx)) {
        const float w = static_cast<float>(cached->w) / scale;
        const float h = static_cast<float>(cached->h) / scale;
        float x = box.x;
        if (style.align == TextAlign::CENTER) x = box.x + (box.w - w) * 0.5f;
        else if (style.align == TextAlign::RIGHT) x = box.x + box.w - w;
        PixelRect rect{x, y, w, h};
        if (snap) {
          // Whole output pixels keep glyphs as sharp as SDL_ttf drew them.
          const Vec2 p = t.Apply({x, y});
          const Vec2 snapped{std::round(p.x), std::round(p.y)};
          // The shift is found in output pixels and divided back into local units: at scale 2, a
          // position of 10.6 moves to 11, so rect.x grows by 0.2.
          rect.x += (snapped.x - p.x) / t.a;
          rect.y += (snapped.y - p.y) / t.d;
        }
        // DrawTexture applies the transform and the current tint itself, so it gets the local
        // rectangle and the plain style colour.
        DrawTexture(cached->texture, rect, style.color);
      }
    }
    y += lineHeight / scale;
  }
}

void SdlPainter::PushClip(const PixelRect& r) {
  const Affine2& t = CurrentTransform();
  // All four corners are needed because a rotation can make any of them the outermost. The clip is
  // the upright box around them.
  const Vec2 c[4] = {t.Apply({r.x, r.y}), t.Apply({r.x + r.w, r.y}), t.Apply({r.x, r.y + r.h}),
                     t.Apply({r.x + r.w, r.y + r.h})};
  float x0 = c[0].x, x1 = c[0].x, y0 = c[0].y, y1 = c[0].y;
  for (const Vec2& p : c) {
    x0 = std::min(x0, p.x);
    x1 = std::max(x1, p.x);
    y0 = std::min(y0, p.y);
    y1 = std::max(y1, p.y);
  }
  // Cut down to the enclosing clip, so the top of the stack alone describes what may be drawn.
  if (!clips_.empty()) {
    const PixelRect& o = clips_.back();
    x0 = std::max(x0, o.x);
    y0 = std::max(y0, o.y);
    x1 = std::min(x1, o.x + o.w);
    y1 = std::min(y1, o.y + o.h);
  }
  // Clips that do not meet are stored with zero size rather than skipped, so that each PopClip
  // still matches its push.
  clips_.push_back({x0, y0, std::max(x1 - x0, 0.0f), std::max(y1 - y0, 0.0f)});
  ApplyClip();
}

void SdlPainter::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlPainter::ResetClips() {
  clips_.clear();
  ApplyClip();
}

// Hands the innermost clip to SDL. DirectBox reads it back from there, so direct fills keep to the
// same clip.
void SdlPainter::ApplyClip() {
  if (!renderer_) return;
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const PixelRect& r = clips_.back();
  // Rounded outwards so that partly covered pixels stay visible: x 10.3 with width 5.2 becomes 10
  // to 16.
  const int x0 = static_cast<int>(std::floor(r.x)), y0 = static_cast<int>(std::floor(r.y));
  const int x1 = static_cast<int>(std::ceil(r.x + r.w)), y1 = static_cast<int>(std::ceil(r.y + r.h));
  // SDL treats an empty clip rectangle as "no clipping"; a one-pixel rectangle far outside
  // the output stands in for "clip everything".
  SDL_Rect rect{x0, y0, x1 - x0, y1 - y0};
  if (rect.w <= 0 || rect.h <= 0) rect = SDL_Rect{-1000000, -1000000, 1, 1};
  SDL_RenderSetClipRect(renderer_, &rect);
}

}  // namespace engine
