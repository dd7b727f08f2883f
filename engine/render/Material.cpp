// Material: a colour, a shading mode and named float parameters that renderers and effects read.
#include "engine/render/Material.h"

namespace engine {

float Material::GetFloat(const std::string& name, float fallback) const {
  const auto it = floats_.find(name);
  return it == floats_.end() ? fallback : it->second;
}

}  // namespace engine
