// FieldTemplates: builders that fill the play scene's follow camera, environment, world bounds and spiked borders.
#pragma once

#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace game {

class ArtLibrary;

class BoundaryPlanesScript;
class EnvironmentScript;
class PlayScreenCameraScript;

/// The field's tunable framing. The defaults fit the 24-unit field seen 16 units at a time.
struct FieldDef {
  /// The follow camera's lowest and highest height (world units).
  float cameraMinY = -4.0f;
  float cameraMaxY = 4.0f;
  /// Seconds the follow camera takes to glide back to the hero after a line is drawn.
  float cameraEaseBackSeconds = 0.4f;
  /// The environment overlay's height with the hero at the top of the field and at its
  /// bottom (world units). The negated camera limits make the backdrop drift a third as fast
  /// as the world and line up with it at both ends of the field.
  float overlayTopY = -4.0f;
  float overlayBottomY = 4.0f;
  /// The keyboard test control's scroll speed, and how far a layer may scroll (world units).
  float parallaxKeySpeed = 1.0f;
  float parallaxScrollLimit = 1.2f;
};

/// How deep the border spikes reach into the field (world units). The deadly walls reach half
/// as far, so the hero dies touching the teeth, not only their base.
inline constexpr float kSpikeDepth = 0.5f;

/// The four strips of border spikes, whose tags the environment switches.
struct SpikedBorders {
  engine::Ref<engine::GameObject> left;
  engine::Ref<engine::GameObject> right;
  engine::Ref<engine::GameObject> top;
  engine::Ref<engine::GameObject> bottom;
};

/// Makes `camera` (the secondary game camera) follow the hero's height within the def's limits.
PlayScreenCameraScript* AddFollowCamera(engine::GameObject& camera, const FieldDef& def = {});

/// Fills the world-bounds object: its BoundaryPlanesScript, the planes "TopWall",
/// "BottomPlane", "LeftPlane", "RightPlane" and the spawn area's "TopPlane" (children of those
/// names are reused where they exist; missing ones are made half a unit outside the field's
/// top and bottom and at the centre for the sides, which the script moves out to the view's
/// edges, and the top plane, which it moves under the HUD). The top wall and the other three
/// planes are tagged TAG_ENEMY and carry a fixed wall one unit thick centred on them and
/// widened inward by half the spikes' depth, so touching any edge of the field kills the hero;
/// the top plane only bounds the spawns.
BoundaryPlanesScript* FillBoundaryPlanes(engine::GameObject& planes);

/// Hangs a strip of border spikes ("LeftSpikes", ...) inside each wall (the top one on the top
/// wall), teeth pointing into the field, drawn in the world with ArtLibrary's spikes. Side
/// strips run the field's height; top and bottom ones are wider than any view. Missing planes
/// get no strip.
SpikedBorders AddSpikedBorders(const BoundaryPlanesScript& planes, const ArtLibrary& art);

/// Fills the environment overlay (an empty object drawn by the backdrop camera): its
/// EnvironmentScript, sliding by the clamped formula between the def's overlay heights and
/// switching the tags of `spikes`; and a "Background" child carrying BackgroundScript,
/// BackgroundParallaxScript and the keyboard test control, over the layers "Backdrop",
/// "Stars", "Clouds" and "Hills" (each with its BackgroundMetaInfo), tall enough to fill the
/// view over the whole slide and wide enough for the sideways shift and scroll.
EnvironmentScript* FillEnvironment(engine::GameObject& environment, const ArtLibrary& art,
                                   const SpikedBorders& spikes, const FieldDef& def = {});

}  // namespace game
