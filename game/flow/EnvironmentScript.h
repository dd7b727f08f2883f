// EnvironmentScript: slides the environment overlay with the hero's height and sets whether taps on the spikes count.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"

namespace game {

/// On the environment overlay (the night backdrop and its layers), every frame. With h the
/// world height of a hero:
/// 1. During a run (the play manager's OnRequestIfGameHasStarted answers true and it has a
///    hero): the spikes are tagged TAG_UI_TAP_IGNORE, so taps on them are play touches; then,
///    unless doNotMove, the overlay's y becomes ClampedOverlayY (moveByCameraOverlayClamped)
///    or ScreenOverlayY (otherwise), its x and z kept.
/// 2. Otherwise, with a simulated hero (the how-to-play scene's): the same slide with that
///    hero; doNotMove is not consulted here. Only the unclamped slide also tags the spikes
///    TAG_UI_TAP_CONSIDERED, so taps on them count as interface taps; the clamped one leaves
///    the tags as they are.
/// 3. With neither (the title and the ready screen) the overlay stays still and the tags are
///    left alone; when a simulated hero has just gone (the tutorial closed), the overlay is
///    first put back where it stood before that hero came.
class EnvironmentScript : public engine::Component {
 public:
  /// The border spikes whose tags switch; any may be missing.
  engine::Ref<engine::GameObject> leftSpikes;
  engine::Ref<engine::GameObject> rightSpikes;
  engine::Ref<engine::GameObject> topSpikes;
  engine::Ref<engine::GameObject> bottomSpikes;
  bool doNotMove = false;
  /// World-unit slide between the limits below instead of the screen-pixel slide.
  bool moveByCameraOverlayClamped = true;
  /// The overlay's height with the hero at the top of the field (y 12) and at its bottom
  /// (y -12), for the clamped slide.
  float yClamp_x = -4.0f;
  float yClamp_y = 4.0f;

  /// The clamped slide: clamp(yClampX + (h - 12) * ((yClampX - yClampY) / 24), yClampX,
  /// yClampY), tested against yClampX first (crossed limits give one of them). The field is 24 units
  /// tall, so the overlay runs from yClampX to yClampY as the hero goes from top to bottom.
  static float ClampedOverlayY(float heroY, float yClampX, float yClampY);
  /// The screen slide: clamp((h - 12) * q, 0, H) with q = -(H / 24) in whole pixels
  /// (truncated toward zero) and H the screen height in pixels.
  static float ScreenOverlayY(float heroY, int screenHeightPixels);

  /// When the top spikes are not tagged TAG_UI_TAP_IGNORE, tags all four with it. Without top
  /// spikes the others are tagged every time.
  void CheckAndChangeTagToIgnoreSpikesTouches();
  /// The same with TAG_UI_TAP_CONSIDERED.
  void CheckAndchangeTagToConsiderSpikesTouches();

  void LateUpdate() override;

 private:
  void TagSpikesUnlessTopHas(const char* tag);
  void SlideWith(float heroY);

  bool slidingWithSimulatedHero = false;
  engine::Vec3 positionBeforeSimulatedHero{};
};

}  // namespace game
