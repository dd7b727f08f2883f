// CachedSprite: keeps a sprite as a texture at the size it is drawn, for large static art like the backdrop.
#include "engine/render/CachedSprite.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderTarget.h"
#include "engine/render/SdlPainter.h"
#include "engine/render/SpriteBaker.h"

namespace engine {

namespace {
constexpr int kMaxSide = 4096;
// Sizes a play piece keeps at once (a diamond on the field and in the HUD, an enemy at each
// scale it settles at).
constexpr std::size_t kSteadySizes = 6;
// Draws at one size before a play piece is baked at it: a piece sweeping through more sizes
// than are kept (a pulse) pushes each out before it comes round again, and is never baked.
constexpr int kSteadyAsks = 8;
// A play piece turned in the screen's plane (a sway) is baked already turned, its angle cut to
// steps of kTurnStep degrees: at a piece's radius of fifty pixels a quarter of a step moves its
// rim a fifth of a pixel. A sway visits a few dozen angles at a few sizes, so that many bakes are
// kept (with the sizes not yet baked), the least recently drawn going first; each asked for
// kTurnedAsks times before it is baked, so that a turn made once (a piece spinning in) is not.
constexpr float kTurnStep = 0.5f;
constexpr std::size_t kTurnedBakes = 160;
constexpr int kTurnedAsks = 3;
// Stands for "not turned" in a bake's key.
constexpr int kUpright = 1 << 30;
// A large picture asked for at a size within this fraction of its bake (a camera's distance
// wavering by a pixel as it turns) is drawn from the bake stretched, and baked afresh only once
// the new size has held for kSettleDraws draws in a row: baking a backdrop costs a frame's budget.
constexpr float kNearSize = 0.02f;
constexpr int kSettleDraws = 8;
// A large picture larger than this many pixels is baked a band of rows a frame (one picture a
// frame), drawn from its shapes or a near bake meanwhile: a backdrop layer several times the
// view would otherwise take a whole frame's budget the frame it first shows.
constexpr long kBandPixels = 512L * 1024L;

// Scales this close (relative) count as one: a piece's transform reaches the screen through its
// parents and the camera, and picks up rounding on the way (59.998 across, 60.004 down); at a
// hundred pixels the difference is a tenth of a pixel, well inside the copy's whole-pixel cut.
constexpr float kSameScale = 1e-3f;

// No rotation in the screen's plane: an axis-aligned map, or one squeezed or mirrored across.
bool Upright(const Affine2& t) { return t.b == 0.0f && t.c == 0.0f && t.a != 0.0f && t.d > 0.0f; }

// Where the bake goes in view pixels. `copy`: drawn at the bake's own size, neither squeezed
// nor mirrored, so it is copied pixel for pixel at (x, y); the corner is cut to whole pixels
// the way the software renderer cuts a quad's (towards zero), so the copy lands where the quad
// did.
struct Placement {
  int w = 0;
  int h = 0;
  bool copy = false;
  int x = 0;
  int y = 0;
};

// A turn and a uniform scale, not mirrored: the piece looks the same baked turned and copied.
bool Turned(const Affine2& t) {
  const float scale = std::hypot(t.a, t.b);
  return scale > 0.0f && std::fabs(t.a - t.d) <= kSameScale * scale && std::fabs(t.b + t.c) <= kSameScale * scale;
}

// Where a turned piece's bake goes: the piece w × h turned by `steps` steps about the middle
// of a canvas cw × ch, copied at (x, y) so that its middle lands on the nearest whole pixel.
struct TurnedPlacement {
  int steps = 0;
  int w = 0;
  int h = 0;
  int cw = 0;
  int ch = 0;
  int x = 0;
  int y = 0;
};

TurnedPlacement PlaceTurned(const Affine2& t, const PixelRect& rect) {
  TurnedPlacement p;
  const float scale = std::hypot(t.a, t.b);
  p.steps = static_cast<int>(std::lround(std::atan2(t.b, t.a) * (180.0f / 3.14159265f) / kTurnStep));
  p.w = static_cast<int>(std::lround(rect.w * scale));
  p.h = static_cast<int>(std::lround(rect.h * scale));
  const float radians = static_cast<float>(p.steps) * kTurnStep * (3.14159265f / 180.0f);
  const float cs = std::fabs(std::cos(radians)), sn = std::fabs(std::sin(radians));
  // Even sides, so the middle is a whole pixel; a pixel spare each side for the rim's blending.
  const auto side = [](float extent) { return 2 * (static_cast<int>(std::ceil(extent * 0.5f)) + 1); };
  p.cw = side(static_cast<float>(p.w) * cs + static_cast<float>(p.h) * sn);
  p.ch = side(static_cast<float>(p.w) * sn + static_cast<float>(p.h) * cs);
  const Vec2 middle = t.Apply({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f});
  p.x = static_cast<int>(std::lround(middle.x)) - p.cw / 2;
  p.y = static_cast<int>(std::lround(middle.y)) - p.ch / 2;
  return p;
}

Placement Place(const Affine2& t, const PixelRect& rect) {
  Placement p;
  p.w = static_cast<int>(std::lround(rect.w * std::max(std::fabs(t.a), t.d)));
  p.h = static_cast<int>(std::lround(rect.h * t.d));
  p.copy = t.a > 0.0f && std::fabs(t.a - t.d) <= kSameScale * t.d;
  if (p.copy) {
    const Vec2 corner = t.Apply({rect.x, rect.y});
    p.x = static_cast<int>(corner.x);
    p.y = static_cast<int>(corner.y);
  }
  return p;
}

// The bake is copied in square tiles: clear ones are skipped and opaque ones copied without
// blending, so a layer of scattered stars costs little more than its stars.
constexpr int kTile = 32;
enum class TileKind : std::uint8_t { CLEAR, OPAQUE, MIXED };

std::vector<TileKind> ClassifyTiles(const std::vector<std::uint32_t>& pixels, int w, int h) {
  const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
  std::vector<TileKind> tiles(static_cast<std::size_t>(cols * rows));
  for (int ty = 0; ty < rows; ++ty) {
    for (int tx = 0; tx < cols; ++tx) {
      bool anyClear = false, anyOpaque = false, anyPartial = false;
      for (int y = ty * kTile; y < std::min(h, (ty + 1) * kTile) && !anyPartial; ++y) {
        const std::uint32_t* row = pixels.data() + static_cast<std::size_t>(y) * static_cast<std::size_t>(w);
        for (int x = tx * kTile; x < std::min(w, (tx + 1) * kTile); ++x) {
          const std::uint32_t a = row[x] >> 24;
          anyClear |= a == 0;
          anyOpaque |= a == 0xFF;
          anyPartial |= a != 0 && a != 0xFF;
        }
      }
      tiles[static_cast<std::size_t>(ty * cols + tx)] = anyPartial || (anyClear && anyOpaque) ? TileKind::MIXED
                                                        : anyOpaque                           ? TileKind::OPAQUE
                                                                                              : TileKind::CLEAR;
    }
  }
  return tiles;
}
}

// One bake: a texture of the source at one pixel size, with its tiles' kinds.
struct CachedSprite::Bake {
  int w = 0;
  int h = 0;
  int turn = kUpright;  ///< the turn in steps, for a piece baked turned (w × h its canvas)
  int pieceW = 0;       ///< a turned piece's own size
  int pieceH = 0;
  SDL_Texture* texture = nullptr;  ///< null until baked (or when the bake failed)
  std::vector<std::uint32_t> pixels;  ///< the texture's pixels, kept where the painter copies them itself
  SurfaceRaster::Runs runs;           ///< and where they are clear, opaque or see-through
  bool opaque = false;
  std::vector<TileKind> tiles;
  int asked = 0;               ///< draws at this size so far
  bool failed = false;         ///< the bake could not be made; drawn from the source
  SpriteBaker::Job job;        ///< a large bake under way, band by band
  std::uint64_t lastDraw = 0;  ///< the cache's draw count when last drawn
};

struct CachedSprite::Cache {
  std::uint64_t generation = 0;
  SDL_Renderer* renderer = nullptr;
  std::vector<Bake> bakes;
  std::uint64_t draws = 0;
  int bakeCount = 0;
  // The size a large picture is asked for near its bake, and for how many draws in a row.
  int nextW = 0;
  int nextH = 0;
  int nextAsks = 0;

  void Release(Bake& b) const {
    const bool alive = RenderTarget::RendererAlive(generation);
    if (b.texture && alive) SDL_DestroyTexture(b.texture);
    b.texture = nullptr;
    b.job.Release(alive);
  }
  void ReleaseAll() {
    for (Bake& b : bakes) Release(b);
    bakes.clear();
  }
  Bake* Find(int w, int h) {
    for (Bake& b : bakes) {
      if (b.turn == kUpright && b.w == w && b.h == h) return &b;
    }
    return nullptr;
  }
  Bake* FindTurned(int pieceW, int pieceH, int turn) {
    for (Bake& b : bakes) {
      if (b.turn == turn && b.pieceW == pieceW && b.pieceH == pieceH) return &b;
    }
    return nullptr;
  }
  // Makes room for one more bake of this kind (turned or not), the least recently drawn going.
  void MakeRoom(bool turned, std::size_t limit) {
    const auto mine = [turned](const Bake& b) { return (b.turn != kUpright) == turned; };
    if (static_cast<std::size_t>(std::count_if(bakes.begin(), bakes.end(), mine)) < limit) return;
    auto oldest = bakes.end();
    for (auto it = bakes.begin(); it != bakes.end(); ++it) {
      if (mine(*it) && (oldest == bakes.end() || it->lastDraw < oldest->lastDraw)) oldest = it;
    }
    Release(*oldest);
    bakes.erase(oldest);
  }
  const Bake* Near(int w, int h) const {
    for (const Bake& b : bakes) {
      const auto close = [](int a, int b) { return std::abs(a - b) <= std::max(1.0f, kNearSize * static_cast<float>(b)); };
      if (b.texture && close(w, b.w) && close(h, b.h)) return &b;
    }
    return nullptr;
  }
};

CachedSprite::CachedSprite(SpritePtr source, Use use)
    : source_(std::move(source)),
      name_(source_ ? source_->Name() : std::string()),
      use_(use),
      cache_(std::make_unique<Cache>()) {}

CachedSprite::~CachedSprite() { cache_->ReleaseAll(); }

int CachedSprite::BakeCount() const { return cache_->bakeCount; }

namespace {

// Whether the rect, through the transform, lies wholly outside the view (with a pixel to spare
// for a rim's blending): its shapes would leave no pixel, so nothing need be drawn or baked.
bool OffView(const Affine2& t, const PixelRect& rect, Vec2 view) {
  const Vec2 corners[] = {t.Apply({rect.x, rect.y}), t.Apply({rect.x + rect.w, rect.y}), t.Apply({rect.x, rect.y + rect.h}),
                          t.Apply({rect.x + rect.w, rect.y + rect.h})};
  float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
  for (const Vec2& c : corners) {
    x0 = std::min(x0, c.x);
    x1 = std::max(x1, c.x);
    y0 = std::min(y0, c.y);
    y1 = std::max(y1, c.y);
  }
  return x1 < -1.0f || y1 < -1.0f || x0 > view.x + 1.0f || y0 > view.y + 1.0f;
}

}  // namespace

void CachedSprite::Draw(Painter& painter, const PixelRect& rect, Color tint) const {
  if (!source_ || !(rect.w > 0.0f) || !(rect.h > 0.0f)) return;
  auto* sdl = dynamic_cast<SdlPainter*>(&painter);
  // Off the view a play piece leaves nothing (a strip of wall spikes reaches far past it).
  if (sdl && use_ == Use::STEADY_SIZES && OffView(sdl->CurrentTransform(), rect, sdl->ViewSize())) return;
  if (sdl && sdl->Renderer() && use_ == Use::STEADY_SIZES && !Upright(sdl->CurrentTransform()) &&
      Turned(sdl->CurrentTransform())) {
    DrawTurned(*sdl, rect, tint);
    return;
  }
  if (!sdl || !sdl->Renderer() || !Upright(sdl->CurrentTransform())) {
    source_->Draw(painter, rect, tint);
    return;
  }
  // A sprite turned about its vertical axis shows narrower or mirrored: the one texture baked
  // at its full width is squeezed onto the quad, rather than a bake for every width of the turn.
  const Affine2& t = sdl->CurrentTransform();
  const Placement place = Place(t, rect);
  const int w = place.w, h = place.h;
  const bool steady = use_ == Use::STEADY_SIZES;
  // Play pieces are kept only where they are copied whole and opaque to the eye: a fading
  // group drawn shape by shape looks different from the group faded as one picture.
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide || (steady && (!place.copy || (tint * sdl->CurrentTint()).a < 1.0f))) {
    source_->Draw(painter, rect, tint);
    return;
  }
  Cache& c = *cache_;
  if (c.generation != sdl->Generation() || c.renderer != sdl->Renderer()) {
    c.ReleaseAll();
    c.generation = sdl->Generation();
    c.renderer = sdl->Renderer();
  }
  ++c.draws;
  Bake* bake = c.Find(w, h);
  if (!bake && !steady) {
    if (const Bake* near = c.Near(w, h)) {
      c.nextAsks = c.nextW == w && c.nextH == h ? c.nextAsks + 1 : 1;
      c.nextW = w;
      c.nextH = h;
      if (c.nextAsks < kSettleDraws) {
        sdl->DrawTexture(near->texture, rect, tint);
        return;
      }
    }
  }
  if (bake && !steady) c.nextAsks = 0;
  if (!bake) {
    // A few sizes for play pieces; for a large picture the one drawn and the one being baked,
    // the least recently drawn going first.
    c.MakeRoom(false, steady ? kSteadySizes : 2);
    c.bakes.push_back({});
    bake = &c.bakes.back();
    bake->w = w;
    bake->h = h;
  }
  bake->lastDraw = c.draws;
  ++bake->asked;
  // A piece that grows or pulses asks for a new size every frame: it is baked only once it
  // has been drawn at one size often enough.
  if (!bake->texture && !bake->failed && bake->asked >= (steady ? kSteadyAsks : 1)) {
    const auto keep = [&](std::vector<std::uint32_t>& pixels) { Keep(c.renderer, *bake, pixels, sdl->DrawsDirectly()); };
    std::vector<std::uint32_t> pixels;
    if (steady || static_cast<long>(w) * h <= kBandPixels) {
      ++c.bakeCount;
      if (SpriteBaker::Bake(*sdl, *source_, w, h, pixels)) {
        keep(pixels);
      } else {
        bake->failed = true;
      }
    } else if (sdl->TakeLargeBake()) {
      if (!bake->job.Started() && !bake->job.Begin(*sdl, w, h)) {
        bake->failed = true;
      } else if (bake->job.PaintRows(*sdl, *source_, static_cast<int>(std::max(1L, kBandPixels / w)))) {
        ++c.bakeCount;
        if (bake->job.Finish(*sdl, pixels)) {
          keep(pixels);
        } else {
          bake->failed = true;
        }
      }
    }
    // The picture at its new size replaces the one it was drawn from meanwhile.
    if (!steady && bake->texture) {
      for (Bake& other : c.bakes) {
        if (&other != bake) c.Release(other);
      }
      c.bakes.erase(std::remove_if(c.bakes.begin(), c.bakes.end(), [bake](const Bake& b) { return &b != bake && !b.texture; }),
                    c.bakes.end());
      bake = c.Find(w, h);
    }
  }
  if (!bake->texture) {
    if (const Bake* near = steady ? nullptr : c.Near(w, h)) {
      sdl->DrawTexture(near->texture, rect, tint);
    } else {
      source_->Draw(painter, rect, tint);
    }
    return;
  }
  if (place.copy) {
    CopyTiles(*sdl, *bake, place.x, place.y, tint);
  } else {
    sdl->DrawTexture(bake->texture, rect, tint);
  }
}

// Copies a bake pixel for pixel with its corner at (x, y): only the tiles in view, each row's
// runs of one kind together, clear ones skipped and opaque ones without blending.
void CachedSprite::CopyTiles(SdlPainter& sdl, const Bake& bake, int x, int y, Color tint) {
  const int w = bake.w, h = bake.h;
  const Vec2 view = sdl.ViewSize();
  const SdlPainter::TexturePixels kept{bake.pixels.empty() ? nullptr : bake.pixels.data(), w, h,
                                       bake.runs.rowStart.empty() ? nullptr : &bake.runs};
  // Drawn straight into the target, the clear pixels are skipped unread.
  if (kept.runs && sdl.CopyKept(kept, x, y, tint)) return;
  const int cols = (w + kTile - 1) / kTile, rows = (h + kTile - 1) / kTile;
  const int firstCol = std::clamp(-x / kTile, 0, cols), firstRow = std::clamp(-y / kTile, 0, rows);
  const int endCol = std::clamp((static_cast<int>(std::ceil(view.x)) - x + kTile - 1) / kTile, 0, cols);
  const int endRow = std::clamp((static_cast<int>(std::ceil(view.y)) - y + kTile - 1) / kTile, 0, rows);
  for (int ty = firstRow; ty < endRow; ++ty) {
    const int sy = ty * kTile, sh = std::min(kTile, h - sy);
    for (int tx = firstCol; tx < endCol;) {
      const TileKind kind = bake.tiles[static_cast<std::size_t>(ty * cols + tx)];
      int run = tx + 1;
      while (run < endCol && bake.tiles[static_cast<std::size_t>(ty * cols + run)] == kind) ++run;
      if (kind != TileKind::CLEAR) {
        const int sx = tx * kTile, sw = std::min(run * kTile, w) - sx;
        sdl.CopyTexture(bake.texture, {sx, sy, sw, sh}, x + sx, y + sy, tint, kind == TileKind::OPAQUE);
      }
      tx = run;
    }
  }
}

// Makes the texture of a bake from its pixels.
bool CachedSprite::Keep(SDL_Renderer* renderer, Bake& bake, std::vector<std::uint32_t>& pixels, bool keepPixels) {
  bake.texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, bake.w, bake.h);
  bake.failed = !bake.texture;
  if (!bake.texture) return false;
  SDL_UpdateTexture(bake.texture, nullptr, pixels.data(), bake.w * 4);
  SDL_SetTextureBlendMode(bake.texture, SDL_BLENDMODE_BLEND);
  bake.tiles = ClassifyTiles(pixels, bake.w, bake.h);
  bake.opaque = std::all_of(bake.tiles.begin(), bake.tiles.end(), [](TileKind k) { return k == TileKind::OPAQUE; });
  if (keepPixels) {
    bake.runs = SurfaceRaster::FindRuns(pixels.data(), bake.w, bake.h);
    bake.pixels = std::move(pixels);
  }
  return true;
}

void CachedSprite::DrawTurned(SdlPainter& sdl, const PixelRect& rect, Color tint) const {
  const TurnedPlacement place = PlaceTurned(sdl.CurrentTransform(), rect);
  const Vec2 view = sdl.ViewSize();
  const bool offView = static_cast<float>(place.x) >= view.x || static_cast<float>(place.y) >= view.y || place.x + place.cw <= 0 ||
                       place.y + place.ch <= 0;
  if (place.w <= 0 || place.h <= 0 || place.cw > kMaxSide || place.ch > kMaxSide || offView ||
      (tint * sdl.CurrentTint()).a < 1.0f) {
    source_->Draw(sdl, rect, tint);
    return;
  }
  Cache& c = *cache_;
  if (c.generation != sdl.Generation() || c.renderer != sdl.Renderer()) {
    c.ReleaseAll();
    c.generation = sdl.Generation();
    c.renderer = sdl.Renderer();
  }
  ++c.draws;
  Bake* bake = c.FindTurned(place.w, place.h, place.steps);
  if (!bake) {
    c.MakeRoom(true, kTurnedBakes);
    c.bakes.push_back({});
    bake = &c.bakes.back();
    bake->turn = place.steps;
    bake->pieceW = place.w;
    bake->pieceH = place.h;
    bake->w = place.cw;
    bake->h = place.ch;
  }
  bake->lastDraw = c.draws;
  ++bake->asked;
  if (!bake->texture && !bake->failed && bake->asked >= kTurnedAsks) {
    ++c.bakeCount;
    const float radians = static_cast<float>(place.steps) * kTurnStep * (3.14159265f / 180.0f);
    const Affine2 toCanvas = Affine2::Translate({static_cast<float>(place.cw) * 0.5f, static_cast<float>(place.ch) * 0.5f}) *
                             Affine2::Rotate(radians);
    const PixelRect piece{-static_cast<float>(place.w) * 0.5f, -static_cast<float>(place.h) * 0.5f,
                          static_cast<float>(place.w), static_cast<float>(place.h)};
    std::vector<std::uint32_t> pixels;
    if (!SpriteBaker::Bake(sdl, *source_, place.cw, place.ch, toCanvas, piece, pixels) ||
        !Keep(c.renderer, *bake, pixels, sdl.DrawsDirectly())) {
      bake->failed = true;
    }
  }
  if (!bake->texture) {
    source_->Draw(sdl, rect, tint);
    return;
  }
  CopyTiles(sdl, *bake, place.x, place.y, tint);
}

bool CachedSprite::CoversView(const Affine2& toView, const PixelRect& rect, Vec2 viewSize, Color tint) const {
  if (tint.a < 1.0f || !Upright(toView)) return false;
  const Placement place = Place(toView, rect);
  const Bake* bake = cache_->Find(place.w, place.h);
  if (!place.copy || !bake || !bake->texture || !bake->opaque) return false;
  return place.x <= 0 && place.y <= 0 && static_cast<float>(place.x + place.w) >= viewSize.x &&
         static_cast<float>(place.y + place.h) >= viewSize.y;
}

}  // namespace engine
