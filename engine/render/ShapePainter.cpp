// ShapePainter: a Painter that builds every shape from triangles, under a transform and tint stack.
#include "engine/render/ShapePainter.h"

#include <algorithm>
#include <cmath>

#include "engine/render/Tessellator.h"

namespace engine {

// The bottom entry of each stack is the identity transform and plain white. The pops and
// ResetStacks leave it in place, so back() can be read without an emptiness check.
ShapePainter::ShapePainter() {
  transforms_.push_back(Affine2::Identity());
  tints_.push_back(Color::White());
}

// Each entry already holds the product with those below it, so drawing reads only back() and a pop
// needs no inverse.
void ShapePainter::PushTransform(const Affine2& t) { transforms_.push_back(transforms_.back() * t); }

void ShapePainter::PopTransform() {
  // An unmatched pop is ignored, which keeps the base entry.
  if (transforms_.size() > 1) transforms_.pop_back();
}

void ShapePainter::ResetStacks() {
  transforms_.resize(1);
  tints_.resize(1);
}

void ShapePainter::PushTint(Color tint) { tints_.push_back(tints_.back() * tint); }

void ShapePainter::PopTint() {
  if (tints_.size() > 1) tints_.pop_back();
}

// Leaves vertices_ untouched when it returns false, so it may still hold an earlier shape and the
// caller must not submit it.
bool ShapePainter::Flatten(const std::vector<Vec2>& triangles, Color color) {
  if (triangles.empty()) return false;
  const Color c = color * tints_.back();
  // Tested after the tint is applied, so a shape faded out by its tint costs no transforms and no
  // submit.
  if (c.a <= 0.0f) return false;
  const Affine2& t = transforms_.back();
  vertices_.clear();
  vertices_.reserve(triangles.size());
  for (const Vec2& p : triangles) vertices_.push_back({t.Apply(p), c, {}});
  return true;
}

void ShapePainter::SubmitFlat(const std::vector<Vec2>& triangles, Color color, bool round) {
  if (!Flatten(triangles, color)) return;
  // Only disc or ring triangles may take this path, as SubmitRound relies on no two of them making
  // a rectangle.
  if (round) SubmitRound(vertices_.data(), static_cast<int>(vertices_.size()));
  else Submit(vertices_.data(), static_cast<int>(vertices_.size()), nullptr);
}

void ShapePainter::SubmitOutlinedFlat(const std::vector<Vec2>& triangles, const std::vector<Vec2>& outer,
                                      const std::vector<Vec2>& inner, Color color) {
  // The rims go through the same transform as the triangles, so the two still match point for
  // point in the backend.
  if (!Flatten(triangles, color)) return;
  const Affine2& t = transforms_.back();
  // Separate buffers are needed because the callers pass outer_ and inner_ themselves, which are
  // still being read below.
  outerOut_.clear();
  innerOut_.clear();
  for (const Vec2& p : outer) outerOut_.push_back(t.Apply(p));
  for (const Vec2& p : inner) innerOut_.push_back(t.Apply(p));
  SubmitOutlined(vertices_.data(), static_cast<int>(vertices_.size()), outerOut_, innerOut_);
}

void ShapePainter::FillRect(const PixelRect& r, Color color) {
  // Written as a negated comparison so that a NaN size is rejected along with zero and negative
  // ones.
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  // Two triangles sharing the diagonal from (x, y): a 10 by 4 rectangle at the origin gives (0,0)
  // (10,0) (10,4) and (0,0) (10,4) (0,4).
  scratch_.assign({{r.x, r.y}, {r.x + r.w, r.y}, {r.x + r.w, r.y + r.h},
                   {r.x, r.y}, {r.x + r.w, r.y + r.h}, {r.x, r.y + r.h}});
  SubmitFlat(scratch_, color);
}

void ShapePainter::FillRoundedRect(const PixelRect& r, float radius, Color color) {
  if (radius <= 0.0f) {
    FillRect(r, color);
    return;
  }
  // A corner is a quarter of a circle, so it gets a quarter of the count, by integer division: 30
  // segments give 7. The floor of 2 keeps tiny corners from becoming a single cut.
  const int corner = std::max(2, Tessellator::SegmentsFor(radius * Scale()) / 4);
  // Bands and corner fans rather than one fan from the centre: the same pixels, and a software
  // rasteriser no longer walks the whole shape's box once per corner triangle.
  scratch_.clear();
  Tessellator::RoundedRect(scratch_, r.x, r.y, r.w, r.h, radius, corner);
  SubmitFlat(scratch_, color);
}

void ShapePainter::StrokeRoundedRect(const PixelRect& r, float radius, float width, Color color) {
  if (!(width > 0.0f)) return;
  // The radius is raised to at least 1 only for choosing the count; the outline below still uses
  // the real one.
  const int corner = std::max(2, Tessellator::SegmentsFor(std::max(radius, 1.0f) * Scale()) / 4);
  const std::vector<Vec2> outline = Tessellator::RoundedRectOutline(r.x, r.y, r.w, r.h, radius, corner);
  scratch_.clear();
  Tessellator::Polyline(scratch_, outline, width, true, Tessellator::SegmentsFor(width * 0.5f * Scale()));
  SubmitFlat(scratch_, color);
}

// Goes to Submit itself because SubmitFlat carries a single colour, while here the upper and lower
// corners differ.
void ShapePainter::FillGradient(const PixelRect& r, Color top, Color bottom) {
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  const Affine2& t = transforms_.back();
  const Color tint = tints_.back();
  const Color ct = top * tint, cb = bottom * tint;
  const PaintVertex a{t.Apply({r.x, r.y}), ct, {}}, b{t.Apply({r.x + r.w, r.y}), ct, {}};
  const PaintVertex c{t.Apply({r.x + r.w, r.y + r.h}), cb, {}}, d{t.Apply({r.x, r.y + r.h}), cb, {}};
  vertices_.assign({a, b, c, a, c, d});
  Submit(vertices_.data(), 6, nullptr);
}

void ShapePainter::FillCircle(Vec2 center, float radius, Color color) {
  outer_.clear();
  // Left empty on purpose: an empty inner rim is what marks a disc rather than a ring, and an
  // earlier StrokeCircle may have filled it.
  inner_.clear();
  Tessellator::CircleRim(outer_, center, radius, Tessellator::SegmentsFor(radius * Scale()));
  scratch_.clear();
  Tessellator::Slices(scratch_, outer_);
  SubmitOutlinedFlat(scratch_, outer_, inner_, color);
}

void ShapePainter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
  outer_.clear();
  inner_.clear();
  // The count is taken at radius + width: radius 20 and width 4 at scale 2 ask for the segments of
  // a 48 pixel radius.
  Tessellator::RingRims(inner_, outer_, center, radius, width, Tessellator::SegmentsFor((radius + width) * Scale()));
  scratch_.clear();
  Tessellator::RingBetween(scratch_, inner_, outer_);
  SubmitOutlinedFlat(scratch_, outer_, inner_, color);
}

void ShapePainter::FillPie(Vec2 center, float radius, float startDeg, float sweepDeg, Color color) {
  scratch_.clear();
  // The count comes from the radius alone; the sweep is left to the tessellator.
  Tessellator::Pie(scratch_, center, radius, startDeg, sweepDeg, Tessellator::SegmentsFor(radius * Scale()));
  SubmitFlat(scratch_, color);
}

void ShapePainter::FillPolygon(const std::vector<Vec2>& points, Color color) {
  scratch_.clear();
  Tessellator::Polygon(scratch_, points);
  SubmitFlat(scratch_, color);
}

void ShapePainter::StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  scratch_.clear();
  Tessellator::Polyline(scratch_, points, width, closed, Tessellator::SegmentsFor(width * 0.5f * Scale()));
  SubmitFlat(scratch_, color);
}

void ShapePainter::FillTriangles(const std::vector<PaintVertex>& vertices) {
  // Leftover vertices that make no whole triangle are dropped: 8 vertices draw 6, and fewer than 3
  // draw nothing.
  const std::size_t count = vertices.size() - vertices.size() % 3;
  if (count == 0) return;
  const Affine2& t = transforms_.back();
  const Color tint = tints_.back();
  vertices_.clear();
  vertices_.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    vertices_.push_back({t.Apply(vertices[i].position), vertices[i].color * tint, vertices[i].uv});
  }
  Submit(vertices_.data(), static_cast<int>(count), nullptr);
}

}  // namespace engine
