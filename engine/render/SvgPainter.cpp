// SvgPainter: shape calls written as SVG elements, with numbers rounded to a hundredth of a pixel.
#include "engine/render/SvgPainter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine {
namespace {

// Builds an SVG document as text: each drawing call that isn't skipped appends to one string of
// elements in call order, so later shapes paint over earlier ones. Gradients and clip paths go to
// a second string of definitions, which the elements name by id. Shape calls take their colour
// through the current tint and carry the current transform as an attribute, both read at the
// moment of the call. Pushed clips open groups that must be popped in turn; Document() joins the
// two strings and closes whatever groups remain open.
constexpr float kPi = 3.14159265358979323846f;

// "12.5", "3", "-0.25": two decimals at most, no trailing zeros.
std::string Num(float value) {
  // SVG has no way to write infinity or NaN as a number, so such values become 0.
  if (!std::isfinite(value)) value = 0.0f;
  char text[32];
  std::snprintf(text, sizeof text, "%.2f", static_cast<double>(value));
  // The text still has its decimal point here, so stripping zeros stops there: 100 goes "100.00",
  // "100.", "100" and keeps its own zeros.
  std::string s = text;
  while (!s.empty() && s.back() == '0') s.pop_back();
  if (!s.empty() && s.back() == '.') s.pop_back();
  // A tiny negative such as -0.001 prints as "-0.00" and is stripped to "-0", which is written as
  // plain 0.
  if (s == "-0" || s.empty()) s = "0";
  return s;
}

// "0.35": three significant places are finer than any eye can tell.
std::string Opacity(float alpha) {
  char text[16];
  std::snprintf(text, sizeof text, "%.3g", static_cast<double>(std::clamp(alpha, 0.0f, 1.0f)));
  return text;
}

// Alpha is left out, since callers write it as a separate opacity. Clamping keeps each channel to
// two digits, so '#', six digits and the terminator fill the eight bytes exactly; 0.5 becomes
// 127.5, rounded to 128, or "80".
std::string Hex(Color c) {
  const auto byte = [](float v) { return static_cast<int>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", byte(c.r), byte(c.g), byte(c.b));
  return text;
}

// Gives the "x,y x,y" list of a points attribute, for example "0,0 10,0 5,8".
std::string Points(const std::vector<Vec2>& points) {
  std::string s;
  for (const Vec2& p : points) {
    if (!s.empty()) s += ' ';
    s += Num(p.x) + "," + Num(p.y);
  }
  return s;
}

// Works in one pass over the input, so the ampersands it inserts are not escaped again. The double
// quote matters because the result also goes inside attributes; all other bytes, UTF-8 sequences
// included, pass through unchanged.
std::string Escaped(std::string_view text) {
  std::string s;
  for (const char ch : text) {
    switch (ch) {
      case '&': s += "&amp;"; break;
      case '<': s += "&lt;"; break;
      case '>': s += "&gt;"; break;
      case '"': s += "&quot;"; break;
      default: s += ch; break;
    }
  }
  return s;
}

// The point at `deg` clockwise from up on a y-down screen, as the Painter's pies measure.
Vec2 OnCircle(Vec2 center, float radius, float deg) {
  // With y growing downward, 0 degrees gives (x, y - radius) and 90 gives (x + radius, y).
  const float a = deg * kPi / 180.0f;
  return {center.x + radius * std::sin(a), center.y - radius * std::cos(a)};
}

}  // namespace

SvgPainter::SvgPainter(Vec2 size) : size_(size) {}

// The painter lives only for this call. White is passed as the colour so that the sprite's own
// colours are kept.
std::string SvgPainter::Render(const Sprite& sprite, Vec2 size) {
  SvgPainter painter(size);
  sprite.Draw(painter, {0, 0, size.x, size.y}, Color::White());
  return painter.Document();
}

std::string SvgPainter::Document() const {
  std::string doc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
                    Num(size_.x) + "\" height=\"" + Num(size_.y) + "\" viewBox=\"0 0 " + Num(size_.x) + " " +
                    Num(size_.y) + "\">\n";
  if (!defs_.empty()) doc += "<defs>\n" + defs_ + "</defs>\n";
  doc += body_;
  // The missing closing tags go on the returned copy only, so drawing can continue afterwards and
  // the document can be asked for again.
  for (int i = 0; i < openClips_; ++i) doc += "</g>\n";
  doc += "</svg>\n";
  return doc;
}

std::string SvgPainter::Paint(const char* attribute, Color color) const {
  // The tint can change the alpha too, so both tests below look at the tinted colour. The result
  // starts with a space because callers append it straight after a closing quote.
  const Color c = color * CurrentTint();
  if (c.a <= 0.0f) return std::string(" ") + attribute + "=\"none\"";
  std::string s = std::string(" ") + attribute + "=\"" + Hex(c) + "\"";
  if (c.a < 1.0f) s += std::string(" ") + attribute + "-opacity=\"" + Opacity(c.a) + "\"";
  return s;
}

std::string SvgPainter::Transform() const {
  const Affine2& t = CurrentTransform();
  // Exact comparison is enough: a near-identity matrix is merely written out in full.
  if (t.a == 1.0f && t.b == 0.0f && t.c == 0.0f && t.d == 1.0f && t.tx == 0.0f && t.ty == 0.0f) return {};
  // Scales are kept to more places than positions: a small scale rounded to 0.01 would move
  // far-off shapes by whole pixels.
  char text[160];
  std::snprintf(text, sizeof text, " transform=\"matrix(%.5g %.5g %.5g %.5g %.5g %.5g)\"", static_cast<double>(t.a),
                static_cast<double>(t.b), static_cast<double>(t.c), static_cast<double>(t.d),
                static_cast<double>(t.tx), static_cast<double>(t.ty));
  return text;
}

void SvgPainter::Element(const std::string& text) { body_ += text + "\n"; }

void SvgPainter::FillRect(const PixelRect& r, Color color) {
  // Written as a negated "greater than" so that NaN sizes are turned away along with zero and
  // negative ones.
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  Element("<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.w) + "\" height=\"" + Num(r.h) +
          "\"" + Paint("fill", color) + Transform() + "/>");
}

void SvgPainter::FillRoundedRect(const PixelRect& r, float radius, Color color) {
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  // The radius is capped at half the shorter side: a 100 by 20 rectangle asked for 30 gets 10. The
  // size check above keeps the upper bound from dropping below zero, as std::clamp needs. With
  // only rx given, SVG uses the same value for ry.
  const float rx = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  Element("<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.w) + "\" height=\"" + Num(r.h) +
          "\" rx=\"" + Num(rx) + "\"" + Paint("fill", color) + Transform() + "/>");
}

void SvgPainter::StrokeRoundedRect(const PixelRect& r, float radius, float width, Color color) {
  if (!(width > 0.0f)) return;
  const float rx = std::clamp(radius, 0.0f, std::min(r.w, r.h) * 0.5f);
  // SVG fills shapes black by default, so an outline has to say fill="none". The stroke is centred
  // on the edge: a width of 4 reaches 2 pixels to either side.
  Element("<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.w) + "\" height=\"" + Num(r.h) +
          "\" rx=\"" + Num(rx) + "\" fill=\"none\"" + Paint("stroke", color) + " stroke-width=\"" + Num(width) +
          "\"" + Transform() + "/>");
}

void SvgPainter::FillGradient(const PixelRect& r, Color top, Color bottom) {
  if (!(r.w > 0.0f) || !(r.h > 0.0f)) return;
  // The counter is shared with PushClip and never goes back, so no two definitions in a document
  // have the same id.
  const std::string id = "g" + std::to_string(nextId_++);
  const auto stop = [this](const char* offset, Color c) {
    const Color t = c * CurrentTint();
    return "<stop offset=\"" + std::string(offset) + "\" stop-color=\"" + Hex(t) + "\" stop-opacity=\"" +
           Opacity(t.a) + "\"/>";
  };
  // The coordinates are fractions of the filled shape's own box, SVG's default for gradients, so 0
  // to 1 runs from the top edge to the bottom whatever the rectangle's size.
  defs_ += "<linearGradient id=\"" + id + "\" x1=\"0\" y1=\"0\" x2=\"0\" y2=\"1\">" + stop("0", top) +
           stop("1", bottom) + "</linearGradient>\n";
  Element("<rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" + Num(r.w) + "\" height=\"" + Num(r.h) +
          "\" fill=\"url(#" + id + ")\"" + Transform() + "/>");
}

void SvgPainter::FillCircle(Vec2 center, float radius, Color color) {
  if (!(radius > 0.0f)) return;
  Element("<circle cx=\"" + Num(center.x) + "\" cy=\"" + Num(center.y) + "\" r=\"" + Num(radius) + "\"" +
          Paint("fill", color) + Transform() + "/>");
}

void SvgPainter::StrokeCircle(Vec2 center, float radius, float width, Color color) {
  if (!(radius > 0.0f) || !(width > 0.0f)) return;
  Element("<circle cx=\"" + Num(center.x) + "\" cy=\"" + Num(center.y) + "\" r=\"" + Num(radius) +
          "\" fill=\"none\"" + Paint("stroke", color) + " stroke-width=\"" + Num(width) + "\"" + Transform() + "/>");
}

void SvgPainter::FillPie(Vec2 center, float radius, float startDeg, float sweepDeg, Color color) {
  if (!(radius > 0.0f) || sweepDeg == 0.0f || !std::isfinite(sweepDeg)) return;
  // A full turn would start and end its arc on the same point, and SVG leaves out such an arc, so
  // it is drawn as a circle.
  if (std::fabs(sweepDeg) >= 360.0f) {
    FillCircle(center, radius, color);
    return;
  }
  const Vec2 from = OnCircle(center, radius, startDeg);
  const Vec2 to = OnCircle(center, radius, startDeg + sweepDeg);
  // Two arcs of one radius join the same end points in a given direction's terms, and this flag
  // picks the longer. Centre (50, 50), radius 40, start 0 and sweep 90 give "M50,50 L50,10 A40,40
  // 0 0 1 90,50 Z"; a sweep of 270 sets the flag and ends at (10, 50).
  const bool large = std::fabs(sweepDeg) > 180.0f;
  const bool clockwise = sweepDeg > 0.0f;  // SVG's sweep flag 1 turns clockwise on a y-down screen
  Element("<path d=\"M" + Num(center.x) + "," + Num(center.y) + " L" + Num(from.x) + "," + Num(from.y) + " A" +
          Num(radius) + "," + Num(radius) + " 0 " + (large ? "1" : "0") + " " + (clockwise ? "1" : "0") + " " +
          Num(to.x) + "," + Num(to.y) + " Z\"" + Paint("fill", color) + Transform() + "/>");
}

void SvgPainter::FillPolygon(const std::vector<Vec2>& points, Color color) {
  if (points.size() < 3) return;
  Element("<polygon points=\"" + Points(points) + "\"" + Paint("fill", color) + Transform() + "/>");
}

void SvgPainter::StrokePolyline(const std::vector<Vec2>& points, float width, Color color, bool closed) {
  if (points.size() < 2 || !(width > 0.0f)) return;
  // A polygon joins its last point back to the first by itself, while a polyline stays open with
  // round caps.
  Element(std::string(closed ? "<polygon" : "<polyline") + " points=\"" + Points(points) + "\" fill=\"none\"" +
          Paint("stroke", color) + " stroke-width=\"" + Num(width) +
          "\" stroke-linejoin=\"round\" stroke-linecap=\"round\"" + Transform() + "/>");
}

void SvgPainter::DrawText(std::string_view text, const PixelRect& box, const TextStyle& style) {
  if (text.empty()) return;
  const char* anchor = style.align == TextAlign::LEFT ? "start" : style.align == TextAlign::CENTER ? "middle" : "end";
  // The point must match the anchor chosen above: for a box at 10 that is 100 wide, left text
  // starts at 10, centred text has its middle at 60 and right text ends at 110. The box only
  // places the text; it neither wraps nor cuts it.
  const float x = style.align == TextAlign::LEFT ? box.x : style.align == TextAlign::CENTER ? box.x + box.w * 0.5f
                                                                                              : box.x + box.w;
  const float y = style.valign == TextVAlign::TOP      ? box.y
                  : style.valign == TextVAlign::MIDDLE ? box.y + box.h * 0.5f
                                                       : box.y + box.h;
  // Pairs with y in the same way, naming the part of the letters that sits on that height.
  const char* baseline = style.valign == TextVAlign::TOP      ? "hanging"
                         : style.valign == TextVAlign::MIDDLE ? "central"
                                                              : "text-after-edge";
  Element("<text x=\"" + Num(x) + "\" y=\"" + Num(y) + "\" font-family=\"" + Escaped(style.font) +
          "\" font-size=\"" + Num(style.sizePx) + "\"" + (style.bold ? " font-weight=\"bold\"" : "") +
          " text-anchor=\"" + anchor + "\" dominant-baseline=\"" + baseline + "\"" + Paint("fill", style.color) +
          Transform() + ">" + Escaped(text) + "</text>");
}

// Length is counted in bytes and the height is one line whatever the wrap width: 10 bytes at size
// 20 measure 110 by 24.
Vec2 SvgPainter::MeasureText(std::string_view text, const TextStyle& style, float /*wrapWidth*/) {
  // No font is opened here: a typical sans-serif letter is a little over half the size wide.
  return {static_cast<float>(text.size()) * style.sizePx * 0.55f, style.sizePx * 1.2f};
}

void SvgPainter::PushClip(const PixelRect& r) {
  const std::string id = "c" + std::to_string(nextId_++);
  // The transform goes on the clip's rectangle and not on the group, because the shapes inside
  // carry their own and would otherwise be moved twice. Negative sizes become 0, giving an empty
  // clip that hides its contents. Nested groups narrow each other, so inner clips stay within
  // outer ones.
  defs_ += "<clipPath id=\"" + id + "\"><rect x=\"" + Num(r.x) + "\" y=\"" + Num(r.y) + "\" width=\"" +
           Num(std::max(r.w, 0.0f)) + "\" height=\"" + Num(std::max(r.h, 0.0f)) + "\"" + Transform() +
           "/></clipPath>\n";
  Element("<g clip-path=\"url(#" + id + ")\">");
  ++openClips_;
}

void SvgPainter::PopClip() {
  // A pop without a matching push is ignored, as a stray closing tag would break the document.
  if (openClips_ == 0) return;
  Element("</g>");
  --openClips_;
}

void SvgPainter::Submit(const PaintVertex* vertices, int count, SDL_Texture* /*texture*/) {
  // Already transformed and tinted by the caller: written as they stand.
  for (int i = 0; i + 2 < count; i += 3) {
    // One flat colour stands for the whole triangle, so the other two vertices' colours are not
    // used. Paint() and Transform() are bypassed here, since they would apply the tint and the
    // matrix a second time. Vertices left over after the last full three are dropped.
    const Color c = vertices[i].color;
    if (c.a <= 0.0f) continue;
    std::string fill = " fill=\"" + Hex(c) + "\"";
    if (c.a < 1.0f) fill += " fill-opacity=\"" + Opacity(c.a) + "\"";
    Element("<polygon points=\"" +
            Points({vertices[i].position, vertices[i + 1].position, vertices[i + 2].position}) + "\"" + fill + "/>");
  }
}

}  // namespace engine
