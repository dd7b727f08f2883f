// SpawnSpotSearch: the eight-probe free test, the bounded draw and the areas near the hero and in view.
#include "game/play/common/SpawnSpotSearch.h"

#include <algorithm>

#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Random.h"
#include "game/core/ScreenInfo.h"
#include "game/play/common/BoundaryPlanesScript.h"

namespace game {
namespace {

constexpr engine::Vec2 kProbeDirections[] = {
    {0.0f, 1.0f}, {0.0f, -1.0f}, {-1.0f, 0.0f}, {1.0f, 0.0f},
    {1.0f, 1.0f}, {1.0f, -1.0f}, {-1.0f, 1.0f}, {-1.0f, -1.0f},
};

}  // namespace

bool SpawnSpotSearch::IsFree(engine::Vec2 point) const {
  // Rays do not report a collider they start inside, so a point inside one is tested apart.
  if (!world.OverlapPoint(point).empty()) return false;
  // The first hit settles the answer, so a blocked point may cost fewer than eight rays while a
  // free one needs them all.
  for (engine::Vec2 direction : kProbeDirections) {
    if (!world.RaycastAll(point, direction, clearance).empty()) return false;
  }
  return true;
}

// Each attempt takes two numbers from `random`, so how far the generator advances depends on how
// many points were blocked. With zero or negative `attempts` nothing is drawn and the answer is
// empty.
std::optional<engine::Vec2> SpawnSpotSearch::FirstFree(engine::Random& random, const Area& area, int attempts) const {
  for (int attempt = 0; attempt < attempts; ++attempt) {
    const engine::Vec2 point = Draw(random, area);
    if (IsFree(point)) return point;
  }
  return std::nullopt;
}

engine::Vec2 SpawnSpotSearch::Draw(engine::Random& random, const Area& area) {
  // Separate statements keep x ahead of y; swapping them would give different points for the same
  // random sequence.
  const float x = random.Range(area.minX, area.maxX);
  const float y = random.Range(area.minY, area.maxY);
  return {x, y};
}

std::optional<SpawnSpotSearch::Area> SpawnSpotSearch::NearHero(const BoundaryPlanesScript* planes, float heroY,
                                                               const ScreenInfo& screen, float margin) {
  if (!planes || !planes->topPlane || !planes->bottomPlane || !planes->leftPlane || !planes->rightPlane) return std::nullopt;
  Area area{};
  area.maxY = planes->topPlane->GetTransform().Position().y - margin;
  // The screen limits are offsets from the hero's height, and the nearer of plane and screen wins.
  // With the top plane at 10, a margin of 1, the hero at 2 and a screen maximum of 5, the plane
  // allows 9 but the screen only 7, so maxY is 7.
  if (area.maxY > heroY + screen.MaxY()) area.maxY = heroY + screen.MaxY();
  area.minY = planes->bottomPlane->GetTransform().Position().y + margin;
  if (area.minY < heroY + screen.MinY()) area.minY = heroY + screen.MinY();
  area.minX = planes->leftPlane->GetTransform().Position().x + margin;
  area.maxX = planes->rightPlane->GetTransform().Position().x - margin;
  return area;
}

std::optional<SpawnSpotSearch::Area> SpawnSpotSearch::InView(const BoundaryPlanesScript* planes,
                                                             const engine::Camera& camera, float margin,
                                                             float viewInset) {
  if (!planes || !planes->topPlane || !planes->bottomPlane || !planes->leftPlane || !planes->rightPlane) return std::nullopt;
  const engine::Vec3 centre = camera.GetTransform().Position();
  const engine::Vec2 extent = camera.OrthographicHalfExtent();
  const engine::Vec2 half{extent.x - viewInset, extent.y - viewInset};
  Area area{};
  // Taking the larger of the lower bounds and the smaller of the upper ones intersects the two
  // rectangles. With the left plane at -6, a margin of 1, the camera at 0, a half width of 4 and
  // an inset of 0.5, the candidates are -5 and -3.5, so minX is -3.5.
  area.minX = std::max(planes->leftPlane->GetTransform().Position().x + margin, centre.x - half.x);
  area.maxX = std::min(planes->rightPlane->GetTransform().Position().x - margin, centre.x + half.x);
  area.minY = std::max(planes->bottomPlane->GetTransform().Position().y + margin, centre.y - half.y);
  area.maxY = std::min(planes->topPlane->GetTransform().Position().y - margin, centre.y + half.y);
  // Equal bounds pass, leaving a line or a single point to draw from. An inset larger than the
  // half extent makes `half` negative, which puts the minimum above the maximum and is turned away
  // here; the negated form also rejects NaN.
  if (!(area.minX <= area.maxX) || !(area.minY <= area.maxY)) return std::nullopt;
  return area;
}

}  // namespace game
