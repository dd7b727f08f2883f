// MyVectorDimensionConverter: element-wise copies between 2D and 3D point lists.
#include "game/core/MyVectorDimensionConverter.h"

namespace game {

// Both copies reserve the input's size and then convert point by point in order, so the result has
// as many points as the input and an empty span gives an empty vector.
std::vector<engine::Vec2> MyVectorDimensionConverter::ToVector2Array(std::span<const engine::Vec3> vector3Array) {
  std::vector<engine::Vec2> out;
  out.reserve(vector3Array.size());
  for (const engine::Vec3& v : vector3Array) out.push_back(GetV2FromV3(v));
  return out;
}

std::vector<engine::Vec3> MyVectorDimensionConverter::ToVector3Array(std::span<const engine::Vec2> vector2Array) {
  std::vector<engine::Vec3> out;
  out.reserve(vector2Array.size());
  for (const engine::Vec2& v : vector2Array) out.push_back(GetV3FromV2(v));
  return out;
}

}  // namespace game
