// UIText: a UI label: UTF-8 text in a font, size, colour and alignment, optionally wrapped.
#pragma once

#include <string>
#include <string_view>
#include <utility>

#include "engine/ui/UIGraphic.h"

namespace engine {

/// Drawn in its rectangle through the Painter, which shapes UTF-8 (curly quotation marks,
/// accents, any script the font has). Invalid UTF-8 given to SetText is repaired on the way in
/// (each bad byte becomes U+FFFD), so no text can break the renderer. The font size is in
/// reference pixels and scales with the canvas and the Transform.
class UIText : public UIGraphic {
 public:
  const std::string& Text() const { return text_; }
  void SetText(std::string_view text);

  const std::string& Font() const { return font_; }
  void SetFont(std::string family) { font_ = std::move(family); }
  bool Bold() const { return bold_; }
  void SetBold(bool bold) { bold_ = bold; }
  float FontSize() const { return fontSize_; }
  void SetFontSize(float size) { fontSize_ = size > 0.0f ? size : fontSize_; }
  TextAlign Align() const { return align_; }
  void SetAlign(TextAlign align) { align_ = align; }
  TextVAlign VAlign() const { return valign_; }
  void SetVAlign(TextVAlign valign) { valign_ = valign; }
  /// Wrap at the rectangle's width on spaces; otherwise one line per line break.
  bool Wrap() const { return wrap_; }
  void SetWrap(bool wrap) { wrap_ = wrap; }

  /// The style handed to the Painter at a given scale (view pixels per reference pixel).
  TextStyle StyleAt(float scale, Color color) const;

  void PaintIn(Painter& painter, const UIPaintArgs& args) override;

  /// `text` with every byte that does not start or continue a well-formed UTF-8 sequence
  /// (stray continuations, overlong forms, surrogates, beyond U+10FFFF) replaced by U+FFFD.
  static std::string RepairUtf8(std::string_view text);

 private:
  std::string text_;
  std::string font_ = TextStyle{}.font;
  bool bold_ = false;
  float fontSize_ = 48.0f;
  TextAlign align_ = TextAlign::CENTER;
  TextVAlign valign_ = TextVAlign::MIDDLE;
  bool wrap_ = false;
};

}  // namespace engine
