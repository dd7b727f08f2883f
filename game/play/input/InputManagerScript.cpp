// InputManagerScript: one touch slot moved by live fingers or by a script's simulated finger.
#include "game/play/input/InputManagerScript.h"

#include <algorithm>
#include <utility>

#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/Camera.h"
#include "engine/runtime/GameObject.h"
#include "engine/runtime/Runtime.h"
#include "game/core/MyUtils.h"

namespace game {

using TOUCH_TYPE = InputManagerScript::TOUCH_TYPE;

// Runs one touch through its states, fed either by tracked fingers or by a script's simulated
// finger, and reports taps and drags through OnTouchEvent. The handlers subscribed in Awake only
// store the finger or point and set the state. Update then picks the live or simulated table by
// isSimulated, moves the touch one step per frame and raises the events. A finished touch returns
// to NONE, which also clears the simulation flags. CastTapRay needs no instance and serves
// CleanInputManagerScript's taps as well.
void InputManagerScript::CastTapRay(engine::Vec2 point, float length, std::vector<std::string>& tags,
                                    std::vector<engine::Ref<engine::GameObject>>& objects, std::uint32_t layerMask) {
  // Written as a negation so that a NaN length is refused along with zero and negative ones.
  // Beyond this test the length has no effect on the query.
  if (!(length > 0.0f)) return;
  // There is no component here to ask for its runtime, so the current one is used; without it or a
  // physics world the lists stay as they were.
  engine::Runtime* runtime = engine::Runtime::CurrentOrNull();
  engine::PhysicsWorld* world = runtime ? runtime->GetService<engine::PhysicsWorld>() : nullptr;
  if (!world) return;
  // Play is planar, so a ray straight into the screen hits exactly the colliders holding the point.
  engine::QueryFilter filter;
  filter.layerMask = layerMask;
  for (engine::Collider* collider : world->OverlapPoint(point, filter)) {
    engine::GameObject& object = collider->GetGameObject();
    // Both lists grow together, so tags[i] belongs to objects[i]. They are appended to, not
    // cleared, and an object appears once for each of its colliders returned.
    tags.push_back(object.Tag());
    objects.emplace_back(&object);
  }
}

// ---------------------------------------------------------------------------------------------
// Lifecycle

void InputManagerScript::Awake() {
  SubscribeFingerEvents();
  SubscribeInjectionHook();
  ChangeState(TOUCH_TYPE::NONE);
  // The flag has to be set before Awake for these handlers to be added here; Update reads it again
  // each frame but subscribes nothing.
  if (isSimulated) SubscribeSimulationEvents();
}

void InputManagerScript::OnDestroy() { UnsubscribeFingerEvents(); }

void InputManagerScript::SubscribeInjectionHook() {
  OnSimulatedConstantDrag.Add(this, &InputManagerScript::InvokeATouchEventCall);
}

void InputManagerScript::SubscribeSimulationEvents() {
  OnSimulatedDragStart.Add(this, &InputManagerScript::SimulatedDragStart);
  OnSimulatedDrag.Add(this, &InputManagerScript::SimulatedDrag);
  OnSimulatedDragEnd.Add(this, &InputManagerScript::SimulatedDragEnd);
  OnSimulatedTapStart.Add(this, &InputManagerScript::SimulatedTapStart);
  OnSimulatedTapStop.Add(this, &InputManagerScript::SimulatedTapEnd);
  simulatingDrag = false;
  simulatingTap = false;
}

void InputManagerScript::SubscribeFingerEvents() {
  FingerEvents* events = GetRuntime().GetService<FingerEvents>();
  // Joining the same source again does nothing, so repeated calls do not add the handlers twice.
  if (!events || events == subscribedFingerEvents) return;
  // The registered source differs from the joined one at this point, so the call only forgets the
  // old pointer and removes nothing from either.
  UnsubscribeFingerEvents();
  events->OnFingerDown.Add(this, &InputManagerScript::FingerDown);
  events->OnFingerHeld.Add(this, &InputManagerScript::FingerHeld);
  events->OnFingerUp.Add(this, &InputManagerScript::FingerUp);
  subscribedFingerEvents = events;
}

void InputManagerScript::UnsubscribeFingerEvents() {
  // Only while the source we joined is still the registered one: a source that went away
  // must not be touched.
  FingerEvents* events = GetRuntime().GetService<FingerEvents>();
  if (events && events == subscribedFingerEvents) {
    events->OnFingerDown.Remove(this, &InputManagerScript::FingerDown);
    events->OnFingerHeld.Remove(this, &InputManagerScript::FingerHeld);
    events->OnFingerUp.Remove(this, &InputManagerScript::FingerUp);
  }
  // Forgotten in both cases, so a later SubscribeFingerEvents can join whichever source is
  // registered then.
  subscribedFingerEvents = nullptr;
}

// ---------------------------------------------------------------------------------------------
// State

void InputManagerScript::ChangeState(TOUCH_TYPE type) {
  currentTouchType = type;
  if (currentTouchType == TOUCH_TYPE::UP) {
    // One level of recursion: the inner call enters NONE and clears the simulation flags.
    ChangeState(TOUCH_TYPE::NONE);
  } else if (currentTouchType == TOUCH_TYPE::NONE) {
    simulatingDrag = false;
    simulatingTap = false;
  }
}

void InputManagerScript::FinishTouch() {
  ChangeState(TOUCH_TYPE::NONE);
  simulatingDrag = false;
  simulatingTap = false;
}

void InputManagerScript::Update() {
  if (isSimulated) {
    UpdateSimulated();
  } else {
    UpdateLive();
  }
}

void InputManagerScript::UpdateSimulated() {
  // One step per update, so a scripted drag raises its first event in the third: DOWN to SET, SET
  // to DRAG, then the event. Its timer holds the single frame spent in SET.
  switch (currentTouchType) {
    case TOUCH_TYPE::DOWN:
      tapTimer = 0.0f;
      ChangeState(TOUCH_TYPE::SET);
      break;
    case TOUCH_TYPE::SET:
      tapTimer += GetTime().DeltaTime();
      if (simulatingDrag) {
        ChangeState(TOUCH_TYPE::DRAG);
      } else if (simulatingTap) {
        ChangeState(TOUCH_TYPE::TAP);
      }
      break;
    case TOUCH_TYPE::TAP:
      // A scripted tap has no real hold: it always jumps as high as a tap can.
      InvokeATouchEventCall(currentSimulatedPoint, TOUCH_TYPE::TAP, tapTimeMaxThreshold);
      FinishTouch();
      break;
    case TOUCH_TYPE::DRAG:
      // Repeats every update with the last point the script gave, even if no new one has arrived.
      InvokeATouchEventCall(currentSimulatedPoint, TOUCH_TYPE::DRAG, tapTimer);
      break;
    case TOUCH_TYPE::DONE_DRAG:
      InvokeATouchEventCall(currentSimulatedPoint, TOUCH_TYPE::DONE_DRAG, tapTimer);
      FinishTouch();
      break;
    case TOUCH_TYPE::UP:
    case TOUCH_TYPE::NONE:
      break;
  }
}

void InputManagerScript::UpdateLive() {
  switch (currentTouchType) {
    case TOUCH_TYPE::DOWN:
      tapTimer = 0.0f;
      ChangeState(TOUCH_TYPE::SET);
      break;
    case TOUCH_TYPE::SET: {
      tapTimer += GetTime().DeltaTime();
      // Only movement to the right or upwards in the last frame counts, measured on the screen
      // (y down) so that a camera moving under a still finger never makes it drag.
      const engine::Vec2 moved = currentFinger.screenPosition - currentFinger.lastScreenPosition;
      const float tolerance = maxDragToleranceViewHeights * ViewHeightPixels();
      // Compares two neighbouring frames and does not add movement up. With a tolerance of 10
      // pixels, a step of (0, -12) goes up and starts a drag, while (-12, 0) and (0, 12) do not.
      // The test for a positive tolerance keeps a view of unknown height, reported as 0, from
      // turning the slightest movement into a drag.
      if (tolerance > 0.0f && (moved.x > tolerance || -moved.y > tolerance)) {
        ChangeState(TOUCH_TYPE::DRAG);
      }
      break;
    }
    case TOUCH_TYPE::TAP:
      // The hold time is passed in full here; InvokeATouchEventCall caps it.
      InvokeATouchEventCall(FingerWorldPosition(false), TOUCH_TYPE::TAP, tapTimer);
      FinishTouch();
      break;
    case TOUCH_TYPE::DRAG:
      InvokeATouchEventCall(FingerWorldPosition(false), TOUCH_TYPE::DRAG, tapTimer);
      break;
    case TOUCH_TYPE::DONE_DRAG:
      InvokeATouchEventCall(FingerWorldPosition(false), TOUCH_TYPE::DONE_DRAG, tapTimer);
      FinishTouch();
      break;
    case TOUCH_TYPE::UP:
    case TOUCH_TYPE::NONE:
      break;
  }
}

engine::Vec3 InputManagerScript::FingerWorldPosition(bool lastFrame) const {
  const engine::Camera* camera = MyUtils::GetCamera();
  // The event is still raised without a camera, from a default position.
  if (!camera) return {};
  return camera->ScreenToWorld(lastFrame ? currentFinger.lastScreenPosition : currentFinger.screenPosition,
                               distanceFromCamera);
}

float InputManagerScript::ViewHeightPixels() const {
  // The Input service is preferred and the camera is the fallback; with neither, the result of 0
  // switches off the drag test in UpdateLive.
  if (const engine::Input* input = GetRuntime().GetService<engine::Input>()) return input->ViewSize().y;
  const engine::Camera* camera = MyUtils::GetCamera();
  return camera ? camera->ViewSize().y : 0.0f;
}

// ---------------------------------------------------------------------------------------------
// Events

void InputManagerScript::InvokeATouchEventCall(engine::Vec3 position, TOUCH_TYPE type, float time) {
  if (!OnTouchEvent.HasHandlers()) return;
  std::vector<std::string> tags;
  std::vector<engine::Ref<engine::GameObject>> objects;
  if (type == TOUCH_TYPE::TAP) CastTapRay(position.XY(), tapRaycastDistance, tags, objects, tapLayerMask);
  // The position goes out as given: unlike CleanInputManagerScript, nothing overwrites its z here,
  // so simulated points keep the depth the script chose.
  const MyTouchEventInfo info(position, type, std::move(tags), std::move(objects),
                              std::min(time, tapTimeMaxThreshold));
  OnTouchEvent.Raise(info);
}

// ---------------------------------------------------------------------------------------------
// The simulated finger

void InputManagerScript::SimulatedDragStart(engine::Vec3 point) {
  currentSimulatedPoint = point;
  // The flags are set before the state and survive it, because entering DOWN does not clear them;
  // the SET step reads them to choose between drag and tap.
  simulatingDrag = true;
  simulatingTap = false;
  ChangeState(TOUCH_TYPE::DOWN);
}

// Raises nothing itself. If several points arrive between two updates, only the last is reported.
void InputManagerScript::SimulatedDrag(engine::Vec3 point) { currentSimulatedPoint = point; }

void InputManagerScript::SimulatedDragEnd(engine::Vec3 point) {
  currentSimulatedPoint = point;
  // The event waits for the next simulated update, which reports this final point and then ends
  // the touch.
  ChangeState(TOUCH_TYPE::DONE_DRAG);
  simulatingDrag = false;
}

void InputManagerScript::SimulatedTapStart(engine::Vec3 point) {
  currentSimulatedPoint = point;
  simulatingDrag = false;
  simulatingTap = true;
  ChangeState(TOUCH_TYPE::DOWN);
}

void InputManagerScript::SimulatedTapEnd(engine::Vec3 point) {
  currentSimulatedPoint = point;
  // Goes to TAP from any state, so the next simulated update raises the tap at this point even if
  // the DOWN and SET steps have not run.
  ChangeState(TOUCH_TYPE::TAP);
  simulatingTap = false;
}

// ---------------------------------------------------------------------------------------------
// Live fingers

void InputManagerScript::FingerDown(const TrackedFinger& finger) {
  if (considerOverGUI && (finger.startedOverGui || finger.isOverGui)) return;
  currentFinger = finger;
  // A press during a touch replaces the followed finger but does not restart the state or the
  // timer.
  if (currentTouchType == TOUCH_TYPE::NONE) ChangeState(TOUCH_TYPE::DOWN);
}

void InputManagerScript::FingerHeld(const TrackedFinger& finger) {
  // Only the start counts here: a finger that went down clear of the UI is still followed when it
  // slides over it.
  if (considerOverGUI && finger.startedOverGui) return;
  currentFinger = finger;
}

void InputManagerScript::FingerUp(const TrackedFinger& finger) {
  // Stored before the state changes, because the closing event is raised in a later update and
  // takes its position from currentFinger.
  currentFinger = finger;
  ChangeState(currentTouchType == TOUCH_TYPE::DRAG ? TOUCH_TYPE::DONE_DRAG : TOUCH_TYPE::TAP);
}

}  // namespace game
