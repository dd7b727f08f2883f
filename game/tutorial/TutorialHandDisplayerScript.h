// TutorialHandDisplayerScript: the tutorial's hand pictures, showing where the invisible finger draws and taps.
#pragma once

#include "engine/runtime/Component.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec3.h"
#include "game/play/common/TutorialHandInterface.h"

namespace game {

class HeroScriptSimulation;
class InputManagerScriptSimulation;
class MyTouchEventInfo;

/// Tutorial lines raise its three events (TutorialHandInterface) as they are drawn; taps come
/// from the simulated input manager. The pressed hand follows the drawing and goes when the
/// drag ends, sending the normal hand to its rest position; a tap on empty space shows the
/// tapped hand there for tapHideTime frames (frames, not seconds: the fourth update that finds
/// it up with tapHideTime 3 puts it away, at any frame rate). With a hero the rest position
/// keeps 4.5 units below the hero's height.
class TutorialHandDisplayerScript : public engine::Component, public TutorialHandInterface {
 public:
  /// How far below the hero the resting hand waits, world units.
  static constexpr float kRestBelowHero = 4.5f;

  engine::Ref<engine::GameObject> normalHand;
  engine::Ref<engine::GameObject> touchDragHand;
  engine::Ref<engine::GameObject> tappedHand;
  /// Optional; the rest position follows its height.
  engine::Ref<HeroScriptSimulation> heroScript;
  engine::Ref<InputManagerScriptSimulation> inputManagerScript;
  /// Frames the tapped hand stays up.
  float tapHideTime = 24.0f;
  /// Frames the tapped hand has been up.
  float currentTime = 0.0f;
  engine::Vec3 normalHandDefaultPosition;

  /// Hides the tapped hand and listens to the input manager and its own three events.
  void Start() override;
  void Update() override;
  /// Leaves all four.
  void OnDestroy() override;

  void StartedDrawingLine(engine::Vec3 point);
  void UpdateDrawingPoint(engine::Vec3 point);
  void DrawingDone();
  void TouchEvent(const MyTouchEventInfo& info);

 private:
  engine::Ref<InputManagerScriptSimulation> subscribedInput;
};

}  // namespace game
