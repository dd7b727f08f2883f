// CleanInputManagerScript: the play scene's touch manager: two pointer slots classified into taps and drags.
#pragma once

#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"
#include "game/play/input/InputManagerScript.h"
#include "game/play/input/MyTouchEventInfo.h"

namespace engine {
class GameObject;
class UIEventSystem;
}  // namespace engine

namespace game {

/// Reads the Input service's pointer buttons 0 and 1 every frame and hands one MyTouchEventInfo
/// per classified touch to every listener of OnTouchEvent. It does not know the play state: it
/// runs whenever its object is active, paused or not.
///
/// Each frame, in order: pointer transitions (a press fills the first free slot, a release ends
/// every touch in progress), then slot 1, then slot 2. A slot goes
///   NONE -> DOWN (press) -> SET (same frame) -> TAP (release) -> event -> NONE, or
///   SET -> DRAG (moved on the screen more than maxDragToleranceViewHeights from where it went
///   down) -> an event every
///   frame -> DONE_DRAG (release) -> event -> NONE, or
///   SET -> NONE without any event, when it moves while the other slot drags (one drag at a time).
/// A touch released in the frame it first moves beyond the tolerance is a DONE_DRAG, not a
/// TAP: a quick flick is a stroke.
/// The hold timer counts only while SET, so a drag's events carry the time held before it moved.
/// Each drag event carries the whole way the finger went since the last one (DragPath): the
/// touch-down point first, then every position the pointer was reported at, several a frame
/// for a fast stroke, none lost between frames.
/// Reported positions are the pointer converted by MyUtils::GetCamera(), with z :=
/// distanceFromCamera; the drag test alone stays on the screen, so a finger that does not move
/// on the glass is a hold however far the camera carries the world under it.
///
/// Deactivating the object sets both slots to NONE: a touch held across it is forgotten and its
/// release produces nothing.
class CleanInputManagerScript : public engine::Component {
 public:
  using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

  /// The output. At most one raise per slot per frame; only TAP, DRAG and DONE_DRAG.
  engine::Event<void(const MyTouchEventInfo&)> OnTouchEvent;
  /// Injection hook: raising it with a world position, a type and a time emits an event exactly
  /// as if a touch had produced it (InvokeATouchEventCall is subscribed at start).
  engine::Event<void(engine::Vec3, TOUCH_TYPE, float)> OnSimulatedConstantDrag;

  // Settings, set on the template.
  /// How far the pointer may move on the screen from where it went down, as a fraction of the
  /// view's height, before a held touch becomes a drag; exactly this far is still a hold.
  float maxDragToleranceViewHeights = 0.01f;
  /// The z of every reported position: the depth of the drawing plane.
  float distanceFromCamera = 0.0f;
  /// Length of the tap ray; a ray of no length hits nothing.
  float tapRaycastDistance = 20.0f;
  /// Seconds; cap on TappedTime.
  float tapTimeMaxThreshold = 0.25f;
  /// Touches that start over a UI element tagged MyConstants::TAG_UI_TAP_CONSIDERED are ignored.
  bool considerOverGUI = true;

  /// The UI the over-UI test asks: the play canvas (with the screens' canvases under it) and
  /// the event system. Start fills each one left unset from the play manager's objects.
  engine::Ref<engine::GameObject> playCanvas;
  engine::Ref<engine::UIEventSystem> uiEventSystem;

  TOUCH_TYPE CurrentTouchTypeFinger1() const { return currentTouchTypeFinger1; }
  TOUCH_TYPE CurrentTouchTypeFinger2() const { return currentTouchTypeFinger2; }
  /// Store the state without running the state-entry rule.
  void SetCurrentTouchTypeFinger1(TOUCH_TYPE type) { currentTouchTypeFinger1 = type; }
  void SetCurrentTouchTypeFinger2(TOUCH_TYPE type) { currentTouchTypeFinger2 = type; }
  /// Store the state and run its entry rule: UP falls through to NONE; DOWN records the
  /// touch-down point from the current pointer.
  void ChangeStateFinger1(TOUCH_TYPE type);
  void ChangeStateFinger2(TOUCH_TYPE type);

  void ResetTapTimerFinger1() { tapTimerFinger1 = 0.0f; }
  void ResetTapTimerFinger2() { tapTimerFinger2 = 0.0f; }
  float TapTimerFinger1() const { return tapTimerFinger1; }
  float TapTimerFinger2() const { return tapTimerFinger2; }
  /// Where each slot went down, in the world as of that frame and in view pixels.
  engine::Vec3 TouchDownPointFinger1() const { return touchDownPointFinger1; }
  engine::Vec3 TouchDownPointFinger2() const { return touchDownPointFinger2; }
  engine::Vec2 TouchDownPixelsFinger1() const { return touchDownPixelsFinger1; }
  engine::Vec2 TouchDownPixelsFinger2() const { return touchDownPixelsFinger2; }

  /// Whether a UI element tagged MyConstants::TAG_UI_TAP_CONSIDERED is under the view pixel.
  /// Other tags, MyConstants::TAG_UI_TAP_IGNORE among them, let touches through.
  bool IsFingerOverGui(engine::Vec2 screenPosition) const;
  bool IsFingerStartedOverGui(engine::Vec2 screenPosition) const;

  /// Builds and raises one event: z := distanceFromCamera; nothing at all without listeners;
  /// a TAP casts the tap ray and lists every object it hits; TappedTime is capped.
  void InvokeATouchEventCall(engine::Vec3 position, TOUCH_TYPE type, float time);

  /// Pointer transitions: a press takes the first free slot (ignored over tagged UI when
  /// considerOverGUI is set, or when both slots are busy); a release ends every touch.
  void FingerDown(engine::Vec2 screenPosition, int fingerIndex);
  void FingerUp(engine::Vec2 screenPosition, int fingerIndex);

  /// Both slots to NONE, the injection hook wired, the UI references fetched.
  void Start() override;
  void Update() override;
  /// Both slots to NONE directly; timers and touch-down points keep their values.
  void OnDisable() override;

 private:
  void DetectTouch();
  void OnUpdateFinger1();
  void OnUpdateFinger2();
  /// The slot table, for either slot.
  /// Where a slot's finger went since its touch's last event, in view pixels.
  struct Stroke {
    int button = 0;
    std::vector<engine::Vec2> pending;  ///< after the touch-down point, not yet reported
    bool downReported = false;          ///< the touch-down point went out with a drag event
  };
  void OnUpdateFinger(TOUCH_TYPE state, float& timer, engine::Vec2 touchDownPixels, Stroke& stroke, TOUCH_TYPE other,
                      void (CleanInputManagerScript::*change)(TOUCH_TYPE));
  /// A new touch on `stroke`: its touch-down pixels (the press when its button went down this
  /// frame, else the current pointer) and the rest of this frame's path.
  engine::Vec2 BeginStroke(Stroke& stroke);
  /// This frame's positions of the held touches' buttons join their strokes.
  void FollowStrokes();
  /// Raises a drag event whose path is the stroke's unreported positions, converted now.
  void RaiseDrag(TOUCH_TYPE type, float time, engine::Vec2 touchDownPixels, Stroke& stroke);
  void Raise(engine::Vec3 position, TOUCH_TYPE type, float time, std::vector<engine::Vec3> path);
  void OnStateChangedFinger1();
  void OnStateChangedFinger2();
  bool Test(engine::Vec2 screenPosition) const;
  engine::Vec2 PointerPixels() const;
  /// Whether the pointer is now farther than the tolerance from `touchDownPixels` on the screen.
  bool MovedBeyondTolerance(engine::Vec2 touchDownPixels) const;
  /// The same for any position of the stroke not yet reported, or the pointer now.
  bool StrokeMovedBeyondTolerance(engine::Vec2 touchDownPixels, const Stroke& stroke) const;
  /// The pointer in world space through the game camera (found afresh every time).
  engine::Vec3 ScreenToWorld(engine::Vec2 screenPosition) const;

  TOUCH_TYPE currentTouchTypeFinger1 = TOUCH_TYPE::NONE;
  TOUCH_TYPE currentTouchTypeFinger2 = TOUCH_TYPE::NONE;
  engine::Vec3 touchDownPointFinger1;
  engine::Vec3 touchDownPointFinger2;
  engine::Vec2 touchDownPixelsFinger1;
  engine::Vec2 touchDownPixelsFinger2;
  Stroke strokeFinger1;
  Stroke strokeFinger2;
  float tapTimerFinger1 = 0.0f;
  float tapTimerFinger2 = 0.0f;
  bool hookWired = false;
  mutable bool warnedNoCamera = false;
};

}  // namespace game
