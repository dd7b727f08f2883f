// Material: a colour, a shading mode and named float parameters that renderers and effects read.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/runtime/Color.h"

namespace engine {

/// Shared by shared_ptr between the renderers that use it, so changing a parameter changes
/// every user (as a title's dissolve threshold drives its sprite).
class Material {
 public:
  enum class Shading {
    LIT,    ///< faces shaded by the render system's directional light
    UNLIT,  ///< the colour as is
  };

  explicit Material(std::string name = "Material", Color color = Color::White(),
                    Shading shading = Shading::LIT)
      : name_(std::move(name)), color_(color), shading_(shading) {}

  const std::string& Name() const { return name_; }
  Color GetColor() const { return color_; }
  void SetColor(Color color) { color_ = color; }
  Shading GetShading() const { return shading_; }
  void SetShading(Shading shading) { shading_ = shading; }

  void SetFloat(const std::string& name, float value) { floats_[name] = value; }
  /// The parameter, or `fallback` when it was never set.
  float GetFloat(const std::string& name, float fallback = 0.0f) const;
  bool HasFloat(const std::string& name) const { return floats_.count(name) != 0; }

 private:
  std::string name_;
  Color color_;
  Shading shading_;
  std::map<std::string, float, std::less<>> floats_;
};

using MaterialPtr = std::shared_ptr<Material>;

}  // namespace engine
