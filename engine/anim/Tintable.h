// Tintable: anything whose colour and alpha an animation track or a cross-fade can drive.
#pragma once

#include "engine/runtime/Color.h"

namespace engine {

/// Implemented by drawables (shape and mesh renderers, UI images and texts, canvas groups), so
/// colour/alpha tracks and fades need not know what they colour. Animation drives the first
/// Tintable component of its target object. GetTint answers what SetTint set last: an alpha track
/// and a fade read the tint back and change only what they animate.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetTint() const = 0;
  virtual void SetTint(Color color) = 0;
};

}  // namespace engine
