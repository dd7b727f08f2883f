// InputManagerScript: the single-finger touch manager that a script can drive with a simulated finger.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/runtime/Component.h"
#include "engine/runtime/Event.h"
#include "engine/runtime/Ref.h"
#include "engine/runtime/Vec2.h"
#include "engine/runtime/Vec3.h"

namespace game {

class MyTouchEventInfo;

/// One finger as a touch-tracking source reports it: where it is now and where it was a frame
/// ago (view pixels), and whether it is over, or went down over, the user interface.
struct TrackedFinger {
  engine::Vec2 screenPosition;
  engine::Vec2 lastScreenPosition;
  bool isOverGui = false;
  bool startedOverGui = false;
};

/// The global finger events of a touch-tracking source, registered as a runtime service
/// (`runtime.SetService<FingerEvents>(&events)`) before the managers wake, and unregistered
/// before it goes. The play scene has none; a live InputManagerScript simply hears nothing
/// without one.
struct FingerEvents {
  engine::Event<void(const TrackedFinger&)> OnFingerDown;
  engine::Event<void(const TrackedFinger&)> OnFingerHeld;
  engine::Event<void(const TrackedFinger&)> OnFingerUp;
};

/// One touch slot, classified each frame as a tap or a drag and reported through OnTouchEvent.
///
/// Two ways to move it:
/// - live (isSimulated clear): the FingerEvents service's down / held / up events;
/// - simulated (isSimulated set before the object wakes): the five OnSimulated... events, which
///   a tutorial or cut-scene script raises with world points.
/// Simulated tap timing: after SimulatedTapStart alone the third frame update reports one TAP
/// (DOWN -> SET -> TAP -> event), whose TappedTime is always tapTimeMaxThreshold.
///
/// Unlike the play scene's CleanInputManagerScript, reported positions keep their z.
class InputManagerScript : public engine::Component {
 public:
  /// The classification of a touch slot, shared by every touch manager and listener. Only TAP,
  /// DRAG and DONE_DRAG are ever reported.
  enum class TOUCH_TYPE : std::int32_t {
    NONE = 0,       ///< slot free
    DOWN = 1,       ///< just went down; becomes SET in the same frame's update
    SET = 2,        ///< held, not yet moved far enough to be a drag
    UP = 3,         ///< a slot set to it is reset to NONE at once and never reported
    TAP = 4,        ///< released while SET; reported once, then the slot is freed
    DRAG = 5,       ///< moved beyond the tolerance; reported every frame while held
    DONE_DRAG = 6,  ///< released while DRAG; reported once, then the slot is freed
  };

  /// The output: one record per classified touch, shared by every listener of that raise.
  engine::Event<void(const MyTouchEventInfo&)> OnTouchEvent;
  /// Injection hook: raising it emits an event exactly as InvokeATouchEventCall would.
  engine::Event<void(engine::Vec3, TOUCH_TYPE, float)> OnSimulatedConstantDrag;
  /// The simulated finger's world points (simulated mode only).
  engine::Event<void(engine::Vec3)> OnSimulatedDragStart;
  engine::Event<void(engine::Vec3)> OnSimulatedDrag;
  engine::Event<void(engine::Vec3)> OnSimulatedDragEnd;
  engine::Event<void(engine::Vec3)> OnSimulatedTapStart;
  engine::Event<void(engine::Vec3)> OnSimulatedTapStop;

  // Settings, set on the template.
  /// How far the finger must move on the screen in one frame, rightwards or upwards, as a
  /// fraction of the view's height, to turn a held touch into a drag (live mode).
  float maxDragToleranceViewHeights = 0.01f;
  /// Depth in front of the camera at which live finger positions are taken.
  float distanceFromCamera = 10.0f;
  /// Length of the tap ray; a ray of no length hits nothing.
  float tapRaycastDistance = 20.0f;
  /// The physics layers the tap ray sees (bit n: layer n): a scene of its own keeps to its own.
  std::uint32_t tapLayerMask = 0xffffffffu;
  /// Seconds; cap on TappedTime, and the time every simulated tap reports.
  float tapTimeMaxThreshold = 0.25f;
  /// Live mode: fingers that go down over the user interface are ignored.
  bool considerOverGUI = true;
  /// Set before the object wakes: driven by the simulation events instead of fingers.
  bool isSimulated = false;

  // Simulation state.
  bool simulatingDrag = false;
  bool simulatingTap = false;
  engine::Vec3 currentSimulatedPoint;

  TOUCH_TYPE CurrentTouchType() const { return currentTouchType; }
  /// Stores the state without running the state-entry rule.
  void SetCurrentTouchType(TOUCH_TYPE type) { currentTouchType = type; }
  /// Stores the state and runs the entry rule: UP falls through to NONE, and entering NONE
  /// clears both simulation flags.
  void ChangeState(TOUCH_TYPE type);
  float TapTimer() const { return tapTimer; }
  void ResetTapTimer() { tapTimer = 0.0f; }

  /// The tap ray into the screen at `point`: appends the tag and the object of every collider
  /// it hits, in the physics query's order. Nothing without a physics world or for a ray of no
  /// length. Shared by every touch manager; `layerMask` as tapLayerMask.
  static void CastTapRay(engine::Vec2 point, float length, std::vector<std::string>& tags,
                         std::vector<engine::Ref<engine::GameObject>>& objects,
                         std::uint32_t layerMask = 0xffffffffu);

  /// Builds and raises one event at `position` (kept as given). Nothing is built without
  /// listeners; only a TAP casts the tap ray, collecting every collider it hits.
  void InvokeATouchEventCall(engine::Vec3 position, TOUCH_TYPE type, float time);

  // Simulation entry points; each stores the point as currentSimulatedPoint.
  void SimulatedDragStart(engine::Vec3 point);
  void SimulatedDrag(engine::Vec3 point);
  void SimulatedDragEnd(engine::Vec3 point);
  void SimulatedTapStart(engine::Vec3 point);
  void SimulatedTapEnd(engine::Vec3 point);

  // Live finger handlers, subscribed to the FingerEvents service.
  void FingerDown(const TrackedFinger& finger);
  void FingerHeld(const TrackedFinger& finger);
  /// A lift always ends the slot: DONE_DRAG after a drag, TAP otherwise.
  void FingerUp(const TrackedFinger& finger);

  /// Joins the FingerEvents service (if any) and the injection hook, and in simulated mode
  /// the five simulation events; state NONE. Per frame only the mode's own input moves the
  /// slot.
  void Awake() override;
  void Update() override;
  /// Leaves the finger events.
  void OnDestroy() override;

 protected:
  /// The creation work, for variants that wake differently.
  void SubscribeInjectionHook();
  void SubscribeSimulationEvents();
  void SubscribeFingerEvents();
  void UnsubscribeFingerEvents();

 private:
  void UpdateSimulated();
  void UpdateLive();
  void FinishTouch();
  /// The remembered finger's world point at distanceFromCamera, now or a frame ago.
  engine::Vec3 FingerWorldPosition(bool lastFrame) const;
  /// The view's height in pixels: the Input service's, else the game camera's; 0 without either.
  float ViewHeightPixels() const;

  TOUCH_TYPE currentTouchType = TOUCH_TYPE::NONE;
  float tapTimer = 0.0f;
  TrackedFinger currentFinger;
  FingerEvents* subscribedFingerEvents = nullptr;
};

}  // namespace game

// Whoever sees the manager also sees the record its event carries.
#include "game/play/input/MyTouchEventInfo.h"
