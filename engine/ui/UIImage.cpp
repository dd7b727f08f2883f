// UIImage: painting shapes and sprites, whole or partly filled.
#include "engine/ui/UIImage.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/UIFillGeometry.h"

namespace engine {
namespace {

// `aspect` is width over height. A 200 x 100 rectangle with aspect 1 gives 100 x 100, moved 50
// right. The early return keeps empty rectangles and non-positive aspects out of the divisions.
PixelRect FitAspect(const PixelRect& rect, float aspect) {
  if (aspect <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f) return rect;
  PixelRect fit = rect;
  if (rect.w / rect.h > aspect) {
    fit.w = rect.h * aspect;
    fit.x += (rect.w - fit.w) * 0.5f;
  } else {
    fit.h = rect.w / aspect;
    fit.y += (rect.h - fit.h) * 0.5f;
  }
  return fit;
}

// Half a pixel of tolerance, so rounding in a scaled layout does not push a round shape onto the
// polygon path.
bool IsCircle(const PixelRect& rect) { return std::fabs(rect.w - rect.h) < 0.5f; }

}  // namespace

void UIImage::SetFillAmount(float amount) {
  // std::clamp would let NaN through, so it is caught first. Infinity also becomes 0, not 1.
  fillAmount_ = std::isfinite(amount) ? std::clamp(amount, 0.0f, 1.0f) : 0.0f;
}

void UIImage::PaintIn(Painter& painter, const UIPaintArgs& args) {
  const Color color = DrawColor(args.alpha);
  if (color.a <= 0.0f || args.rect.w <= 0.0f || args.rect.h <= 0.0f) return;
  // A full radial fill comes here too, so its sprite is drawn at 1; PaintRadial only sees amounts
  // strictly between 0 and 1.
  if (fillMethod_ == FillMethod::NONE || fillAmount_ >= 1.0f) {
    PaintWhole(painter, args.rect, color, args.scale);
    return;
  }
  if (fillAmount_ <= 0.0f) return;
  if (fillMethod_ == FillMethod::HORIZONTAL) {
    // The image is painted at its full rectangle under a clip, so the fill uncovers it instead of
    // squeezing it. The clip must be popped before returning, or it would cut later painting.
    painter.PushClip(UIFillGeometry::Horizontal(args.rect, fillAmount_, fillFromRight_));
    PaintWhole(painter, args.rect, color, args.scale);
    painter.PopClip();
    return;
  }
  PaintRadial(painter, args.rect, color, args.scale);
}

void UIImage::PaintWhole(Painter& painter, const PixelRect& rect, Color color, float scale) const {
  if (sprite_) {
    sprite_->Draw(painter, preserveAspect_ ? FitAspect(rect, sprite_->Aspect()) : rect, color);
    return;
  }
  const Vec2 center{rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f};
  switch (shape_) {
    case Shape::RECT:
      if (cornerRadius_ > 0.0f) {
        // Radius capped at half the shorter side: 40 at scale 2 is 80, which a 200 x 100 rectangle
        // reduces to 50.
        painter.FillRoundedRect(rect, std::min(cornerRadius_ * scale, std::min(rect.w, rect.h) * 0.5f), color);
      } else {
        painter.FillRect(rect, color);
      }
      return;
    case Shape::ELLIPSE:
      if (IsCircle(rect)) painter.FillCircle(center, rect.w * 0.5f, color);
      else painter.FillPolygon(UIFillGeometry::RadialEllipse(rect, 1.0f), color);
      return;
    case Shape::RING: {
      // The cap keeps the inset sizes below from going negative.
      const float band = std::min(ringWidth_ * scale, std::min(rect.w, rect.h) * 0.5f);
      if (IsCircle(rect)) {
        // Pulled in by half the band so the stroke's outer edge meets the rectangle: width 100
        // with band 12 gives radius 44, covering 38 to 50.
        painter.StrokeCircle(center, rect.w * 0.5f - band * 0.5f, band, color);
      } else {
        const PixelRect mid{rect.x + band * 0.5f, rect.y + band * 0.5f, rect.w - band, rect.h - band};
        std::vector<Vec2> loop = UIFillGeometry::RadialEllipse(mid, 1.0f);
        painter.StrokePolyline(loop, band, color, true);
      }
      return;
    }
  }
}

void UIImage::PaintRadial(Painter& painter, const PixelRect& rect, Color color, float scale) const {
  switch (shape_) {
    case Shape::RECT:
      painter.FillPolygon(UIFillGeometry::RadialRect(rect, fillAmount_, fillClockwise_), color);
      return;
    case Shape::ELLIPSE:
      if (IsCircle(rect)) {
        const float sweep = 360.0f * fillAmount_;
        // The sweep stays positive and the start moves instead: a counter-clockwise quarter runs
        // from -90 to 0, so both directions share the edge at 0.
        painter.FillPie({rect.x + rect.w * 0.5f, rect.y + rect.h * 0.5f}, rect.w * 0.5f,
                        fillClockwise_ ? 0.0f : -sweep, sweep, color);
      } else {
        painter.FillPolygon(UIFillGeometry::RadialEllipse(rect, fillAmount_, fillClockwise_), color);
      }
      return;
    case Shape::RING:
      painter.FillPolygon(UIFillGeometry::RadialRing(rect, ringWidth_ * scale, fillAmount_, fillClockwise_), color);
      return;
  }
}

}  // namespace engine
