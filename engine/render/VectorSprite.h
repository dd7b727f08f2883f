// VectorSprite: a sprite drawn in code from shapes in its own natural frame, crisp at any size.
#pragma once

#include <functional>
#include <string>

#include "engine/render/Sprite.h"

namespace engine {

/// The draw function paints into the frame (0, 0, width, height) of the sprite's natural size;
/// Draw maps that frame onto the target rectangle and applies the tint, so the function never
/// deals with either. Shapes are re-tessellated at the drawn size, so nothing blurs.
class VectorSprite final : public Sprite {
 public:
  using DrawFunction = std::function<void(Painter& painter)>;

  VectorSprite(std::string name, Vec2 frameSize, DrawFunction draw);

  const std::string& Name() const override { return name_; }
  float Aspect() const override { return frame_.y > 0.0f ? frame_.x / frame_.y : 1.0f; }
  Vec2 FrameSize() const { return frame_; }
  void Draw(Painter& painter, const PixelRect& rect, Color tint) const override;

 private:
  std::string name_;
  Vec2 frame_;
  DrawFunction draw_;
};

}  // namespace engine
