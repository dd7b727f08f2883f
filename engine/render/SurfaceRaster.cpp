// SurfaceRaster: draws flat triangles and pixel copies straight into a software target's pixels, the way SDL's software renderer would.
#include "engine/render/SurfaceRaster.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine {

namespace {

using Corner = SurfaceRaster::Corner;

int Cross(const Corner& a, const Corner& b, int cx, int cy) {
  return (b.x - a.x) * (cy - a.y) - (b.y - a.y) * (cx - a.x);
}

// Edges a shared pixel centre goes to (top and left ones, by the winding).
bool TopLeft(const Corner& a, const Corner& b, bool clockwise) {
  if (clockwise) return (a.y == b.y && a.x < b.x) || b.y < a.y;
  return (a.y == b.y && b.x < a.x) || a.y < b.y;
}

// The blitter works on each 8-bit lane alone: the source lane times its weight plus the target
// lane times the rest, each product cut to whole 256ths. The alpha lane's source weight is full.
inline std::uint32_t Lane(std::uint32_t s, std::uint32_t d, std::uint32_t weight, std::uint32_t rest, int shift) {
  return (((((s >> shift) & 0xFFu) * weight) >> 8) + ((((d >> shift) & 0xFFu) * rest) >> 8)) << shift;
}

// A flat colour's share of each lane, worked out once for a whole triangle.
struct FlatBlend {
  std::uint32_t share = 0;  // the colour's lanes already weighted, side by side
  std::uint32_t rest = 0;
  explicit FlatBlend(std::uint32_t argb) {
    const std::uint32_t a = argb >> 24;
    rest = 255u - a;
    share = (((argb & 0xFFu) * a) >> 8) | ((((argb >> 8) & 0xFFu) * a) >> 8) << 8 |
            ((((argb >> 16) & 0xFFu) * a) >> 8) << 16 | ((a * 255u) >> 8) << 24;
  }
  std::uint32_t Over(std::uint32_t d) const {
    return share + ((((d & 0xFFu) * rest) >> 8) | (((((d >> 8) & 0xFFu) * rest) >> 8) << 8) |
                    (((((d >> 16) & 0xFFu) * rest) >> 8) << 16) | (((((d >> 24) & 0xFFu) * rest) >> 8) << 24));
  }
};

// A run of target pixels under one flat see-through colour.
void BlendRun(std::uint32_t* d, int n, const FlatBlend& over) {
  int i = 0;
#if defined(__SSE2__)
  // Four pixels at a time, each lane widened to 16 bits: the same products, the same cuts.
  const __m128i zero = _mm_setzero_si128();
  const __m128i rest = _mm_set1_epi16(static_cast<short>(over.rest));
  const __m128i share = _mm_set1_epi32(static_cast<int>(over.share));
  for (; i + 4 <= n; i += 4) {
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    const __m128i lo = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), rest), 8);
    const __m128i hi = _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), rest), 8);
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_add_epi8(_mm_packus_epi16(lo, hi), share));
  }
#endif
  for (; i < n; ++i) d[i] = over.Over(d[i]);
}

// A run of source pixels each blended over the target by its own alpha.
void BlendRun(std::uint32_t* d, const std::uint32_t* s, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i alphaMask = _mm_set1_epi32(static_cast<int>(0xFF000000u));
  const __m128i fullAlphaLane = _mm_set_epi16(0xFF, 0, 0, 0, 0xFF, 0, 0, 0);
  const __m128i lanes255 = _mm_set1_epi16(0xFF);
  for (; i + 4 <= n; i += 4) {
    const __m128i source = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
    const __m128i alpha = _mm_and_si128(source, alphaMask);
    const __m128i clear = _mm_cmpeq_epi32(alpha, zero);
    const __m128i solid = _mm_cmpeq_epi32(alpha, alphaMask);
    const int clearBits = _mm_movemask_epi8(clear), solidBits = _mm_movemask_epi8(solid);
    if (clearBits == 0xFFFF) continue;
    if (solidBits == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), source);
      continue;
    }
    const __m128i target = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
    // Each pixel's alpha in all four of its 16-bit lanes.
    const __m128i a32 = _mm_srli_epi32(source, 24);
    const __m128i a16 = _mm_or_si128(a32, _mm_slli_epi32(a32, 16));
    const __m128i aLo = _mm_unpacklo_epi32(a16, a16), aHi = _mm_unpackhi_epi32(a16, a16);
    const __m128i lo = _mm_add_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(source, zero), _mm_or_si128(aLo, fullAlphaLane)), 8),
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpacklo_epi8(target, zero), _mm_xor_si128(aLo, lanes255)), 8));
    const __m128i hi = _mm_add_epi16(
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(source, zero), _mm_or_si128(aHi, fullAlphaLane)), 8),
        _mm_srli_epi16(_mm_mullo_epi16(_mm_unpackhi_epi8(target, zero), _mm_xor_si128(aHi, lanes255)), 8));
    __m128i out = _mm_packus_epi16(lo, hi);
    out = _mm_or_si128(_mm_andnot_si128(_mm_or_si128(clear, solid), out),
                       _mm_or_si128(_mm_and_si128(clear, target), _mm_and_si128(solid, source)));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), out);
  }
#endif
  for (; i < n; ++i) {
    const std::uint32_t p = s[i];
    const std::uint32_t a = p >> 24;
    if (a == 255) d[i] = p;
    else if (a != 0) d[i] = SurfaceRaster::BlendPixel(p, d[i]);
  }
}

// floor(value / divisor) for a value that moves by a fixed amount from row to row, carried as
// quotient and remainder instead of divided again (divisor > 0).
struct FloorWalk {
  long long quotient = 0;
  long long remainder = 0;
  long long stepQuotient = 0;
  long long stepRemainder = 0;
  long long divisor = 1;

  FloorWalk() = default;
  FloorWalk(long long value, long long perRow, long long d) : divisor(d) {
    Split(value, quotient, remainder);
    Split(perRow, stepQuotient, stepRemainder);
  }
  void Next() {
    quotient += stepQuotient;
    remainder += stepRemainder;
    const long long carry = remainder >= divisor ? 1 : 0;
    quotient += carry;
    remainder -= carry * divisor;
  }

 private:
  // A floating division, then put right: exact for every value a view's edges give.
  void Split(long long v, long long& q, long long& r) const {
    q = static_cast<long long>(std::floor(static_cast<double>(v) / static_cast<double>(divisor)));
    r = v - q * divisor;
    while (r < 0) {
      r += divisor;
      --q;
    }
    while (r >= divisor) {
      r -= divisor;
      ++q;
    }
  }
};

SDL_Surface* MakeArgb(int w, int h) { return SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888); }

bool CheckBlend() {
  // Every alpha against every value of every target lane, with the source lanes stirred.
  constexpr int kSide = 256;
  SDL_Surface* source = MakeArgb(kSide, kSide);
  SDL_Surface* target = MakeArgb(kSide, kSide);
  bool same = source && target && !SDL_MUSTLOCK(source) && !SDL_MUSTLOCK(target);
  std::vector<std::uint32_t> before(static_cast<std::size_t>(kSide * kSide));
  if (same) {
    for (std::uint32_t y = 0; y < kSide; ++y) {
      auto* s = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(source->pixels) + y * static_cast<std::uint32_t>(source->pitch));
      auto* d = reinterpret_cast<std::uint32_t*>(static_cast<std::uint8_t*>(target->pixels) + y * static_cast<std::uint32_t>(target->pitch));
      for (std::uint32_t x = 0; x < kSide; ++x) {
        s[x] = y << 24 | ((x * 7u + y * 13u) & 0xFFu) << 16 | ((x * 29u + y) & 0xFFu) << 8 | ((255u - x + y * 3u) & 0xFFu);
        d[x] = ((x * 3u + y * 7u) & 0xFFu) << 24 | x << 16 | ((x * 5u + y) & 0xFFu) << 8 | ((x * 11u + y * 5u) & 0xFFu);
        before[y * kSide + x] = d[x];
      }
    }
    same = SDL_SetSurfaceBlendMode(source, SDL_BLENDMODE_BLEND) == 0 && SDL_BlitSurface(source, nullptr, target, nullptr) == 0;
  }
  for (std::uint32_t y = 0; same && y < kSide; ++y) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) + y * static_cast<std::uint32_t>(source->pitch));
    const auto* d = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(target->pixels) + y * static_cast<std::uint32_t>(target->pitch));
    for (std::uint32_t x = 0; x < kSide && same; ++x) {
      same = SurfaceRaster::BlendPixel(s[x], before[y * kSide + x]) == d[x];
      // A flat colour over the same target, as a see-through triangle is blended.
      const std::uint32_t a = s[x] >> 24;
      if (a != 0 && a != 255) same = same && FlatBlend(s[x]).Over(before[y * kSide + x]) == d[x];
    }
  }
  // The runs, four pixels at a time, against the same blit.
  for (std::uint32_t y = 0; same && y < kSide; ++y) {
    const auto* s = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(source->pixels) + y * static_cast<std::uint32_t>(source->pitch));
    const auto* d = reinterpret_cast<const std::uint32_t*>(static_cast<const std::uint8_t*>(target->pixels) + y * static_cast<std::uint32_t>(target->pitch));
    std::vector<std::uint32_t> row(before.begin() + y * kSide, before.begin() + (y + 1) * kSide);
    BlendRun(row.data(), s, kSide);
    same = std::equal(row.begin(), row.end(), d);
    if (y != 0 && y != 255) {
      row.assign(before.begin() + y * kSide, before.begin() + (y + 1) * kSide);
      BlendRun(row.data(), kSide, FlatBlend(s[0]));
      for (std::uint32_t x = 0; x < kSide && same; ++x) same = row[x] == SurfaceRaster::BlendPixel(s[0], before[y * kSide + x]);
    }
  }
  if (source) SDL_FreeSurface(source);
  if (target) SDL_FreeSurface(target);
  return same;
}

}  // namespace

bool SurfaceRaster::BlendMatchesSdl() {
  static const bool matches = CheckBlend();
  return matches;
}

std::uint32_t SurfaceRaster::BlendPixel(std::uint32_t s, std::uint32_t d) {
  const std::uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  const std::uint32_t rest = 255u - a;
  return Lane(s, d, a, rest, 0) | Lane(s, d, a, rest, 8) | Lane(s, d, a, rest, 16) | Lane(s, d, 255u, rest, 24);
}

SurfaceRaster::SurfaceRaster(SDL_Surface* surface, int clipX, int clipY, int clipW, int clipH)
    : pixels_(static_cast<std::uint8_t*>(surface->pixels)), pitch_(surface->pitch) {
  x0_ = std::max(clipX, 0);
  y0_ = std::max(clipY, 0);
  x1_ = std::min(clipX + clipW, surface->w);
  y1_ = std::min(clipY + clipH, surface->h);
}

std::uint32_t* SurfaceRaster::Row(int y) const {
  return reinterpret_cast<std::uint32_t*>(pixels_ + static_cast<std::ptrdiff_t>(y) * pitch_);
}

void SurfaceRaster::FillTriangle(Corner d0, Corner d1, Corner d2, std::uint32_t argb, bool blend) {
  const int signedArea = Cross(d0, d1, d2.x, d2.y);
  if (signedArea == 0) return;
  const std::uint32_t alpha = argb >> 24;
  if (blend && alpha == 0) return;
  const bool write = !blend || alpha == 255;
  // The renderer's walk box (the corners' box, shifted back to pixels), cut to the clip.
  const int minX = std::min({d0.x, d1.x, d2.x}), maxX = std::max({d0.x, d1.x, d2.x});
  const int minY = std::min({d0.y, d1.y, d2.y}), maxY = std::max({d0.y, d1.y, d2.y});
  int bx = minX >> 1, by = minY >> 1;
  int bw = (maxX - minX) >> 1, bh = (maxY - minY) >> 1;
  const int ex = std::min(bx + bw, x1_), ey = std::min(by + bh, y1_);
  bx = std::max(bx, x0_);
  by = std::max(by, y0_);
  bw = ex - bx;
  bh = ey - by;
  if (bw <= 0 || bh <= 0) return;

  const bool clockwise = signedArea > 0;
  const int flip = clockwise ? 1 : -1;
  const int stepX0 = (d1.y - d2.y) * 2 * flip, stepX1 = (d2.y - d0.y) * 2 * flip, stepX2 = (d0.y - d1.y) * 2 * flip;
  const int stepY0 = (d2.x - d1.x) * 2 * flip, stepY1 = (d0.x - d2.x) * 2 * flip, stepY2 = (d1.x - d0.x) * 2 * flip;
  const int px = bx * 2 + 1, py = by * 2 + 1;
  int row0 = Cross(d1, d2, px, py) * flip, row1 = Cross(d2, d0, px, py) * flip, row2 = Cross(d0, d1, px, py) * flip;
  const int bias0 = TopLeft(d1, d2, clockwise) ? 0 : -1;
  const int bias1 = TopLeft(d2, d0, clockwise) ? 0 : -1;
  const int bias2 = TopLeft(d0, d1, clockwise) ? 0 : -1;
  const FlatBlend over(argb);
  // Each edge test is linear along a row, so the pixels it passes start or end where a
  // division says; that division moves by a fixed step from row to row, so it is carried
  // along instead of done again: the same integers, the same pixels. An edge sloping one way
  // starts each row's run, one sloping the other ends it, and a level one (across the rows)
  // lets whole rows in or not.
  FloorWalk starts[2], ends[2];
  int startCount = 0, endCount = 0;
  int firstRow = 0, endRow = bh;
  const auto addEdge = [&](int row, int bias, int stepX, int stepY) {
    const long long t = static_cast<long long>(row) + bias;  // the test at the box's first pixel
    if (stepX > 0) {
      // The first x with t + x * stepX >= 0: ceil(-t / stepX).
      if (startCount < 2) starts[startCount++] = FloorWalk(-t + stepX - 1, -static_cast<long long>(stepY), stepX);
    } else if (stepX < 0) {
      // One past the last x with t + x * stepX >= 0: floor(t / -stepX) + 1.
      if (endCount < 2) ends[endCount++] = FloorWalk(t, stepY, -stepX);
    } else if (stepY == 0) {
      if (t < 0) endRow = 0;
    } else if (stepY > 0) {
      // Rows from ceil(-t / stepY) on.
      if (t < 0) firstRow = std::max<long long>(firstRow, FloorWalk(-t + stepY - 1, 0, stepY).quotient);
    } else {
      // Rows up to floor(t / -stepY).
      endRow = t < 0 ? 0 : static_cast<int>(std::min<long long>(endRow, FloorWalk(t, 0, -stepY).quotient + 1));
    }
  };
  addEdge(row0, bias0, stepX0, stepY0);
  addEdge(row1, bias1, stepX1, stepY1);
  addEdge(row2, bias2, stepX2, stepY2);
  if (startCount == 0 || endCount == 0 || firstRow >= endRow) return;  // no area: nothing the renderer would fill
  for (int y = 0; y < firstRow; ++y) {
    for (int e = 0; e < startCount; ++e) starts[e].Next();
    for (int e = 0; e < endCount; ++e) ends[e].Next();
  }
  const bool twoStarts = startCount == 2, twoEnds = endCount == 2;
  for (int y = firstRow; y < endRow; ++y) {
    long long from = starts[0].quotient, to = ends[0].quotient + 1;  // [from, to)
    if (twoStarts) from = std::max(from, starts[1].quotient);
    if (twoEnds) to = std::min(to, ends[1].quotient + 1);
    from = std::max<long long>(from, 0);
    to = std::min<long long>(to, bw);
    if (from < to) {
      std::uint32_t* row = Row(by + y) + bx;
      const int first = static_cast<int>(from), end = static_cast<int>(to);
      if (write) {
        std::fill(row + first, row + end, argb);
      } else {
        BlendRun(row + first, end - first, over);
      }
    }
    starts[0].Next();
    if (twoStarts) starts[1].Next();
    ends[0].Next();
    if (twoEnds) ends[1].Next();
  }
}

SurfaceRaster::Runs SurfaceRaster::FindRuns(const std::uint32_t* pixels, int w, int h) {
  Runs out;
  if (w <= 0 || h <= 0 || w > 65535) return out;
  out.rowStart.reserve(static_cast<std::size_t>(h) + 1);
  for (int y = 0; y < h; ++y) {
    out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
    const std::uint32_t* row = pixels + static_cast<std::ptrdiff_t>(y) * w;
    for (int x = 0; x < w;) {
      const std::uint32_t a = row[x] >> 24;
      if (a == 0) {
        ++x;
        continue;
      }
      const bool opaque = a == 255;
      int end = x + 1;
      while (end < w && (row[end] >> 24) != 0 && ((row[end] >> 24) == 255) == opaque) ++end;
      out.runs.push_back({static_cast<std::uint16_t>(x), static_cast<std::uint16_t>(end), opaque});
      x = end;
    }
  }
  out.rowStart.push_back(static_cast<std::uint32_t>(out.runs.size()));
  return out;
}

void SurfaceRaster::CopyRuns(const std::uint32_t* source, int w, const Runs& runs, int x, int y) {
  const int h = static_cast<int>(runs.rowStart.size()) - 1;
  const int firstRow = std::max(0, y0_ - y), endRow = std::min(h, y1_ - y);
  for (int row = firstRow; row < endRow; ++row) {
    const std::uint32_t* s = source + static_cast<std::ptrdiff_t>(row) * w;
    std::uint32_t* d = Row(y + row);
    for (std::uint32_t i = runs.rowStart[static_cast<std::size_t>(row)]; i < runs.rowStart[static_cast<std::size_t>(row) + 1]; ++i) {
      const Runs::Run& run = runs.runs[i];
      const int from = std::max(x + run.from, x0_), to = std::min(x + run.to, x1_);
      if (from >= to) continue;
      if (run.opaque) {
        std::memcpy(d + from, s + (from - x), static_cast<std::size_t>(to - from) * sizeof(std::uint32_t));
      } else {
        BlendRun(d + from, s + (from - x), to - from);
      }
    }
  }
}


namespace {

// A strictly convex polygon's pixels row by row: on each row whose pixel centres it crosses,
// one edge on each side bounds the run. Built once per polygon, walked a row at a time.
class OutlineRows {
 public:
  // False where the outline is not convex (or turns against `clockwise`).
  bool Build(const Corner* p, int n, int bx, int clipTop, int clipBottom, bool clockwise) {
    starts_.clear();
    ends_.clear();
    if (n < 3) return false;
    const int flip = clockwise ? 1 : -1;
    int top = p[0].y, bottom = p[0].y;
    // Corners cut to whole pixels often fall on one another or in line (the slices there have
    // no area and the renderer skips them); one that turns back, or a line that doubles back
    // on itself, makes the slices fold over each other.
    corners_.clear();
    for (int i = 0; i < n; ++i) {
      if (i == 0 || p[i].x != corners_.back().x || p[i].y != corners_.back().y) corners_.push_back(p[i]);
      top = std::min(top, p[i].y);
      bottom = std::max(bottom, p[i].y);
    }
    while (corners_.size() > 1 && corners_.back().x == corners_.front().x && corners_.back().y == corners_.front().y) {
      corners_.pop_back();
    }
    const std::size_t k = corners_.size();
    if (k < 3) return false;
    for (std::size_t i = 0; i < k; ++i) {
      const Corner& a = corners_[i];
      const Corner& b = corners_[(i + 1) % k];
      const Corner& c = corners_[(i + 2) % k];
      const int turn = Cross(a, b, c.x, c.y) * flip;
      if (turn < 0) return false;
      if (turn == 0 && static_cast<long long>(b.x - a.x) * (c.x - b.x) + static_cast<long long>(b.y - a.y) * (c.y - b.y) <= 0) {
        return false;
      }
    }
    // Turning the right way at every corner still allows winding round twice: a convex outline
    // has one top and one bottom, so its edges go down on one side and up on the other once.
    int turns = 0, last = 0;
    for (std::size_t i = 0; i <= k; ++i) {  // once round, and the first edge again to close the count
      const int dy = corners_[(i + 1) % k].y - corners_[i % k].y;
      if (dy == 0) continue;
      const int sign = dy > 0 ? 1 : -1;
      if (last != 0 && sign != last) ++turns;
      last = sign;
    }
    if (turns > 2) return false;
    firstRow_ = std::max(top >> 1, clipTop);
    endRow_ = std::min(bottom >> 1, clipBottom);
    for (int i = 0; i < n; ++i) {
      const Corner& a = p[i];
      const Corner& b = p[(i + 1) % n];
      if (a.y == b.y) continue;  // level: no row's pixel centres lie on it
      Edge e;
      e.firstRow = std::max(std::min(a.y, b.y) >> 1, firstRow_);
      e.endRow = std::min(std::max(a.y, b.y) >> 1, endRow_);
      if (e.firstRow >= e.endRow) continue;
      const int stepX = (a.y - b.y) * 2 * flip, stepY = (b.x - a.x) * 2 * flip;
      const long long t = static_cast<long long>(Cross(a, b, bx * 2 + 1, e.firstRow * 2 + 1)) * flip +
                          (TopLeft(a, b, clockwise) ? 0 : -1);
      if (stepX > 0) {
        e.walk = FloorWalk(-t + stepX - 1, -static_cast<long long>(stepY), stepX);
        starts_.push_back(e);
      } else {
        e.walk = FloorWalk(t, stepY, -stepX);
        ends_.push_back(e);
      }
    }
    const auto byRow = [](const Edge& l, const Edge& r) { return l.firstRow < r.firstRow; };
    std::sort(starts_.begin(), starts_.end(), byRow);
    std::sort(ends_.begin(), ends_.end(), byRow);
    start_ = end_ = 0;
    return true;
  }
  int FirstRow() const { return firstRow_; }
  int EndRow() const { return endRow_; }
  // Row y's run [from, to) relative to the box's left (empty when from >= to); rows go in order.
  void Run(int y, long long& from, long long& to) {
    while (start_ < starts_.size() && starts_[start_].endRow <= y) ++start_;
    while (end_ < ends_.size() && ends_[end_].endRow <= y) ++end_;
    if (start_ >= starts_.size() || end_ >= ends_.size() || starts_[start_].firstRow > y || ends_[end_].firstRow > y) {
      from = 1;
      to = 0;
      return;
    }
    Edge& s = starts_[start_];
    Edge& e = ends_[end_];
    Advance(s, y);
    Advance(e, y);
    from = s.walk.quotient;
    to = e.walk.quotient + 1;
  }

 private:
  struct Edge {
    int firstRow = 0;
    int endRow = 0;
    int atRow = -1;  // the row the walk stands at, once started
    FloorWalk walk;
  };
  static void Advance(Edge& e, int y) {
    if (e.atRow < 0) e.atRow = e.firstRow;
    while (e.atRow < y) {
      e.walk.Next();
      ++e.atRow;
    }
  }
  std::vector<Corner> corners_;
  std::vector<Edge> starts_;
  std::vector<Edge> ends_;
  std::size_t start_ = 0;
  std::size_t end_ = 0;
  int firstRow_ = 0;
  int endRow_ = 0;
};

}  // namespace

bool SurfaceRaster::FillOutline(const Corner* outer, int n, const Corner* inner, int m, std::uint32_t argb, bool blend) {
  if (n < 3) return false;
  long long area = 0;
  for (int i = 0; i < n; ++i) area += static_cast<long long>(outer[i].x) * outer[(i + 1) % n].y - static_cast<long long>(outer[(i + 1) % n].x) * outer[i].y;
  if (area == 0) return false;
  // The renderer's own sense of turning: positive cross products are its "clockwise".
  const bool clockwise = Cross(outer[0], outer[1], outer[2].x, outer[2].y) > 0;
  int minX = outer[0].x, maxX = outer[0].x;
  for (int i = 0; i < n; ++i) {
    minX = std::min(minX, outer[i].x);
    maxX = std::max(maxX, outer[i].x);
  }
  const int bx = std::max(minX >> 1, x0_);
  const int ex = std::min(maxX >> 1, x1_);
  static thread_local OutlineRows outside, hole;
  if (!outside.Build(outer, n, bx, y0_, y1_, clockwise)) return false;
  const bool ring = inner && m > 0;
  if (ring && !hole.Build(inner, m, bx, y0_, y1_, clockwise)) return false;
  const std::uint32_t alpha = argb >> 24;
  if (blend && alpha == 0) return true;
  if (ex <= bx) return true;
  const bool write = !blend || alpha == 255;
  const FlatBlend over(argb);
  const long long width = ex - bx;
  const auto put = [&](std::uint32_t* row, long long from, long long to) {
    from = std::max<long long>(from, 0);
    to = std::min<long long>(to, width);
    if (from >= to) return;
    if (write) std::fill(row + from, row + to, argb);
    else BlendRun(row + from, static_cast<int>(to - from), over);
  };
  for (int y = outside.FirstRow(); y < outside.EndRow(); ++y) {
    long long from = 0, to = 0;
    outside.Run(y, from, to);
    std::uint32_t* row = Row(y) + bx;
    long long holeFrom = 1, holeTo = 0;
    if (ring && y >= hole.FirstRow() && y < hole.EndRow()) hole.Run(y, holeFrom, holeTo);
    if (holeFrom >= holeTo) {
      put(row, from, to);
    } else {
      put(row, from, std::min(to, holeFrom));
      put(row, std::max(from, holeTo), to);
    }
  }
  return true;
}

}  // namespace engine
