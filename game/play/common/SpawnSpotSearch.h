// SpawnSpotSearch: where diamonds and power-ups may appear: free points between the boundary planes near the hero.
#pragma once

#include <optional>

#include "engine/runtime/Vec2.h"

namespace engine {
class PhysicsWorld;
class Random;
}  // namespace engine

namespace game {

class BoundaryPlanesScript;
class ScreenInfo;

/// A point is free when no collider covers it and none lies within the clearance of it in any
/// of the eight directions (the four axes and the diagonals). The search is bounded: it never
/// stalls a frame on a crowded field, it answers that nothing free turned up.
class SpawnSpotSearch {
 public:
  struct Area {
    float minX, maxX, minY, maxY;
  };
  struct Spot {
    engine::Vec2 point;
    bool free = false;
  };

  /// `clearance`: world units around a point that must be free of colliders.
  SpawnSpotSearch(engine::PhysicsWorld& world, float clearance) : world(world), clearance(clearance) {}

  bool IsFree(engine::Vec2 point) const;
  /// Up to `attempts` draws in `area`, stopping at the first free point. With none free, the
  /// last draw (`fallback` when there was none) and `free` false.
  Spot FirstFree(engine::Random& random, const Area& area, int attempts, engine::Vec2 fallback = {}) const;

  /// A uniform point of `area`, x drawn first.
  static engine::Vec2 Draw(engine::Random& random, const Area& area);
  /// The field between the planes less `margin`, and vertically no farther from `heroY` than
  /// the screen reaches; nothing when a plane is missing.
  static std::optional<Area> NearHero(const BoundaryPlanesScript* planes, float heroY, const ScreenInfo& screen,
                                      float margin);

 private:
  engine::PhysicsWorld& world;
  float clearance;
};

}  // namespace game
