// ShapePainter: a Painter that builds every shape from triangles, under a transform and tint stack.
#pragma once

#include <span>
#include <vector>

#include "engine/render/Affine2.h"
#include "engine/render/Painter.h"

struct SDL_Texture;

namespace engine {

/// Implements the shape calls of Painter by tessellating them; a backend supplies Submit and
/// the text and clip calls. Everything drawn goes through the current transform (coordinates,
/// widths and radii scale with it) and is multiplied by the current tint, which lets a sprite
/// draw its natural frame into any rectangle, rotated for the world, and fade as a whole.
class ShapePainter : public Painter {
 public:
  void FillRect(const PixelRect& rect, Color color) override;
  void FillRoundedRect(const PixelRect& rect, float radius, Color color) override;
  void StrokeRoundedRect(const PixelRect& rect, float radius, float width, Color color) override;
  void FillGradient(const PixelRect& rect, Color top, Color bottom) override;
  void FillCircle(Vec2 center, float radius, Color color) override;
  void StrokeCircle(Vec2 center, float radius, float width, Color color) override;
  void FillPie(Vec2 center, float radius, float startDeg, float sweepDeg, Color color) override;
  void FillPolygon(const std::vector<Vec2>& points, Color color) override;
  void StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed = false) override;
  void FillTriangles(const std::vector<PaintVertex>& vertices) override;

  /// Later drawing goes through `t` after the current transform.
  void PushTransform(const Affine2& t);
  void PopTransform();
  const Affine2& CurrentTransform() const { return transforms_.back(); }
  /// Later colours are multiplied by `tint` too.
  void PushTint(Color tint);
  void PopTint();
  Color CurrentTint() const { return tints_.back(); }
  /// Back to no transform and no tint (between layers, so one that forgot a Pop cannot leak).
  void ResetStacks();

  /// Draws already-transformed triangles in output coordinates of the view: a backend hook,
  /// public so world renderers can hand over projected geometry in one batch. `texture` may be
  /// nullptr.
  virtual void Submit(const PaintVertex* vertices, int count, SDL_Texture* texture) = 0;
  /// Like Submit for one flat colour whose triangles come from a disc or ring (never two that
  /// make a rectangle): a backend may draw those its own cheaper way, pixel for pixel the same.
  virtual void SubmitRound(const PaintVertex* vertices, int count) { Submit(vertices, count, nullptr); }
  /// SubmitRound for a disc's triangles, the slices of the convex polygon `outer`, or a ring's,
  /// joining `inner` to `outer` point by point (`inner` empty for a disc); the outlines are in
  /// the same output coordinates, point for point those of the triangles' corners. A backend
  /// may fill the outline instead of the triangles where that leaves the same pixels.
  virtual void SubmitOutlined(const PaintVertex* vertices, int count, std::span<const Vec2> outer,
                              std::span<const Vec2> inner) {
    (void)outer;
    (void)inner;
    SubmitRound(vertices, count);
  }

 protected:
  ShapePainter();
  /// Triangles in local coordinates, one colour, through the transform and tint.
  void SubmitFlat(const std::vector<Vec2>& triangles, Color color, bool round = false);
  /// The triangles through the transform, in one colour with the tint, into vertices_; false
  /// when there is nothing to draw.
  bool Flatten(const std::vector<Vec2>& triangles, Color color);
  /// A disc (no inner rim) or ring from its triangles and rims in local coordinates.
  void SubmitOutlinedFlat(const std::vector<Vec2>& triangles, const std::vector<Vec2>& outer,
                          const std::vector<Vec2>& inner, Color color);
  /// Pixel scale of the current transform, for choosing segment counts.
  float Scale() const { return CurrentTransform().UniformScale(); }

 private:
  std::vector<Affine2> transforms_;
  std::vector<Color> tints_;
  std::vector<Vec2> scratch_;
  std::vector<PaintVertex> vertices_;
  std::vector<Vec2> outer_;  // a disc's or ring's rims, local, then through the transform
  std::vector<Vec2> inner_;
  std::vector<Vec2> outerOut_;
  std::vector<Vec2> innerOut_;
};

}  // namespace engine
