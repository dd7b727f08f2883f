// SpawnSpotSearch: where diamonds and power-ups may appear: free points between the boundary planes near the hero or in view.
#pragma once

#include <optional>

#include "engine/runtime/Vec2.h"

namespace engine {
class Camera;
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

  /// `clearance`: world units around a point that must be free of colliders.
  SpawnSpotSearch(engine::PhysicsWorld& world, float clearance) : world(world), clearance(clearance) {}

  bool IsFree(engine::Vec2 point) const;
  /// Up to `attempts` draws in `area`, answering the first free point; nothing when none of
  /// them was free, so a blocked point is never handed out.
  std::optional<engine::Vec2> FirstFree(engine::Random& random, const Area& area, int attempts) const;

  /// A uniform point of `area`, x drawn first.
  static engine::Vec2 Draw(engine::Random& random, const Area& area);
  /// The field between the planes less `margin`, and vertically no farther from `heroY` than
  /// the screen reaches; nothing when a plane is missing.
  static std::optional<Area> NearHero(const BoundaryPlanesScript* planes, float heroY, const ScreenInfo& screen,
                                      float margin);
  /// The field between the planes less `margin`, clipped to what the orthographic `camera`
  /// shows (its position plus and minus its half extent) less `viewInset`, so that a spawned
  /// item of that radius is wholly on screen; nothing when a plane is missing or the two do not
  /// overlap.
  static std::optional<Area> InView(const BoundaryPlanesScript* planes, const engine::Camera& camera, float margin,
                                    float viewInset);

 private:
  engine::PhysicsWorld& world;
  float clearance;
};

}  // namespace game
