// RecordingPainter: a Painter for UI tests that keeps every call in order instead of drawing.
#pragma once

#include <string>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/render/Sprite.h"

namespace engine::testing {

// One flat record serves every kind of call, and fields a call does not fill keep their defaults,
// so read kind first. The recorder fills it by position, in the order kind, rect, color, points,
// text, style; the three floats come last so those lists can leave them out.
struct PaintCall {
  std::string kind;
  PixelRect rect;
  Color color;
  // Circles and pies keep their centre here as a single point and leave rect empty.
  std::vector<Vec2> points;
  std::string text;
  TextStyle style;
  float radius = 0.0f;
  float start = 0.0f;
  float sweep = 0.0f;
};

class RecordingPainter final : public Painter {
 public:
  explicit RecordingPainter(Vec2 viewSize) : viewSize_(viewSize) {}
  std::vector<PaintCall> calls;

  Vec2 ViewSize() const override { return viewSize_; }
  void FillRect(const PixelRect& r, Color c) override { calls.push_back({"FillRect", r, c, {}, {}, {}}); }
  void FillRoundedRect(const PixelRect& r, float radius, Color c) override {
    PaintCall call{"FillRoundedRect", r, c, {}, {}, {}};
    call.radius = radius;
    calls.push_back(call);
  }
  // Neither float is kept, so radius stays 0 in the record, unlike for FillRoundedRect.
  void StrokeRoundedRect(const PixelRect& r, float, float, Color c) override {
    calls.push_back({"StrokeRoundedRect", r, c, {}, {}, {}});
  }
  // Only the top colour is recorded; a test cannot see the bottom one.
  void FillGradient(const PixelRect& r, Color top, Color) override {
    calls.push_back({"FillGradient", r, top, {}, {}, {}});
  }
  void FillCircle(Vec2 center, float radius, Color c) override {
    PaintCall call{"FillCircle", {}, c, {center}, {}, {}};
    call.radius = radius;
    calls.push_back(call);
  }
  void StrokeCircle(Vec2 center, float radius, float, Color c) override {
    PaintCall call{"StrokeCircle", {}, c, {center}, {}, {}};
    call.radius = radius;
    calls.push_back(call);
  }
  void FillPie(Vec2 center, float radius, float start, float sweep, Color c) override {
    PaintCall call{"FillPie", {}, c, {center}, {}, {}};
    call.radius = radius;
    call.start = start;
    call.sweep = sweep;
    calls.push_back(call);
  }
  void FillPolygon(const std::vector<Vec2>& points, Color c) override {
    calls.push_back({"FillPolygon", {}, c, points, {}, {}});
  }
  void StrokePolyline(const std::vector<Vec2>& points, float, Color c, bool) override {
    calls.push_back({"StrokePolyline", {}, c, points, {}, {}});
  }
  // The vertices are dropped: the record shows only that the call came, and where in the order.
  void FillTriangles(const std::vector<PaintVertex>&) override { calls.push_back({"FillTriangles", {}, {}, {}, {}, {}}); }
  void DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) override {
    // The text is copied because a string_view does not own its characters, while the record
    // outlives the call.
    calls.push_back({"DrawText", box, style.color, {}, std::string(text), style});
  }
  // Font-free metrics: half of sizePx per byte on a single line, so 4 bytes at 20 px measure 40 x
  // 20. Measuring adds nothing to calls.
  Vec2 MeasureText(std::string_view text, const TextStyle& style, float) override {
    return {static_cast<float>(text.size()) * style.sizePx * 0.5f, style.sizePx};
  }
  // Clips are recorded, not applied, and count towards calls.size().
  void PushClip(const PixelRect& r) override { calls.push_back({"PushClip", r, {}, {}, {}, {}}); }
  void PopClip() override { calls.push_back({"PopClip", {}, {}, {}, {}, {}}); }

 private:
  Vec2 viewSize_;
};

/// A sprite that draws one recognisable rectangle.
class MarkerSprite final : public Sprite {
 public:
  const std::string& Name() const override { return name_; }
  float Aspect() const override { return 2.0f; }
  // Through a RecordingPainter this leaves one FillGradient entry holding rect and tint.
  void Draw(Painter& painter, const PixelRect& rect, Color tint) const override {
    painter.FillGradient(rect, tint, tint);
  }

 private:
  std::string name_ = "marker";
};

}  // namespace engine::testing
