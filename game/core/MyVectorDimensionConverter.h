// MyVectorDimensionConverter: moves point lists between the 3D scene and the 2D physics plane.
#pragma once

#include <span>
#include <vector>

#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace game {

/// The plane of play is z = 0: going to 2D drops z, coming back puts z = 0.
class MyVectorDimensionConverter {
 public:
  static std::vector<engine::Vec2> ToVector2Array(std::span<const engine::Vec3> vector3Array);
  static std::vector<engine::Vec3> ToVector3Array(std::span<const engine::Vec2> vector2Array);
  static constexpr engine::Vec3 GetV3FromV2(engine::Vec2 vector2) { return {vector2.x, vector2.y, 0.0f}; }
  static constexpr engine::Vec2 GetV2FromV3(engine::Vec3 vector3) { return {vector3.x, vector3.y}; }
};

}  // namespace game
