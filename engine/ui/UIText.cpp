// UIText: UTF-8 repair and painting.
#include "engine/ui/UIText.h"

namespace engine {
namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";  // U+FFFD

// Length of the well-formed sequence starting at `i`, or 0.
std::size_t SequenceLength(std::string_view s, std::size_t i) {
  // Plain char may be signed, which would make bytes from 0x80 up negative and break the range
  // tests.
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char lead = byte(i);
  if (lead < 0x80) return 1;
  std::size_t n = 0;
  unsigned char lo = 0x80, hi = 0xBF;  // allowed range of the first continuation byte
  // 0xC0 and 0xC1 are left out because they could only begin overlong forms of ASCII.
  if (lead >= 0xC2 && lead <= 0xDF) {
    n = 2;
  } else if (lead >= 0xE0 && lead <= 0xEF) {
    n = 3;
    if (lead == 0xE0) lo = 0xA0;       // no overlong forms
    if (lead == 0xED) hi = 0x9F;       // no surrogates
  } else if (lead >= 0xF0 && lead <= 0xF4) {
    n = 4;
    if (lead == 0xF0) lo = 0x90;       // no overlong forms
    if (lead == 0xF4) hi = 0x8F;       // nothing past U+10FFFF
  } else {
    return 0;
  }
  // Must come before the continuation bytes are read: a sequence cut off by the end of the text
  // would be read past it.
  if (i + n > s.size()) return 0;
  if (byte(i + 1) < lo || byte(i + 1) > hi) return 0;
  for (std::size_t k = 2; k < n; ++k) {
    if (byte(i + k) < 0x80 || byte(i + k) > 0xBF) return 0;
  }
  return n;
}

}  // namespace

std::string UIText::RepairUtf8(std::string_view text) {
  std::string out;
  // Only a starting size: each replaced byte grows from one to three.
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t n = SequenceLength(text, i);
    if (n == 0) {
      out += kReplacement;
      // Moves on by a single byte, so a good character after a broken sequence is kept: E2 82 41
      // becomes two U+FFFD and then "A".
      ++i;
    } else {
      out.append(text.substr(i, n));
      i += n;
    }
  }
  return out;
}

void UIText::SetText(std::string_view text) { text_ = RepairUtf8(text); }

TextStyle UIText::StyleAt(float scale, Color color) const {
  TextStyle style;
  style.font = font_;
  style.bold = bold_;
  // Font size 48 at scale 0.5 is drawn at 24 view pixels.
  style.sizePx = fontSize_ * scale;
  style.color = color;
  style.align = align_;
  style.valign = valign_;
  style.wrap = wrap_;
  return style;
}

void UIText::PaintIn(Painter& painter, const UIPaintArgs& args) {
  const Color color = DrawColor(args.alpha);
  if (text_.empty() || color.a <= 0.0f || args.scale <= 0.0f) return;
  painter.DrawText(text_, args.rect, StyleAt(args.scale, color));
}

}  // namespace engine
