// FieldTemplates: the follow camera, the deadly world bounds with their spikes, and the night backdrop.
#include "game/flow/FieldTemplates.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/physics/BoxCollider.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/runtime/Runtime.h"
#include "game/art/ArtLibrary.h"
#include "game/core/MyConstants.h"
#include "game/flow/BackgroundMetaInfo.h"
#include "game/flow/BackgroundParallaxScript.h"
#include "game/flow/BackgroundScript.h"
#include "game/play/common/BoundaryPlanesScript.h"
#include "game/flow/EnvironmentScript.h"
#include "game/flow/ParallaxManagerScript.h"
#include "game/flow/PlayScene.h"
#include "game/flow/PlayScreenCameraScript.h"

namespace game {
namespace {

using engine::GameObject;
using engine::Vec2;
using engine::Vec3;

// Planes sit half a unit outside what they bound; their walls are a unit thick around them.
constexpr float kPlaneOffset = 0.5f;
constexpr float kWallThickness = 1.0f;
// Walls run past the field's corners so the hero cannot slip between two of them.
constexpr float kSideWallLength = 2.0f * kWorldHalfHeight + 2.0f * kWallThickness;
constexpr float kEndWallLength = 30.0f;
// Top and bottom spike strips cover views up to square; what lies outside the view is unseen.
constexpr float kEndStripLength = 2.0f * kCameraHalfHeight;
// Spikes draw over the lines and pieces near the edges.
constexpr int kSpikesSortingOrder = 40;
// The game's view shape, for sizing the backdrop before any camera is measured.
constexpr float kViewAspect = 9.0f / 16.0f;
// Backdrop layers reach a little past the view at the ends of every slide.
constexpr float kBackdropMargin = 0.25f;

struct Edge {
  const char* plane;
  const char* strip;
  Vec3 defaultPosition;
  Vec2 inward;        // from the plane into the field
  float teethAngle;   // degrees about the view axis turning the sprite's teeth (local up) inward
  float stripLength;
  Vec2 wallSize;      // before the inward widening
};

const Edge kEdges[] = {
    {"TopWall", "TopSpikes", {0.0f, kWorldHalfHeight + kPlaneOffset, 0.0f}, {0.0f, -1.0f}, 180.0f, kEndStripLength,
     {kEndWallLength, kWallThickness}},
    {"BottomPlane", "BottomSpikes", {0.0f, -kWorldHalfHeight - kPlaneOffset, 0.0f}, {0.0f, 1.0f}, 0.0f, kEndStripLength,
     {kEndWallLength, kWallThickness}},
    {"LeftPlane", "LeftSpikes", {}, {1.0f, 0.0f}, -90.0f, 2.0f * kWorldHalfHeight, {kWallThickness, kSideWallLength}},
    {"RightPlane", "RightSpikes", {}, {-1.0f, 0.0f}, 90.0f, 2.0f * kWorldHalfHeight, {kWallThickness, kSideWallLength}},
};

// The spawn area's top, which the script moves under the HUD; it starts at the field's top.
constexpr const char* kTopPlane = "TopPlane";

engine::Ref<GameObject>& PlaneSlot(BoundaryPlanesScript& planes, int edge) {
  switch (edge) {
    case 0: return planes.topWall;
    case 1: return planes.bottomPlane;
    case 2: return planes.leftPlane;
    default: return planes.rightPlane;
  }
}

GameObject* PlaneOf(const BoundaryPlanesScript& planes, int edge) {
  switch (edge) {
    case 0: return planes.topWall.Get();
    case 1: return planes.bottomPlane.Get();
    case 2: return planes.leftPlane.Get();
    default: return planes.rightPlane.Get();
  }
}

void AddWall(GameObject& plane, const Edge& edge) {
  // Widened inward by half the teeth: the hero dies where the teeth are, not behind them.
  const float widening = kSpikeDepth * 0.5f;
  auto* wall = plane.AddComponent<engine::BoxCollider>();
  wall->SetSize({edge.wallSize.x + std::abs(edge.inward.x) * widening, edge.wallSize.y + std::abs(edge.inward.y) * widening});
  wall->SetCentre(edge.inward * (widening * 0.5f));
}

GameObject* AddSpikeStrip(GameObject& plane, const Edge& edge, const engine::SpritePtr& sprite) {
  engine::Runtime& runtime = plane.GetRuntime();
  GameObject* strip = runtime.CreateObject(edge.strip, &plane);
  strip->SetTag(MyConstants::TAG_UI_TAP_IGNORE);
  const Vec2 base = edge.inward * (kPlaneOffset + kSpikeDepth * 0.5f);
  strip->GetTransform().SetLocalPosition({base.x, base.y, 0.0f});
  strip->GetTransform().SetLocalRotation(engine::Quat::AngleAxis(edge.teethAngle, Vec3::Forward()));

  // Teeth keep the picture's proportions: the strip is tiled with whole pictures along it.
  const float aspect = sprite ? sprite->Aspect() : 4.0f;
  const float segment = kSpikeDepth * aspect;
  const int count = static_cast<int>(std::ceil(edge.stripLength / segment));
  const float start = -0.5f * segment * static_cast<float>(count - 1);
  for (int i = 0; i < count; ++i) {
    GameObject* piece = runtime.CreateObject(std::string(edge.strip) + "Piece", strip);
    piece->GetTransform().SetLocalPosition({start + segment * static_cast<float>(i), 0.0f, 0.0f});
    auto* renderer = piece->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize({segment, kSpikeDepth});
    renderer->SetSortingOrder(kSpikesSortingOrder);
  }
  return strip;
}

struct LayerDef {
  const char* name;
  const char* sprite;
  int sortingOrder;
  float depth;
  BackgroundMetaInfo::LAYER layer;
  BackgroundMetaInfo::DIRECTION direction;
  float moveSpeed;
};

// Farther layers scroll slower; the sky does not scroll at all.
const LayerDef kLayers[] = {
    {"Backdrop", ArtLibrary::kBackdrop, -40, 8.0f, BackgroundMetaInfo::LAYER::FARTHEST,
     BackgroundMetaInfo::DIRECTION::NONE, 0.0f},
    {"Stars", ArtLibrary::kBackdropStars, -30, 6.0f, BackgroundMetaInfo::LAYER::BACKGROUND,
     BackgroundMetaInfo::DIRECTION::LEFT, 0.25f},
    {"Clouds", ArtLibrary::kBackdropClouds, -20, 4.0f, BackgroundMetaInfo::LAYER::MIDGROUND,
     BackgroundMetaInfo::DIRECTION::LEFT, 0.5f},
    {"Hills", ArtLibrary::kBackdropHills, -10, 2.0f, BackgroundMetaInfo::LAYER::FOREGROUND,
     BackgroundMetaInfo::DIRECTION::LEFT, 1.0f},
};

}  // namespace

PlayScreenCameraScript* AddFollowCamera(GameObject& camera, const FieldDef& def) {
  auto* follow = camera.AddComponent<PlayScreenCameraScript>();
  follow->followHero = true;
  follow->followLocalHero = false;
  follow->yClamp_x = def.cameraMinY;
  follow->yClamp_y = def.cameraMaxY;
  follow->easeBackSeconds = def.cameraEaseBackSeconds;
  return follow;
}

BoundaryPlanesScript* FillBoundaryPlanes(GameObject& planes) {
  auto* script = planes.AddComponent<BoundaryPlanesScript>();
  for (int i = 0; i < 4; ++i) {
    const Edge& edge = kEdges[i];
    GameObject* plane = planes.FindChild(edge.plane);
    if (!plane) {
      plane = planes.GetRuntime().CreateObject(edge.plane, &planes);
      plane->GetTransform().SetLocalPosition(edge.defaultPosition);
    }
    plane->SetTag(MyConstants::TAG_ENEMY);
    AddWall(*plane, edge);
    PlaneSlot(*script, i) = plane;
  }
  GameObject* top = planes.FindChild(kTopPlane);
  if (!top) {
    top = planes.GetRuntime().CreateObject(kTopPlane, &planes);
    top->GetTransform().SetLocalPosition(kEdges[0].defaultPosition);
  }
  script->topPlane = top;
  return script;
}

SpikedBorders AddSpikedBorders(const BoundaryPlanesScript& planes, const ArtLibrary& art) {
  const engine::SpritePtr sprite = art.Find(ArtLibrary::kSpikes);
  GameObject* strips[4] = {};
  for (int i = 0; i < 4; ++i) {
    if (GameObject* plane = PlaneOf(planes, i)) strips[i] = AddSpikeStrip(*plane, kEdges[i], sprite);
  }
  SpikedBorders borders;
  borders.top = strips[0];
  borders.bottom = strips[1];
  borders.left = strips[2];
  borders.right = strips[3];
  return borders;
}

EnvironmentScript* FillEnvironment(GameObject& environment, const ArtLibrary& art, const SpikedBorders& spikes,
                                   const FieldDef& def) {
  auto* script = environment.AddComponent<EnvironmentScript>();
  script->leftSpikes = spikes.left;
  script->rightSpikes = spikes.right;
  script->topSpikes = spikes.top;
  script->bottomSpikes = spikes.bottom;
  script->doNotMove = false;
  script->moveByCameraOverlayClamped = true;
  script->yClamp_x = def.overlayTopY;
  script->yClamp_y = def.overlayBottomY;

  GameObject* background = environment.GetRuntime().CreateObject("Background", &environment);
  auto* scroller = background->AddComponent<BackgroundScript>();
  scroller->scrollLimit = def.parallaxScrollLimit;
  auto* sideways = background->AddComponent<BackgroundParallaxScript>();
  sideways->backgroundScript = scroller;
  auto* keys = background->AddComponent<ParallaxManagerScript>();
  keys->parallax = scroller;
  keys->speed = def.parallaxKeySpeed;

  // Tall enough for the view at either end of the slide; wide enough for the hero's sideways
  // shift at either edge of the view plus the scroll, keeping the pictures' proportions.
  const float slide = std::max(std::abs(def.overlayTopY), std::abs(def.overlayBottomY));
  const float height = 2.0f * (kCameraHalfHeight + slide + kBackdropMargin);
  const float halfView = kCameraHalfHeight * kViewAspect;
  const float shift = std::max(std::abs(BackgroundParallaxScript::SidewaysX(-halfView)),
                               std::abs(BackgroundParallaxScript::SidewaysX(halfView)));
  const float neededWidth = 2.0f * (halfView + shift + std::max(def.parallaxScrollLimit, 0.0f) + kBackdropMargin);

  for (const LayerDef& layerDef : kLayers) {
    GameObject* layer = environment.GetRuntime().CreateObject(layerDef.name, background);
    layer->GetTransform().SetLocalPosition({0.0f, 0.0f, layerDef.depth});
    const engine::SpritePtr sprite = art.Find(layerDef.sprite);
    const float aspect = sprite ? sprite->Aspect() : kViewAspect;
    auto* renderer = layer->AddComponent<engine::SpriteRenderer>();
    renderer->SetSprite(sprite);
    renderer->SetSize({std::max(neededWidth, height * aspect), height});
    renderer->SetLayer(kBackdropLayer);
    renderer->SetSortingOrder(layerDef.sortingOrder);
    auto* meta = layer->AddComponent<BackgroundMetaInfo>();
    meta->layer = layerDef.layer;
    meta->direction = layerDef.direction;
    meta->moveSpeed = layerDef.moveSpeed;
    scroller->bgMetaInfos.emplace_back(meta);
    if (!sideways->backgroundMetaInfo) sideways->backgroundMetaInfo = meta;
  }
  return script;
}

}  // namespace game
