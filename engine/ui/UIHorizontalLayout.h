// UIHorizontalLayout: lays its children out in a row, in child order, with spacing (gauge entries, button rows).
#pragma once

#include <optional>
#include <vector>

#include "engine/render/Painter.h"
#include "engine/runtime/Component.h"

namespace engine {

class GameObject;

/// On an object with a UIRect. Each active child with a UIRect keeps its own size (what its
/// anchors and size delta give it in this rectangle) and is placed after the previous one,
/// `spacing` apart, inside the padding; inactive children take no room, so entries that come
/// and go close up. The row as a whole is aligned in the free width, and each child in the
/// free height. The children's Transforms still apply on top (an entry can pop or slide in).
class UIHorizontalLayout : public Component {
 public:
  enum class Align { START, CENTER, END };

  float Spacing() const { return spacing_; }
  void SetSpacing(float spacing) { spacing_ = spacing; }
  /// Reference pixels inside the rectangle's edges.
  void SetPadding(float left, float top, float right, float bottom);
  float PaddingLeft() const { return padLeft_; }
  float PaddingTop() const { return padTop_; }
  float PaddingRight() const { return padRight_; }
  float PaddingBottom() const { return padBottom_; }
  /// Where the row sits horizontally (START: left) and each child vertically (START: top).
  Align RowAlign() const { return rowAlign_; }
  void SetRowAlign(Align align) { rowAlign_ = align; }
  Align ChildAlign() const { return childAlign_; }
  void SetChildAlign(Align align) { childAlign_ = align; }
  /// Stretch every child to the padded height.
  bool ExpandHeight() const { return expandHeight_; }
  void SetExpandHeight(bool on) { expandHeight_ = on; }

  /// The rectangle of each of `children` inside `own` (this object's rectangle), in the same
  /// order; nothing for those that take no part.
  std::vector<std::optional<PixelRect>> Arrange(const PixelRect& own,
                                                const std::vector<GameObject*>& children) const;

 private:
  float spacing_ = 0.0f;
  float padLeft_ = 0.0f;
  float padTop_ = 0.0f;
  float padRight_ = 0.0f;
  float padBottom_ = 0.0f;
  Align rowAlign_ = Align::START;
  Align childAlign_ = Align::CENTER;
  bool expandHeight_ = false;
};

}  // namespace engine
