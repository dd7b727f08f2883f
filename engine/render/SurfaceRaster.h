// SurfaceRaster: draws flat triangles and pixel copies straight into a software target's pixels, the way SDL's software renderer would.
#pragma once

#include <cstdint>
#include <vector>

struct SDL_Surface;

namespace engine {

/// SDL's software renderer fills a see-through triangle by allocating a scratch surface of its
/// box, filling it and blending it in; it walks every pixel of the box even when the triangle is
/// a thin sliver; each copy of a texture goes through a blit set up afresh. Over a target whose
/// pixels are ours, the same pixels are written here directly: a triangle's pixels found by the
/// renderer's own rule (corners cut to whole pixels, pixel centres inside, the top-left rule on
/// shared edges), each row's run found by division instead of a test per pixel, and blended by
/// the blitter's own arithmetic. Whether that arithmetic is the blitter's on this machine is
/// checked once against SDL itself (BlendMatchesSdl); where it is not, only opaque writes are
/// done here.
///
/// The surface must be 32-bit ARGB and need no locking. Coordinates are in target pixels;
/// every write stays inside the clip box.
class SurfaceRaster {
 public:
  /// A triangle corner as the software renderer keeps it: a whole pixel, doubled, so that pixel
  /// centres fall on odd numbers.
  struct Corner {
    int x = 0;
    int y = 0;
  };
  /// Corners this far from the origin (in pixels) keep the renderer's integer edge tests within
  /// range; farther ones are left to the renderer.
  static constexpr float kFarthest = 8000.0f;

  /// Whether `BlendPixel` gives exactly what SDL's blit gives for a source pixel with alpha over
  /// this format, on this machine (SDL picks its blitter by processor). Checked on first call.
  static bool BlendMatchesSdl();
  /// One pixel of `source` (straight alpha) blended over `target`, by that blitter's arithmetic.
  static std::uint32_t BlendPixel(std::uint32_t source, std::uint32_t target);

  /// A picture's pixels that are not clear, row by row: runs of opaque ones (copied as they
  /// are) and of see-through ones (blended), so that a copy skips the clear ones unread.
  struct Runs {
    struct Run {
      std::uint16_t from = 0;
      std::uint16_t to = 0;  ///< one past the last
      bool opaque = false;
    };
    std::vector<Run> runs;
    std::vector<std::uint32_t> rowStart;  ///< row y's runs are [rowStart[y], rowStart[y + 1])
  };
  /// The runs of a w × h picture (rows of w pixels); none for a picture wider than 65535.
  static Runs FindRuns(const std::uint32_t* pixels, int w, int h);

  /// Draws into `surface`, inside `clip` (x, y, w, h; cut to the surface).
  SurfaceRaster(SDL_Surface* surface, int clipX, int clipY, int clipW, int clipH);

  /// One triangle of colour `argb`: written as it is when `blend` is false or the colour is
  /// opaque, blended when see-through, nothing when clear and blended.
  void FillTriangle(Corner a, Corner b, Corner c, std::uint32_t argb, bool blend);
  /// The pixels a proper triangulation of `outer` would get, less those of `inner` when given
  /// (a ring's triangles between the two): each outline a strictly convex polygon, both turning
  /// the same way, corners as for FillTriangle. A triangle's pixels do not depend on the order
  /// of its corners, shared edges go to one side only, so triangles that tile a polygon leave
  /// exactly the polygon's own pixels, with the rule on its outline. False, and nothing drawn,
  /// where an outline is not strictly convex (corners cut to whole pixels can make it so): the
  /// triangles must then be drawn one by one. Whether the triangles do tile the outline is the
  /// caller's to know.
  bool FillOutline(const Corner* outer, int n, const Corner* inner, int m, std::uint32_t argb, bool blend);
  /// A whole picture (rows of `w` pixels) with its runs, its top left at (x, y): each pixel
  /// written as it is where opaque, blended by its own alpha where see-through, and the clear
  /// ones left untouched, as the renderer's blended copy leaves them.
  void CopyRuns(const std::uint32_t* source, int w, const Runs& runs, int x, int y);

 private:
  std::uint32_t* Row(int y) const;
  std::uint8_t* pixels_ = nullptr;
  int pitch_ = 0;
  int x0_ = 0;
  int y0_ = 0;
  int x1_ = 0;
  int y1_ = 0;
};

}  // namespace engine
