// Collision: what a collision-enter notification tells about the contact and the other object.
#pragma once

#include <vector>

#include "engine/runtime/Vec3.h"

namespace engine {

class Collider;
class GameObject;

struct ContactPoint {
  Vec3 point;
  Vec3 normal;  ///< pointing from the other collider toward this one
};

struct Collision {
  Collider* collider = nullptr;      ///< the other collider
  GameObject* gameObject = nullptr;  ///< the other collider's object
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity;
};

}  // namespace engine
