// Tintable: anything whose colour and alpha an animation track or a cross-fade can drive.
#pragma once

#include "engine/runtime/Color.h"

namespace engine {

/// Implemented by drawables (shape and mesh renderers, UI images and texts, canvas groups), so
/// colour/alpha tracks and fades need not know what they colour.
class Tintable {
 public:
  virtual ~Tintable() = default;
  virtual Color GetTint() const = 0;
  virtual void SetTint(Color color) = 0;
};

}  // namespace engine
